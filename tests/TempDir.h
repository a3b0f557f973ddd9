#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace lf {

// A folder of its own under the system's temp folder, removed with everything in it when this
// goes. Named lf_<what>_<pid>_<random>: created atomically, so parallel test programs, repeated
// tests and tests of the same name never share one.
class TempDir {
public:
    explicit TempDir(std::string_view what) {
        std::string name = (std::filesystem::temp_directory_path() /
                            ("lf_" + std::string(what) + "_" + std::to_string(::getpid()) + "_XXXXXX"))
                               .string();
        if (!::mkdtemp(name.data())) throw std::runtime_error("cannot create a temp folder from " + name);
        path = name;
    }
    ~TempDir() {
        std::error_code ec;
        // A test may have taken write permission away; give it back so everything goes.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }

private:
    std::filesystem::path path;
};

}  // namespace lf
