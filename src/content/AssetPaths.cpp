#include "content/AssetPaths.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"

namespace lf {

namespace fs = std::filesystem;

namespace {

bool IsDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

}  // namespace

fs::path AssetPaths::Root() {
    if (const char* env = std::getenv("LF_ASSETS"); env && *env) {
        if (IsDir(env)) return fs::path(env);
        Log::Warning(std::string("LF_ASSETS is not a folder: ") + env);
    }
    if (IsDir("assets")) return fs::path("assets");
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const fs::path& candidate : {exe.parent_path() / ".." / "assets", exe.parent_path() / "assets"})
            if (IsDir(candidate)) return candidate.lexically_normal();
    }
    // Built from a source tree: this file sits in src/content.
    const fs::path source = fs::path(__FILE__).parent_path() / ".." / ".." / "assets";
    if (IsDir(source)) return source.lexically_normal();
    return fs::path("assets");
}

bool AssetPaths::ReadText(std::string_view relative, std::string& out) {
    const fs::path path = Resolve(relative);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("can't read asset " + path.string());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

}  // namespace lf
