/*
 * Maps normalised time to eased progress for each Ease value and converts between eases and their
 * names. EvaluateEase settles both ends first and then picks a formula; the bounce eases are all
 * built from OutBounce, and Punch goes through PunchWave, which the punch tweens also call
 * directly. Nothing here keeps state between calls.
 */
#include "platform/tween/Ease.h"

#include <cctype>
#include <cmath>

namespace lf {
namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float BackOvershoot = 1.70158f;
constexpr int PunchEaseSwings = 5;

// Indexed by the enum's number, so the order must match Ease exactly; a new ease needs its name
// added at the same position.
constexpr std::string_view Names[EaseCount] = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce", "Punch",
};

// Four parabolas, each touching 1 where it meets the next: n1 is d1 squared, so the first arc
// reaches 1 at t = 1 / d1. At t = 0.5 the second arc gives 7.5625 * 0.0455^2 + 0.75, about 0.766.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.f / d1) return n1 * t * t;
    if (t < 2.f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values other than EOF, so each char goes through unsigned
    // char first.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

float PunchWave(float t, int swings, float elasticity) {
    if (t <= 0.f || t >= 1.f) return 0.f;
    const int n = swings < 1 ? 1 : swings;
    const float x = t * static_cast<float>(n);
    int k = static_cast<int>(x);
    // Rounding can lift x to n for a t just below 1; the clamp keeps k on the last half-wave.
    if (k > n - 1) k = n - 1;
    const float local = x - static_cast<float>(k);
    const float falloff = static_cast<float>(n - k) / static_cast<float>(n);
    // The falloff is squared: with n = 5 and t = 0.3, x is 1.5, k is 1 and falloff is 0.8, so the
    // peak is 0.64. As an odd half-wave it then becomes -0.64 * elasticity.
    float s = std::sin(Pi * local) * falloff * falloff;
    if (k % 2 == 1) s *= -elasticity;
    return s;
}

float EvaluateEase(Ease ease, float t) {
    // Exact ends whatever the formula's rounding: completed tweens land on their end value.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return ease == Ease::Punch ? 0.f : 1.f;
    constexpr float c1 = BackOvershoot;
    constexpr float c2 = c1 * 1.525f;
    constexpr float c3 = c1 + 1.f;
    // c4 and c5 set the swing length of the elastic eases: one full sine swing takes 0.3 of t with
    // c4 and 0.225 with c5.
    constexpr float c4 = 2.f * Pi / 3.f;
    constexpr float c5 = 2.f * Pi / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * Pi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * Pi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(Pi * t) - 1.f) * 0.5f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.f - (1.f - t) * (1.f - t);
        case Ease::InOutQuad:
            // The two halves meet at 0.5 and mirror each other: t = 0.25 gives 0.125 and t = 0.75
            // gives 0.875. The other InOut eases are put together the same way.
            return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) * 0.5f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.f - std::pow(1.f - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) * 0.5f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.f - std::pow(1.f - t, 4.f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.f * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 4.f) * 0.5f;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1.f - std::pow(1.f - t, 5.f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.f * t * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 5.f) * 0.5f;
        case Ease::InExpo:
            // Close to t = 0 this gives about 0.001 and not 0, so the start is exact only because
            // of the early return above.
            return std::pow(2.f, 10.f * t - 10.f);
        case Ease::OutExpo:
            return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) * 0.5f
                            : (2.f - std::pow(2.f, -20.f * t + 10.f)) * 0.5f;
        case Ease::InCirc:
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) * 0.5f
                            : (std::sqrt(1.f - std::pow(-2.f * t + 2.f, 2.f)) + 1.f) * 0.5f;
        case Ease::InBack:
            // Dips below 0 before rising: t = 0.5 gives about -0.088.
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: {
            const float u = t - 1.f;
            return 1.f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2.f * t;
                return u * u * ((c2 + 1.f) * u - c2) * 0.5f;
            }
            const float u = 2.f * t - 2.f;
            return (u * u * ((c2 + 1.f) * u + c2) + 2.f) * 0.5f;
        }
        case Ease::InElastic:
            return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * c4);
        case Ease::OutElastic:
            return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * c4) + 1.f;
        case Ease::InOutElastic:
            return t < 0.5f
                       ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c5)) * 0.5f
                       : std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c5) * 0.5f + 1.f;
        case Ease::InBounce:
            // OutBounce mirrored in both time and value, so the small bounces come first.
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) * 0.5f
                            : (1.f + OutBounce(2.f * t - 1.f)) * 0.5f;
        case Ease::Punch:
            return PunchWave(t, PunchEaseSwings, 1.f);
    }
    // Reached only by a number outside the enum, which then acts as Linear; EaseName answers the
    // same way.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // The length test keeps a bare "ease" from shrinking to an empty name; it is compared whole
    // and not found.
    if (name.size() > 4 && EqualsNoCase(name.substr(0, 4), "ease")) name.remove_prefix(4);
    for (int i = 0; i < EaseCount; ++i)
        if (EqualsNoCase(name, Names[i])) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    const int i = static_cast<int>(ease);
    return i >= 0 && i < EaseCount ? Names[i] : std::string_view("Linear");
}

}  // namespace lf
