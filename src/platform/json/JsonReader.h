#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/JsonFieldTraits.h"
#include "platform/json/JsonNode.h"

namespace lf {

// What a read left out, for callers that log it (the remote configuration does). Paths run from the
// root: "enemies[2].health", "currentBoosters.Laser".
struct JsonReadReport {
    // Members no Describe asked for, and map keys that name no enum value.
    std::vector<std::string> UnknownMembers;
    // Members of the wrong kind or out of range (the field kept its value), and list elements or map
    // entries of the wrong kind (skipped).
    std::vector<std::string> InvalidMembers;

    bool Empty() const { return UnknownMembers.empty() && InvalidMembers.empty(); }
};

// The visitor a record's Describe receives when it is read: each v("name", field) overwrites the
// field with the member of that name when the text has one of a fitting kind.
//
// Rules, from the top down:
//  - a missing member, or one that is null, leaves the field as it was (callers read into a freshly
//    constructed record, so that is the default);
//  - a member of the wrong kind, or a number that does not fit the field, leaves the field too;
//  - a list is replaced by the text's elements, each read into a fresh T{}; elements of the wrong
//    kind are dropped;
//  - a map keeps its entries and has the text's entries set into it, each value read into a fresh V{};
//  - enums are read from any integer that fits their underlying type, named or not;
//  - floats accept integer and fractional numbers.
class JsonReader {
public:
    static constexpr bool IsReading = true;
    static constexpr bool IsWriting = false;

    template <class T>
    void operator()(const char* name, T& field);

    // The member is known (not reported as unknown) but never read back.
    template <class T>
    void WriteOnly(const char* name, const T&) {
        Claim(name);
    }

    // False, with `out` untouched, when the node is not of the kind T needs (an array for a record...).
    template <class T>
    static bool ReadRoot(JsonNode node, T& out, JsonReadReport* report);

private:
    struct Segment {
        std::string_view name;
        std::size_t index;
    };
    struct Context {
        JsonReadReport* report;
        std::vector<Segment> path;

        void NoteUnknown(std::string_view name);
        void NoteInvalid();
        std::string PathText() const;
    };
    // Keeps the path only when someone will read it.
    class PathScope {
    public:
        PathScope(Context& ctx, std::string_view name, std::size_t index = JsonNode::NotFound) : ctx(ctx) {
            if (ctx.report) ctx.path.push_back({name, index});
        }
        ~PathScope() {
            if (ctx.report) ctx.path.pop_back();
        }
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;

    private:
        Context& ctx;
    };

    JsonReader(JsonNode object, Context& ctx);
    std::size_t Claim(std::string_view name);
    void ReportUnclaimed();

    template <class T>
    static bool ReadValue(JsonNode node, T& out, Context& ctx);

    JsonNode object;
    Context& ctx;
    std::vector<bool> claimed;
};

template <class T>
void JsonReader::operator()(const char* name, T& field) {
    const std::size_t i = Claim(name);
    if (i == JsonNode::NotFound) return;
    const JsonNode member = object.MemberValue(i);
    if (member.IsNull()) return;
    PathScope scope(ctx, name);
    if (!ReadValue(member, field, ctx)) ctx.NoteInvalid();
}

template <class T>
bool JsonReader::ReadRoot(JsonNode node, T& out, JsonReadReport* report) {
    Context ctx{report, {}};
    return ReadValue(node, out, ctx);
}

template <class T>
bool JsonReader::ReadValue(JsonNode node, T& out, Context& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        return node.GetBool(out);
    } else if constexpr (jsondetail::Integer<T>) {
        std::int64_t v = 0;
        if (!node.GetInteger(v) || !std::in_range<T>(v)) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        double d = 0;
        if (!node.GetNumber(d)) return false;
        // Halfway between FLT_MAX and the next power of two: beyond it the float would be infinite.
        if (std::fabs(d) >= 0x1.ffffffp+127) return false;
        out = static_cast<float>(d);
        return true;
    } else if constexpr (std::is_same_v<T, double>) {
        return node.GetNumber(out);
    } else if constexpr (std::is_enum_v<T>) {
        std::int64_t v = 0;
        if (!node.GetInteger(v) || !std::in_range<std::underlying_type_t<T>>(v)) return false;
        out = static_cast<T>(static_cast<std::underlying_type_t<T>>(v));
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        std::string_view s;
        if (!node.GetString(s)) return false;
        out.assign(s);
        return true;
    } else if constexpr (jsondetail::IsVector<T>::value) {
        using E = typename T::value_type;
        if (!node.IsArray()) return false;
        const std::size_t n = node.Size();
        out.clear();
        out.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            PathScope scope(ctx, {}, i);
            E e{};
            if (ReadValue(node.Element(i), e, ctx)) {
                out.push_back(std::move(e));
            } else {
                ctx.NoteInvalid();
            }
        }
        return true;
    } else if constexpr (jsondetail::IsMap<T>::value) {
        using K = typename T::key_type;
        using V = typename T::mapped_type;
        static_assert(jsondetail::MapKey<K>,
                      "map keys must be std::string, integers or enums with an lf::EnumNames specialisation");
        if (!node.IsObject()) return false;
        const std::size_t n = node.Size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::string_view name = node.MemberName(i);
            K key{};
            if (!jsondetail::KeyFromText(name, key)) {
                ctx.NoteUnknown(name);
                continue;
            }
            PathScope scope(ctx, name);
            V v{};
            if (ReadValue(node.MemberValue(i), v, ctx)) {
                out[key] = std::move(v);
            } else {
                ctx.NoteInvalid();
            }
        }
        return true;
    } else if constexpr (JsonRecord<T>) {
        if (!node.IsObject()) return false;
        JsonReader reader(node, ctx);
        Describe(out, reader);
        reader.ReportUnclaimed();
        return true;
    } else {
        static_assert(jsondetail::AlwaysFalse<T>,
                      "no JSON form for this type: give it a Describe(T&, V&) or use a supported field type");
    }
}

}  // namespace lf
