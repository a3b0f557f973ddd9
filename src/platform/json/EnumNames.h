#pragma once
#include <string_view>
#include <type_traits>

namespace lf {

// Names of an enum's values. JSON records store enums as numbers, but a map keyed by an enum is a
// JSON object whose member names are these names, so the game specialises the trait beside the enum:
//
//   template <> struct EnumNames<BoosterType> {
//       static constexpr std::array<std::pair<BoosterType, const char*>, 2> values{{
//           {BoosterType::None, "None"}, {BoosterType::Machinegun, "Machinegun"}}};
//   };
//
// The first entry wins when a value or a name is listed twice.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::values;
};

// nullptr when the value has no name.
template <NamedEnum E>
constexpr const char* EnumName(E value) {
    for (const auto& [v, name] : EnumNames<E>::values)
        if (v == value) return name;
    return nullptr;
}

// False (and `out` untouched) when no value has that name; names are case-sensitive.
template <NamedEnum E>
constexpr bool EnumFromName(std::string_view name, E& out) {
    for (const auto& [v, n] : EnumNames<E>::values) {
        if (std::string_view(n) == name) {
            out = v;
            return true;
        }
    }
    return false;
}

}  // namespace lf
