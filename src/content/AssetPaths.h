#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace lf {

// Where the data read at start-up lives: $LF_ASSETS when set, else ./assets, else beside the
// executable (../assets or assets), else the source tree the program was built from.
class AssetPaths {
public:
    static std::filesystem::path Root();
    static std::filesystem::path Resolve(std::string_view relative) { return Root() / relative; }
    // False, with a log line, when the file can't be read.
    static bool ReadText(std::string_view relative, std::string& out);
};

}  // namespace lf
