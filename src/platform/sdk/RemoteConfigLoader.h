#pragma once
#include <string>

namespace lf {

// Turns a remote configuration file or text into the JSON object text the game reads.
// Anything but a JSON object gives "{}" and one log line naming the source (never the content).
class RemoteConfigLoader {
public:
    // A missing file is logged only when `required` (the player named it on the command line).
    static std::string FromFile(const std::string& path, bool required);
    static std::string FromText(const std::string& text, const std::string& source);
};

}  // namespace lf
