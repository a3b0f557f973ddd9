#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace lf {

class GameObject;
class RectTransform;

namespace detail {
std::string TranslateWith(const std::string& str, std::string_view key, const std::string* values,
                          size_t count);
inline std::string ToText(const std::string& s) {
    return s;
}
inline std::string ToText(std::string_view s) {
    return std::string(s);
}
inline std::string ToText(const char* s) {
    return s ? s : "";
}
template <class T>
requires std::is_arithmetic_v<T> std::string ToText(T v) {
    if constexpr (std::is_floating_point_v<T>) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
        return buf;
    } else {
        return std::to_string(v);
    }
}
}  // namespace detail

// The localised message for `key` from the publisher service, with {0}..{4} filled from the
// values and each two-character "\n" turned into a line break; `str` unchanged when there is none.
template <class... V>
requires(sizeof...(V) <= 5) std::string
    Translate(const std::string& str, std::string_view key, const V&... values) {
    const std::string texts[sizeof...(V) + 1] = {detail::ToText(values)..., std::string()};
    return detail::TranslateWith(str, key, texts, sizeof...(V));
}

// A single springy pop: cancel the element's tweens, scale 1, after `delay` punch towards 1.15
// over 0.3 s, then settle at scale 1 with its tweens cancelled.
void BounceOnce(GameObject* element, float delay);
// The UI form, with an optional action once the bounce is over.
void BounceOnce(RectTransform* element, float delay, std::function<void()> onComplete = {});

}  // namespace lf
