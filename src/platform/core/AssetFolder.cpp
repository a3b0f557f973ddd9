#include "platform/core/AssetFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

// Set by the build: where an installed game keeps its data, relative to the executable's folder.
#ifndef LF_INSTALLED_ASSETS
#define LF_INSTALLED_ASSETS "../share/lanefire/assets"
#endif

namespace lf {

namespace fs = std::filesystem;

namespace {

bool IsDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool HoldsAssets(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p / "settings.json", ec);
}

}  // namespace

fs::path AssetFolder::Root() {
    if (const char* env = std::getenv("LF_ASSETS"); env && *env) {
        if (IsDir(env)) return fs::path(env);
        Log::Warning(std::string("LF_ASSETS is not a folder: ") + env);
    }
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path bin = exe.parent_path();
        for (const fs::path& candidate : {bin / "assets", bin / ".." / "assets", bin / LF_INSTALLED_ASSETS})
            if (HoldsAssets(candidate)) return candidate.lexically_normal();
    }
    // Built from a source tree: this file sits in src/platform/core.
    const fs::path source = fs::path(__FILE__).parent_path() / ".." / ".." / ".." / "assets";
    if (HoldsAssets(source)) return source.lexically_normal();
    return fs::path("assets");
}

}  // namespace lf
