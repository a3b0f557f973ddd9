/*
 * Maps nlohmann's value types onto the plain C++ types the record templates use. Getters check the
 * stored type before touching `out`; setters overwrite the value in place, so its own handle stays
 * good while handles to its former children do not. Arrays and ordered objects are both vectors
 * underneath, which is why members can be reached by position. To build a container, call SetArray
 * or SetObject first, then fill the handle each append returns.
 */
#include "platform/json/JsonNode.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace lf {

JsonNode::Kind JsonNode::GetKind() const {
    switch (value->type()) {
        case nlohmann::ordered_json::value_t::boolean:
            return Kind::Bool;
        case nlohmann::ordered_json::value_t::number_integer:
        case nlohmann::ordered_json::value_t::number_unsigned:
            return Kind::Integer;
        case nlohmann::ordered_json::value_t::number_float:
            return Kind::Float;
        case nlohmann::ordered_json::value_t::string:
            return Kind::String;
        case nlohmann::ordered_json::value_t::array:
            return Kind::Array;
        case nlohmann::ordered_json::value_t::object:
            return Kind::Object;
        // Binary and discarded values land here too, so the reader skips such a member as if it
        // were absent.
        default:
            return Kind::Null;
    }
}

bool JsonNode::GetBool(bool& out) const {
    if (!value->is_boolean()) return false;
    out = value->get<bool>();
    return true;
}

bool JsonNode::GetInteger(std::int64_t& out) const {
    // is_number_integer is also true for unsigned values. They are kept out here and range-checked
    // below, since 9223372036854775808 would otherwise turn negative.
    if (value->is_number_integer() && !value->is_number_unsigned()) {
        out = value->get<std::int64_t>();
        return true;
    }
    if (value->is_number_unsigned()) {
        const auto u = value->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT64_MAX)) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    // The tests must come before the cast, which is undefined for a double out of range. 3.0 gives
    // 3, 2.5 fails the trunc test, NaN fails it by being unequal to itself, and infinities fail
    // the range.
    if (value->is_number_float()) {
        const double d = value->get<double>();
        // 2^63 is exact as a double; anything at or above it does not fit.
        if (d != std::trunc(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) return false;
        out = static_cast<std::int64_t>(d);
        return true;
    }
    return false;
}

// Integers are converted as well, so beyond 2^53 the result may be rounded.
bool JsonNode::GetNumber(double& out) const {
    if (!value->is_number()) return false;
    out = value->get<double>();
    return true;
}

bool JsonNode::GetString(std::string_view& out) const {
    if (!value->is_string()) return false;
    out = value->get_ref<const std::string&>();
    return true;
}

std::size_t JsonNode::Size() const {
    return value->is_array() || value->is_object() ? value->size() : 0;
}

// Needs i below Size(): this non-const operator[] pads an array with nulls when i is past its end,
// which would alter even a value wrapped by ForReading.
JsonNode JsonNode::Element(std::size_t i) const {
    return JsonNode((*value)[i]);
}

// get_ref throws unless the value is an object, and i itself is not checked. The view points at
// the stored key.
std::string_view JsonNode::MemberName(std::size_t i) const {
    auto& obj = value->get_ref<nlohmann::ordered_json::object_t&>();
    return (obj.begin() + static_cast<std::ptrdiff_t>(i))->first;
}

JsonNode JsonNode::MemberValue(std::size_t i) const {
    auto& obj = value->get_ref<nlohmann::ordered_json::object_t&>();
    return JsonNode((obj.begin() + static_cast<std::ptrdiff_t>(i))->second);
}

std::size_t JsonNode::FindMember(std::string_view name) const {
    if (!value->is_object()) return NotFound;
    const auto& obj = value->get_ref<const nlohmann::ordered_json::object_t&>();
    std::size_t i = 0;
    for (const auto& member : obj) {
        if (member.first == name) return i;
        ++i;
    }
    return NotFound;
}

void JsonNode::SetNull() {
    *value = nullptr;
}
void JsonNode::SetBool(bool v) {
    *value = v;
}
void JsonNode::SetInteger(std::int64_t v) {
    *value = v;
}

void JsonNode::SetFloat(float v) {
    // Storing null at once makes GetKind agree with the text that will be dumped.
    if (!std::isfinite(v)) {
        *value = nullptr;
        return;
    }
    *value = FloatAsShortestDouble(v);
}

void JsonNode::SetDouble(double v) {
    if (!std::isfinite(v)) {
        *value = nullptr;
        return;
    }
    *value = v;
}

void JsonNode::SetString(std::string_view v) {
    *value = std::string(v);
}

void JsonNode::SetArray(std::size_t reserve) {
    *value = nlohmann::ordered_json::array();
    if (reserve) value->get_ref<nlohmann::ordered_json::array_t&>().reserve(reserve);
}

void JsonNode::SetObject(std::size_t reserve) {
    *value = nlohmann::ordered_json::object();
    if (reserve) value->get_ref<nlohmann::ordered_json::object_t&>().reserve(reserve);
}

JsonNode JsonNode::AppendElement() {
    auto& arr = value->get_ref<nlohmann::ordered_json::array_t&>();
    return JsonNode(arr.emplace_back());
}

// Searches first, so a name described twice stays one member, in its first position with its last
// value.
JsonNode JsonNode::AddMember(std::string_view name) {
    auto& obj = value->get_ref<nlohmann::ordered_json::object_t&>();
    return JsonNode(obj[std::string(name)]);
}

// A repeated name would leave two members, of which FindMember sees only the first.
JsonNode JsonNode::AppendMember(std::string_view name) {
    auto& obj = value->get_ref<nlohmann::ordered_json::object_t&>();
    return JsonNode(obj.emplace_back(std::string(name), nullptr).second);
}

double JsonNode::FloatAsShortestDouble(float v) {
    // The shortest text that round-trips the float, read as a double. That double's own shortest
    // text is no longer, and narrowing it back gives the float again.
    char buf[32];
    const auto written = std::to_chars(buf, buf + sizeof buf, v);
    // Plain widening is the fallback, as from_chars leaves d alone on failure. For 0.1f it gives
    // 0.10000000149011612, which the parsed text "0.1" then replaces with 0.1.
    double d = v;
    std::from_chars(buf, written.ptr, d);
    return d;
}

}  // namespace lf
