/*
 * Locates assets under the shared asset folder and reads them whole. Binary mode keeps the bytes
 * unchanged, and a file that can't be opened leaves the caller's string untouched.
 */
#include "content/AssetPaths.h"

#include <fstream>
#include <sstream>

#include "platform/core/AssetFolder.h"
#include "platform/core/Log.h"

namespace lf {

namespace fs = std::filesystem;

fs::path AssetPaths::Root() {
    return AssetFolder::Root();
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
