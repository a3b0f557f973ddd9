#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace lf {

// One key of an AnimationCurve; tangents are slopes (value per unit of time).
struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;
};

// A designer-drawn curve: cubic Hermite between keys, clamped to the first and last key outside
// them. An infinite tangent on either side of a span holds the left key's value (a step).
// Used as a tween ease over normalised time, and as plain data (push curves, drop spins).
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float t) const;
    // Keeps keys sorted by time; a key at an existing time is refused (-1). Returns its index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.f, 0.f}); }
    void RemoveKey(size_t index);
    void Clear() { keys.clear(); }
    void Reserve(size_t count) { keys.reserve(count); }

    size_t KeyCount() const { return keys.size(); }
    const Keyframe& Key(size_t index) const { return keys[index]; }
    const std::vector<Keyframe>& Keys() const { return keys; }

private:
    std::vector<Keyframe> keys;
};

}  // namespace lf
