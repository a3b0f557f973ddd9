#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace lf {

// A non-owning handle on one nlohmann::ordered_json value. The record reader and writer templates
// reach the library only through it, so describing and (de)serialising a record never needs the
// full, slow-to-compile json.hpp: that header is included by JsonNode.cpp alone.
//
// A handle made from a const value must only be read. Handles into an object or array are
// invalidated when a member or element is added to it; the writer finishes a child before adding
// the next one.
class JsonNode {
public:
    enum class Kind { Null, Bool, Integer, Float, String, Array, Object };
    static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

    JsonNode() = default;
    explicit JsonNode(nlohmann::ordered_json& value) : value(&value) {}
    static JsonNode ForReading(const nlohmann::ordered_json& value) {
        return JsonNode(const_cast<nlohmann::ordered_json&>(value));
    }

    explicit operator bool() const { return value != nullptr; }
    nlohmann::ordered_json* Get() const { return value; }

    // Reading. Each getter returns false, leaving `out` untouched, when the value is of another kind.
    Kind GetKind() const;
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }
    bool GetBool(bool& out) const;
    // Integers, and floats with an integral value (3.0), within the 64-bit signed range.
    bool GetInteger(std::int64_t& out) const;
    // Any number.
    bool GetNumber(double& out) const;
    // The view points into the JSON value and lives as long as it does.
    bool GetString(std::string_view& out) const;

    // Elements of an array or members of an object; 0 for other kinds.
    std::size_t Size() const;
    JsonNode Element(std::size_t i) const;
    std::string_view MemberName(std::size_t i) const;
    JsonNode MemberValue(std::size_t i) const;
    // Index of the first member with that name, or NotFound.
    std::size_t FindMember(std::string_view name) const;

    // Writing: each setter replaces the value, whatever it held.
    void SetNull();
    void SetBool(bool v);
    void SetInteger(std::int64_t v);
    // Stores the double nearest the float's shortest text, which JsonDocument::Dump then writes as
    // that text: 0.3f comes out as 0.3, not 0.30000001192092896, and reads back as the same float.
    // NaN and infinities have no JSON form and are stored as null.
    void SetFloat(float v);
    void SetDouble(double v);
    void SetString(std::string_view v);
    void SetArray(std::size_t reserve = 0);
    void SetObject(std::size_t reserve = 0);
    // On an array: appends a null element and returns it.
    JsonNode AppendElement();
    // On an object: returns the member of that name, appending a null one at the end if missing.
    JsonNode AddMember(std::string_view name);
    // On an object: appends a null member without looking for the name, for callers whose names are
    // unique already (map keys); AddMember's search makes a large object quadratic.
    JsonNode AppendMember(std::string_view name);

    // The double SetFloat stores.
    static double FloatAsShortestDouble(float v);

private:
    nlohmann::ordered_json* value = nullptr;
};

}  // namespace lf
