#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/json/JsonFieldTraits.h"
#include "platform/json/JsonNode.h"

namespace lf {

// The visitor a record's Describe receives when it is written: each v("name", field) appends one
// member, in call order.
class JsonWriter {
public:
    static constexpr bool IsReading = false;
    static constexpr bool IsWriting = true;

    explicit JsonWriter(JsonNode object) : object(object) {}

    template <class T>
    void operator()(const char* name, const T& field) {
        WriteValue(field, object.AddMember(name));
    }

    // A derived value that is written for other readers but never read back.
    template <class T>
    void WriteOnly(const char* name, const T& value) {
        WriteValue(value, object.AddMember(name));
    }

    template <class T>
    static void WriteValue(const T& value, JsonNode node);

private:
    JsonNode object;
};

template <class T>
void JsonWriter::WriteValue(const T& value, JsonNode node) {
    if constexpr (std::is_same_v<T, bool>) {
        node.SetBool(value);
    } else if constexpr (jsondetail::Integer<T>) {
        node.SetInteger(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        node.SetFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
        node.SetDouble(value);
    } else if constexpr (std::is_enum_v<T>) {
        node.SetInteger(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (std::is_same_v<T, std::string>) {
        node.SetString(value);
    } else if constexpr (jsondetail::IsVector<T>::value) {
        using E = typename T::value_type;
        node.SetArray(value.size());
        for (const E& e : value) WriteValue(e, node.AppendElement());
    } else if constexpr (jsondetail::IsMap<T>::value) {
        using K = typename T::key_type;
        static_assert(jsondetail::MapKey<K>,
                      "map keys must be std::string, integers or enums with an lf::EnumNames specialisation");
        node.SetObject(value.size());
        std::string name;
        for (const auto& [key, v] : value) {
            jsondetail::KeyToText(key, name);
            WriteValue(v, node.AppendMember(name));
        }
    } else if constexpr (JsonRecord<T>) {
        node.SetObject();
        JsonWriter writer(node);
        // Describe takes the record by non-const reference to serve the reader too; writing only reads it.
        Describe(const_cast<T&>(value), writer);
    } else {
        static_assert(jsondetail::AlwaysFalse<T>,
                      "no JSON form for this type: give it a Describe(T&, V&) or use a supported field type");
    }
}

}  // namespace lf
