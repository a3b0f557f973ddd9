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
