#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/json/JsonRecords.h"

namespace lf {

// One JSON-valued remote member, parsed on first use and then held: later remote changes are
// not seen before the next launch. Text that is not a JSON list counts as empty (one log line).
template <class T>
class RemoteList {
public:
    enum class Fallback {
        WhenEmptyOrNoEntries,  // empty text, bad text or "[]" all select the fallback
        WhenEmptyText,         // only empty (or bad) text does; "[]" is a real, empty list
    };

    explicit RemoteList(std::string fieldName, Fallback rule = Fallback::WhenEmptyOrNoEntries)
        : name(std::move(fieldName)), rule(rule) {}

    const std::vector<T>& Get(const std::string& remoteText, const std::vector<T>& fallback) {
        if (!resolved) resolved = Resolve(remoteText, fallback);
        return *resolved;
    }
    bool IsResolved() const { return resolved.has_value(); }
    // Forget the parsed list (tests; a scene reload keeps it, as the game does).
    void Reset() { resolved.reset(); }

    // False when the text is empty, not a JSON list, or (with the first rule) has no entries.
    static bool Parse(std::string_view text, std::string_view fieldName, std::vector<T>& out,
                      Fallback rule = Fallback::WhenEmptyOrNoEntries) {
        if (text.empty()) return false;
        std::vector<T> list;
        if (!JsonRecords::ReadList(text, list)) {
            Log::Error("remote " + std::string(fieldName) + " is not a JSON list; using the built-in one");
            return false;
        }
        if (list.empty() && rule == Fallback::WhenEmptyOrNoEntries) return false;
        out = std::move(list);
        return true;
    }

    // Like Parse, but element by element: an element that is not an object of T, has a member of the
    // wrong kind, or that `check` refuses (it returns why, or nullptr) is left out with one line naming
    // it, instead of standing in the list with that member at its default. `dropped` gets those
    // elements as far as they could be read. False when the text is empty, not a JSON list, or has no
    // element left.
    template <class Check>
    static bool ParseEntries(std::string_view text, std::string_view fieldName, std::vector<T>& out,
                             std::vector<T>& dropped, Check check) {
        if (text.empty()) return false;
        JsonDocument doc;
        if (!doc.Parse(text) || !doc.Root().IsArray()) {
            Log::Error("remote " + std::string(fieldName) + " is not a JSON list; using the built-in one");
            return false;
        }
        const JsonNode root = doc.Root();
        std::vector<T> list;
        for (std::size_t i = 0; i < root.Size(); ++i) {
            T entry{};
            JsonReadReport report;
            std::string why;
            if (!JsonReader::ReadRoot(root.Element(i), entry, &report)) {
                why = "it is not an object";
            } else if (!report.InvalidMembers.empty()) {
                why = report.InvalidMembers.front() + " is of the wrong kind";
            } else if (const char* refused = check(entry)) {
                why = refused;
            }
            if (why.empty()) {
                list.push_back(std::move(entry));
                continue;
            }
            Log::Error("remote " + std::string(fieldName) + "[" + std::to_string(i) +
                       "] is left out: " + why);
            dropped.push_back(std::move(entry));
        }
        if (list.empty()) return false;
        out = std::move(list);
        return true;
    }

private:
    std::vector<T> Resolve(const std::string& text, const std::vector<T>& fallback) const {
        std::vector<T> list;
        if (Parse(text, name, list, rule)) return list;
        return fallback;
    }

    std::string name;
    Fallback rule;
    std::optional<std::vector<T>> resolved;
};

}  // namespace lf
