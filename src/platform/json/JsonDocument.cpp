/*
 * Reads JSON text into an nlohmann tree and writes it back with its own formatter. Parse measures
 * the nesting on the raw text before it builds anything, and leaves a null value when it fails.
 * Dump hands the root to AppendValue, which calls itself for array elements and object members and
 * passes strings and numbers to the small helpers; all of them append to one output string.
 * Members come out in the order the ordered tree holds them.
 */
#include "platform/json/JsonDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/json/Utf8.h"

namespace lf {
namespace {

using Json = nlohmann::ordered_json;

// Writes a quoted string that is valid JSON whatever bytes come in: good UTF-8 sequences are
// copied whole, and quotes, backslashes and control characters are escaped.
void AppendString(std::string& out, std::string_view s) {
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const std::size_t n = Utf8SequenceLength(s, i);
            // A length of 0 marks a byte that starts no valid sequence. It becomes the replacement
            // character, and the scan moves on by that one byte, so good text after it survives.
            if (n == 0) {
                out += "\xef\xbf\xbd";
                ++i;
            } else {
                out.append(s, i, n);
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    static constexpr char hex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

template <class N>
void AppendNumber(std::string& out, N n) {
    // The longest 64-bit integers take 20 characters, so the buffer cannot run out.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, r.ptr);
}

void AppendFloat(std::string& out, double d) {
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    const std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    out += text;
    // Keeps a whole number a float when it is read back: 2.0 prints as 2 and becomes 2.0, while
    // 0.5 and 1e+20 stay as they are.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void NewLine(std::string& out, int indent, int depth) {
    out += '\n';
    out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(depth), ' ');
}

// A negative indent writes everything on one line; 0 still breaks lines but adds no spaces. With
// indent 2, an element of an array inside the root object sits at depth 2, after 4 spaces, and the
// closing bracket returns to depth 1, after 2.
void AppendValue(std::string& out, const Json& v, int indent, int depth) {
    switch (v.type()) {
        case Json::value_t::boolean:
            out += v.get<bool>() ? "true" : "false";
            return;
        case Json::value_t::number_integer:
            AppendNumber(out, v.get<std::int64_t>());
            return;
        case Json::value_t::number_unsigned:
            AppendNumber(out, v.get<std::uint64_t>());
            return;
        case Json::value_t::number_float:
            AppendFloat(out, v.get<double>());
            return;
        case Json::value_t::string:
            AppendString(out, v.get_ref<const std::string&>());
            return;
        case Json::value_t::array: {
            if (v.empty()) {
                out += "[]";
                return;
            }
            out += '[';
            bool first = true;
            for (const Json& e : v) {
                if (!first) out += ',';
                first = false;
                if (indent >= 0) NewLine(out, indent, depth + 1);
                AppendValue(out, e, indent, depth + 1);
            }
            if (indent >= 0) NewLine(out, indent, depth);
            out += ']';
            return;
        }
        case Json::value_t::object: {
            if (v.empty()) {
                out += "{}";
                return;
            }
            out += '{';
            bool first = true;
            for (const auto& [name, member] : v.get_ref<const Json::object_t&>()) {
                if (!first) out += ',';
                first = false;
                if (indent >= 0) NewLine(out, indent, depth + 1);
                AppendString(out, name);
                out += indent >= 0 ? ": " : ":";
                AppendValue(out, member, indent, depth + 1);
            }
            if (indent >= 0) NewLine(out, indent, depth);
            out += '}';
            return;
        }
        case Json::value_t::binary:
            out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
            return;
        // Null values end up here.
        default:
            out += "null";
            return;
    }
}

}  // namespace

JsonDocument::JsonDocument() : value(std::make_unique<Json>()) {}
// Destroying the value needs the complete Json type, which this file includes.
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

// On failure the earlier content is gone too: the value is null and the reason goes to problem,
// which may be null.
bool JsonDocument::Parse(std::string_view text, std::string* problem) {
    if (NestingDepth(text) > MaxDepth) {
        *value = nullptr;
        if (problem) *problem = "nests deeper than " + std::to_string(MaxDepth) + " levels";
        return false;
    }
    *value = Json::parse(text.begin(), text.end(), nullptr, false);
    // The parser is told not to throw, so bad syntax comes back as a discarded value; it is
    // swapped for null so that no later call meets it.
    if (value->is_discarded()) {
        *value = nullptr;
        if (problem) *problem = "is not valid JSON";
        return false;
    }
    return true;
}

// Counts open brackets without checking that they match, which is left to the parser. Brackets
// inside strings are skipped, so [{"a":"]["}] gives 2.
int JsonDocument::NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // The answer is already too deep, so the rest of the text is not scanned; the result
            // is then limit + 1, not the full depth.
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closing brackets are ignored and cannot push the count below zero, which would
            // hide the depth of what follows.
            --depth;
        }
    }
    return deepest;
}

std::string JsonDocument::Dump(int indent) const {
    return Dump(*value, indent);
}

std::string JsonDocument::Dump(const Json& value, int indent) {
    std::string out;
    AppendValue(out, value, indent, 0);
    return out;
}

}  // namespace lf
