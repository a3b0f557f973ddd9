#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace lf {

// Localised messages by key, from assets/locale/<lang>.json: one JSON object of key -> text.
// Messages are kept as written: "{0}".."{4}" placeholders and the two characters backslash-n
// are the game's to fill in and turn into line breaks.
class LocaleTable {
public:
    // Replaces the table. Missing or invalid file: one log line and an empty table.
    bool LoadFile(const std::string& path);
    bool LoadText(const std::string& text, const std::string& source);

    void Set(std::string key, std::string message) { messages[std::move(key)] = std::move(message); }
    void Clear() { messages.clear(); }
    bool TryGet(std::string_view key, std::string& out) const;
    size_t Size() const { return messages.size(); }
    const std::map<std::string, std::string, std::less<>>& Messages() const { return messages; }

private:
    std::map<std::string, std::string, std::less<>> messages;
};

}  // namespace lf
