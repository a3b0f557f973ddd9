#pragma once
#include <string_view>

namespace lf {

// The bare type name ("CarManager", without namespace), for log lines.
template <class T>
constexpr std::string_view TypeName() {
    std::string_view s = __PRETTY_FUNCTION__;
    const std::string_view key = "T = ";
    auto start = s.find(key) + key.size();
    auto end = s.find_first_of(";]", start);
    s = s.substr(start, end - start);
    auto colon = s.rfind("::");
    if (colon != std::string_view::npos) s = s.substr(colon + 2);
    return s;
}

}  // namespace lf
