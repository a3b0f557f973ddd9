#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/json/JsonNode.h"

namespace lf {

// Owns one parsed or built JSON value, so templates can parse and dump text without json.hpp.
class JsonDocument {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;

    // Deeper texts are refused before the library sees them: its dump and copies recurse.
    static constexpr int MaxDepth = 512;

    // Never throws. False when the text is not JSON or nests deeper than MaxDepth; the document then
    // holds null and `problem`, when given, says which ("is not valid JSON", "nests deeper than 512
    // levels").
    bool Parse(std::string_view text, std::string* problem = nullptr);
    // The deepest nesting of arrays and objects in the text (0 for a scalar), counted without
    // recursion; stops counting once it passes `limit`. Brackets inside strings don't count.
    static int NestingDepth(std::string_view text, int limit = MaxDepth);
    // Compact when indent < 0, else laid out as nlohmann's dump(indent) would. Never throws.
    std::string Dump(int indent = -1) const;
    // The same text for any value. Unlike nlohmann's dump(), whose number printer sometimes gives a
    // 17-digit text, every number here is the shortest text that reads back as the same value; so a
    // float written through JsonNode::SetFloat comes out as its own shortest text (0.3f as 0.3). Whole
    // floats keep ".0" (300.0), NaN and infinities are null, and invalid UTF-8 in strings is U+FFFD.
    static std::string Dump(const nlohmann::ordered_json& value, int indent = -1);

    JsonNode Root() { return JsonNode(*value); }
    nlohmann::ordered_json& Value() { return *value; }

private:
    std::unique_ptr<nlohmann::ordered_json> value;
};

}  // namespace lf
