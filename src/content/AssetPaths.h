#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace lf {

// Content files under the game's asset folder (AssetFolder: $LF_ASSETS, beside the executable, the
// install's data folder, the source tree, ./assets).
class AssetPaths {
public:
    static std::filesystem::path Root();
    static std::filesystem::path Resolve(std::string_view relative) { return Root() / relative; }
    // False, with a log line, when the file can't be read.
    static bool ReadText(std::string_view relative, std::string& out);
};

}  // namespace lf
