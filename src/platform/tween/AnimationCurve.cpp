/*
 * Builds and samples a keyed curve whose keys stay sorted by time, with no two at the same time.
 * The constructor, and through it the factory functions, insert by way of AddKey, which keeps that
 * order. Evaluate depends on it for its binary search and for spans of non-zero length.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace lf {

// Keys may come in any order; of two with the same time, the first listed wins.
AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> list) {
    keys.reserve(list.size());
    for (const Keyframe& k : list) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero; the second key is then refused and the curve is v0
    // everywhere.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return AnimationCurve{{t0, v0, 0.f, slope}, {t1, v1, slope, 0.f}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve{{t0, value, 0.f, 0.f}, {t1, value, 0.f, 0.f}};
}

int AnimationCurve::AddKey(Keyframe key) {
    auto it = std::lower_bound(keys.begin(), keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys.end() && it->time == key.time) return -1;
    it = keys.insert(it, key);
    return static_cast<int>(it - keys.begin());
}

void AnimationCurve::RemoveKey(size_t index) {
    if (index < keys.size()) keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(index));
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // First key strictly after t; the span is [hi - 1, hi].
    auto hi =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    // The early returns leave t strictly between the first and last key, so hi is neither begin
    // nor end.
    const Keyframe& a = *(hi - 1);
    const Keyframe& b = *hi;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float dt = b.time - a.time;
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time but the basis is per span, hence the factor dt. With flat
    // tangents, s = 0.25 weighs the right key by 0.15625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace lf
