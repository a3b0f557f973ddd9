#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace lf {

// What a replay is only valid against: the built-in tuning (every file under the assets' tuning
// folder, by name and content) and the remote config the service holds (as parsed JSON, so
// spacing and member order do not count). 16 hex digits.
class TuningDigest {
public:
    static std::string Of(const std::filesystem::path& tuningFolder, std::string_view remoteConfigText);
    // The game's tuning folder and the remote config of the installed publisher service.
    static std::string Current();
};

}  // namespace lf
