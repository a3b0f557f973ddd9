#pragma once
#include <string>

namespace lf {

// Turns a remote configuration file or text into the JSON object text the game reads.
// Anything but a JSON object (including one nested deeper than JsonDocument::MaxDepth) gives "{}"
// and one log line naming the source (never the content).
class RemoteConfigLoader {
public:
    // `required`: the player named the file on the command line, so a missing one is logged and a
    // bad one is left where it is. The service's own copy in the data folder is optional, and a bad
    // one is moved aside (remote_config.json.bad-<unix time>) so the next start does not meet it again.
    static std::string FromFile(const std::string& path, bool required);
    static std::string FromText(const std::string& text, const std::string& source);
    // What is wrong with the text as a remote configuration ("is not valid JSON", "nests deeper than
    // 512 levels", "is not a JSON object"), or empty.
    static std::string Problem(const std::string& text);

private:
    // Empty when the text is a JSON object, whose compact text goes to `out`; else what is wrong.
    static std::string Check(const std::string& text, std::string& out);
};

}  // namespace lf
