#pragma once
#include <charconv>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/EnumNames.h"
#include "platform/json/OrderedMap.h"

namespace lf {

class JsonWriter;
class JsonReader;

// A record is a class with a free Describe(T&, V&) found next to it (argument-dependent lookup).
template <class T>
concept JsonRecord = std::is_class_v<T> && requires(T& t, JsonWriter& w, JsonReader& r) {
    Describe(t, w);
    Describe(t, r);
};

namespace jsondetail {

template <class T>
inline constexpr bool AlwaysFalse = false;

// Integers up to 64-bit signed; 64-bit unsigned would not survive the int64 the reader goes through.
template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool> && (sizeof(T) < 8 || std::is_signed_v<T>);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V>
struct IsMap<OrderedMap<K, V>> : std::true_type {};

// Map keys become member names: strings as they are, named enums by name, integers as decimal text.
template <class K>
concept MapKey = std::is_same_v<K, std::string> || Integer<K> || NamedEnum<K>;

template <class K>
void KeyToText(const K& key, std::string& out) {
    if constexpr (std::is_same_v<K, std::string>) {
        out = key;
    } else if constexpr (std::is_enum_v<K>) {
        if (const char* name = EnumName(key)) {
            out = name;
        } else {
            // A value missing from the names table still round-trips, as its number.
            KeyToText(static_cast<std::int64_t>(static_cast<std::underlying_type_t<K>>(key)), out);
        }
    } else {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(key));
        out.assign(buf, r.ptr);
    }
}

template <class K>
bool KeyFromText(std::string_view text, K& out) {
    if constexpr (std::is_same_v<K, std::string>) {
        out.assign(text);
        return true;
    } else if constexpr (std::is_enum_v<K>) {
        if (EnumFromName(text, out)) return true;
        std::underlying_type_t<K> n{};
        if (!KeyFromText(text, n)) return false;
        out = static_cast<K>(n);
        return true;
    } else {
        std::int64_t n = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
        if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::in_range<K>(n)) return false;
        out = static_cast<K>(n);
        return true;
    }
}

}  // namespace jsondetail
}  // namespace lf
