#include "platform/prefs/PrefsStore.h"

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace lf {
namespace fs = std::filesystem;
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* FileName = "prefs.json";
constexpr const char* TempName = "prefs.json.tmp";
constexpr const char* Sections[] = {"ints", "floats", "strings"};
// Halfway between FLT_MAX and the next power of two: a larger double would narrow to infinity.
constexpr double FloatLimit = 0x1.ffffffp+127;

const char* StepName(PrefsStore::FileStep step) {
    switch (step) {
        case PrefsStore::FileStep::SetAside:
            return "setting the bad file aside";
        case PrefsStore::FileStep::OpenTemp:
            return "creating the temporary file";
        case PrefsStore::FileStep::WriteTemp:
            return "writing the temporary file";
        case PrefsStore::FileStep::SyncTemp:
            return "flushing the temporary file";
        case PrefsStore::FileStep::Rename:
            return "replacing the file";
        case PrefsStore::FileStep::SyncFolder:
            return "flushing the folder";
    }
    return "?";
}

// The double nearest the float's shortest round-trip text: what the file shows reads back as the
// same float, and 0.3f is stored as 0.3 rather than 0.30000001192092896.
double ShortestDouble(float v) {
    char buf[32];
    const auto written = std::to_chars(buf, buf + sizeof buf, v);
    double d = v;
    std::from_chars(buf, written.ptr, d);
    return d;
}

// errno on failure.
int ReadWholeFile(const fs::path& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    char buf[65536];
    int err = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return err;
}

int WriteAll(int fd, std::string_view data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

bool ToInt(const Json& v, int& out) {
    std::int64_t n = 0;
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) return false;
        n = static_cast<std::int64_t>(v.get<std::uint64_t>());
    } else if (v.is_number_integer()) {
        n = v.get<std::int64_t>();
    } else if (v.is_number_float()) {
        // Whole values only (3.0): a fraction in an int section is a broken file, not a rounding.
        const double d = v.get<double>();
        if (d != std::trunc(d) || std::fabs(d) > 4294967296.0) return false;
        n = static_cast<std::int64_t>(d);
    } else {
        return false;
    }
    if (!std::in_range<int>(n)) return false;
    out = static_cast<int>(n);
    return true;
}

}  // namespace

PrefsStore& PrefsStore::Instance() {
    static PrefsStore store;
    return store;
}

fs::path PrefsStore::DefaultDataDir() {
    // The XDG rules: an unset, empty or relative XDG_DATA_HOME means ~/.local/share.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "lanefire";
    fs::path home;
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    } else {
        home = ".";
    }
    return home / ".local" / "share" / "lanefire";
}

fs::path PrefsStore::FilePath() const {
    return dataDir / FileName;
}

bool PrefsStore::Open(const fs::path& folder) {
    entries.clear();
    index.clear();
    dirty = false;
    pendingAside = Aside::None;
    open = false;
    dataDir = folder;

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!ec && !fs::is_directory(folder, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        Log::Error("prefs: cannot use the data folder " + folder.string() + ": " + ec.message());
        return false;
    }
    // A save that died before its rename leaves this behind; the file it was replacing is whole.
    fs::remove(folder / TempName, ec);
    open = true;
    Load();
    return true;
}

void PrefsStore::Load() {
    const fs::path file = FilePath();
    std::string text;
    std::string problem;
    if (const int err = ReadWholeFile(file, text)) {
        if (err == ENOENT) return;
        problem = std::string("cannot be read (") + std::strerror(err) + ")";
    }

    Json root;
    if (problem.empty()) {
        root = Json::parse(text, nullptr, false);
        if (root.is_discarded()) {
            problem = "is not valid JSON";
        } else if (!root.is_object()) {
            problem = "is not a JSON object";
        } else {
            for (const char* name : Sections) {
                const auto it = root.find(name);
                if (it != root.end() && !it->is_object()) {
                    problem = std::string("has a \"") + name + "\" that is not an object";
                    break;
                }
            }
        }
    }
    if (!problem.empty()) {
        std::string aside;
        if (SetAside(Aside::Move, aside)) {
            Log::Warning("prefs: " + file.string() + " " + problem + "; moved it to " + aside +
                         " and started with empty preferences");
        } else {
            pendingAside = Aside::Move;
            Log::Warning("prefs: " + file.string() + " " + problem + " and could not be moved aside (" +
                         aside + "); started with empty preferences and will not write over it");
        }
        return;
    }

    int skipped = 0;
    std::string firstSkipped;
    const auto skip = [&](const char* section, const std::string& key) {
        if (skipped++ == 0) firstSkipped = std::string(section) + ".\"" + key + "\"";
    };
    if (const auto s = root.find("ints"); s != root.end()) {
        for (auto it = s->begin(); it != s->end(); ++it) {
            int n = 0;
            if (ToInt(it.value(), n)) {
                Put(it.key(), n);
            } else {
                skip("ints", it.key());
            }
        }
    }
    if (const auto s = root.find("floats"); s != root.end()) {
        for (auto it = s->begin(); it != s->end(); ++it) {
            const Json& v = it.value();
            if (v.is_number() && std::fabs(v.get<double>()) < FloatLimit) {
                Put(it.key(), static_cast<float>(v.get<double>()));
            } else {
                skip("floats", it.key());
            }
        }
    }
    if (const auto s = root.find("strings"); s != root.end()) {
        for (auto it = s->begin(); it != s->end(); ++it) {
            if (it->is_string()) {
                Put(it.key(), it->get<std::string>());
            } else {
                skip("strings", it.key());
            }
        }
    }
    dirty = false;
    if (skipped == 0) return;

    // Keep what was readable, but leave the whole original beside the store so nothing is lost.
    dirty = true;
    std::string aside;
    const bool copied = SetAside(Aside::Copy, aside);
    if (!copied) pendingAside = Aside::Copy;
    Log::Warning("prefs: skipped " + std::to_string(skipped) + " entr" + (skipped == 1 ? "y" : "ies") +
                 " of the wrong type in " + file.string() + " (first: " + firstSkipped + ")" +
                 (copied
                      ? "; the original is copied to " + aside
                      : "; could not copy the original aside (" + aside + "), it will not be written over"));
}

bool PrefsStore::SetAside(Aside how, std::string& result) {
    if (const int err = Fault(FileStep::SetAside)) {
        result = std::strerror(err);
        return false;
    }
    const std::string base = std::string(FileName) + ".bad-" + std::to_string(std::time(nullptr));
    fs::path target = dataDir / base;
    std::error_code ec;
    // Never over an earlier bad file.
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = dataDir / (base + "-" + std::to_string(n));
    if (how == Aside::Move) {
        fs::rename(FilePath(), target, ec);
    } else {
        fs::copy_file(FilePath(), target, fs::copy_options::none, ec);
    }
    if (ec) {
        result = ec.message();
        return false;
    }
    result = target.string();
    return true;
}

PrefsStore::Value* PrefsStore::Find(std::string_view key) {
    const auto it = index.find(key);
    return it == index.end() ? nullptr : &entries[it->second].value;
}

const PrefsStore::Value* PrefsStore::Find(std::string_view key) const {
    const auto it = index.find(key);
    return it == index.end() ? nullptr : &entries[it->second].value;
}

void PrefsStore::Put(std::string_view key, Value value) {
    dirty = true;
    if (Value* v = Find(key)) {
        *v = std::move(value);
        return;
    }
    index.emplace(std::string(key), entries.size());
    entries.push_back({std::string(key), std::move(value)});
}

int PrefsStore::GetInt(std::string_view key, int def) const {
    const Value* v = Find(key);
    const int* n = v ? std::get_if<int>(v) : nullptr;
    return n ? *n : def;
}

void PrefsStore::SetInt(std::string_view key, int value) {
    const Value* v = Find(key);
    if (const int* n = v ? std::get_if<int>(v) : nullptr; n && *n == value) return;
    Put(key, value);
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
    const Value* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : def;
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Error("prefs: refused a non-finite float for \"" + std::string(key) + "\"");
        return;
    }
    const Value* v = Find(key);
    // Bitwise, so 0 over -0 counts as a change.
    if (const float* f = v ? std::get_if<float>(v) : nullptr;
        f && std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(value))
        return;
    Put(key, value);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
    const Value* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(def);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    const Value* v = Find(key);
    if (const std::string* s = v ? std::get_if<std::string>(v) : nullptr; s && *s == value) return;
    Put(key, std::string(value));
}

bool PrefsStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = index.find(key);
    if (it == index.end()) return;
    const std::size_t gone = it->second;
    index.erase(it);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(gone));
    for (auto& [k, i] : index)
        if (i > gone) --i;
    dirty = true;
}

void PrefsStore::DeleteAll() {
    if (entries.empty()) return;
    entries.clear();
    index.clear();
    dirty = true;
}

std::string PrefsStore::Serialise() const {
    Json ints = Json::object();
    Json floats = Json::object();
    Json strings = Json::object();
    // Keys are unique here, so members are appended: the object's operator[] searches linearly.
    const auto append = [](Json& section, const std::string& key, Json value) {
        section.get_ref<Json::object_t&>().emplace_back(key, std::move(value));
    };
    for (const Entry& e : entries) {
        if (const int* n = std::get_if<int>(&e.value)) {
            append(ints, e.key, *n);
        } else if (const float* f = std::get_if<float>(&e.value)) {
            append(floats, e.key, ShortestDouble(*f));
        } else {
            append(strings, e.key, std::get<std::string>(e.value));
        }
    }
    Json root = Json::object();
    append(root, "ints", std::move(ints));
    append(root, "floats", std::move(floats));
    append(root, "strings", std::move(strings));
    return root.dump(1, '\t', false, Json::error_handler_t::replace);
}

bool PrefsStore::Save() {
    if (!dirty) return true;
    const fs::path file = FilePath();
    if (!open) {
        Log::Error("prefs: not saved: no data folder is open");
        return false;
    }
    if (pendingAside != Aside::None) {
        std::string aside;
        if (!SetAside(pendingAside, aside)) {
            Log::Error("prefs: not saved: " + file.string() +
                       " could not be read and still cannot be set aside (" + aside + ")");
            return false;
        }
        pendingAside = Aside::None;
    }

    const std::string text = Serialise();
    const fs::path temp = dataDir / TempName;
    FileStep step = FileStep::OpenTemp;
    int err = Fault(step);
    int fd = -1;
    if (!err) {
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) err = errno;
    }
    if (!err) {
        step = FileStep::WriteTemp;
        err = Fault(step);
        if (!err) err = WriteAll(fd, text);
    }
    if (!err) {
        step = FileStep::SyncTemp;
        err = Fault(step);
        if (!err && ::fsync(fd) != 0) err = errno;
    }
    if (fd >= 0 && ::close(fd) != 0 && !err) err = errno;
    if (!err) {
        step = FileStep::Rename;
        err = Fault(step);
        if (!err && ::rename(temp.c_str(), file.c_str()) != 0) err = errno;
    }
    if (err) {
        // Only our temporary name goes; the previous file was never touched.
        ::unlink(temp.c_str());
        Log::Error("prefs: could not save " + file.string() + " (" + StepName(step) + ": " +
                   std::strerror(err) + "); the previous file is kept");
        return false;
    }

    // Without this the rename itself may not survive a power cut.
    step = FileStep::SyncFolder;
    err = Fault(step);
    if (!err) {
        const int dir = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) {
            err = errno;
        } else {
            if (::fsync(dir) != 0) err = errno;
            ::close(dir);
        }
    }
    if (err) {
        Log::Error("prefs: wrote " + file.string() + " but could not flush its folder (" +
                   std::strerror(err) + "); will write again on the next save");
        return false;
    }
    dirty = false;
    return true;
}

}  // namespace lf
