#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace lf {

// `lanefire check-config FILE`: what the game would make of a remote config or a locale file.
// Each problem names where it is (a member, "GunsConfig[2].damage", a locale key) and what the
// game uses instead. Notes are worth knowing but change nothing (a locale key left untranslated).
class ConfigCheck {
public:
    struct Problem {
        std::string path;      // "" for the file as a whole
        std::string what;      // "expected a whole number, found a string"
        std::string fallback;  // "uses 30", "the entry is left out"
        bool note = false;
    };
    enum class Kind { Remote, Locale };

    static std::vector<Problem> RemoteConfig(std::string_view text);
    // `english` is the game's own locale (assets/locale/en.json); checking it against itself
    // leaves only its own faults.
    static std::vector<Problem> Locale(std::string_view text, std::string_view english);
    // A locale file is a JSON object of texts only, none of them named as a remote member; a file
    // in a folder named "locale" is one too.
    static Kind Guess(const std::string& path, std::string_view text);

    // One line per problem: "<path>: <what>; <fallback>".
    static std::string Format(const std::vector<Problem>& problems);

    // Arguments after "check-config". 0 when nothing is wrong, 1 when something is, 2 for bad
    // arguments or an unreadable file.
    static int Main(const std::vector<std::string>& args);
};

}  // namespace lf
