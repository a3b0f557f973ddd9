/*
 * Gets a file out of the way by renaming it inside its own folder, after probing for a name not
 * yet taken there.
 */
#include "platform/core/FileAside.h"

#include <ctime>
#include <system_error>

namespace lf {

namespace fs = std::filesystem;

fs::path FileAside::FreeName(const fs::path& file) {
    const std::string base = file.filename().string() + ".bad-" + std::to_string(std::time(nullptr));
    fs::path target = file.parent_path() / base;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as taken.
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = file.parent_path() / (base + "-" + std::to_string(n));
    return target;
}

bool FileAside::Move(const fs::path& file, std::string& result) {
    const fs::path target = FreeName(file);
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        result = ec.message();
        return false;
    }
    result = target.string();
    return true;
}

}  // namespace lf
