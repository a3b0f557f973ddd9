/*
 * Keeps typed preferences in memory and stores them as one JSON file. entries holds them in the
 * order they were added and index maps each key to its position there, so the two have to change
 * together. Open resets the state and calls Load; setters change entries through Put, which sets
 * dirty; Save writes only when dirty is set, to a temporary name that it renames over the file. An
 * original that was unreadable, whole or in part, must first be moved or copied aside, and until
 * that works pendingAside keeps Save from writing.
 */
#include "platform/prefs/PrefsStore.h"

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/core/FileAside.h"
#include "platform/core/Log.h"

namespace lf {
namespace fs = std::filesystem;
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* FileName = "prefs.json";
// In the same folder as the real file, so the rename stays on one file system and swaps the file
// in one step.
constexpr const char* TempName = "prefs.json.tmp";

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

// errno on failure. Reads at most `limit` + 1 bytes, so a caller can tell a file over the limit.
int ReadWholeFile(const fs::path& path, std::string& out, std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    char buf[65536];
    int err = 0;
    // The size is tested before each read, so a file of exactly the limit is read on to its end,
    // and one above it stops after the chunk that crosses the limit.
    while (out.size() <= limit) {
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
        // No progress and no errno: without this the loop could spin for ever.
        if (n == 0) return EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

PrefsStore& PrefsStore::Instance() {
    // Built on the first call; C++ makes that thread-safe, but the methods below take no lock.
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

// Can be called again for another folder: the state of the previous one is cleared first, and
// changes not yet saved are lost. On failure the store stays closed; values can still be set and
// read, but Save refuses to write them.
bool PrefsStore::Open(const fs::path& folder) {
    entries.clear();
    index.clear();
    dirty = false;
    pendingAside = Aside::None;
    original.clear();
    hadFile = false;
    keptAs.clear();
    saveState = SaveState::Unknown;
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
    // A bad file does not fail Open: Load leaves the store empty or partly filled, and usable.
    Load();
    return true;
}

void PrefsStore::Load() {
    const fs::path file = FilePath();
    std::string problem;
    if (const int err = ReadWholeFile(file, original, MaxFileBytes)) {
        original.clear();
        // A missing file is a normal first start: the store is empty and not dirty, so Save writes
        // nothing until something is set.
        if (err == ENOENT) return;
        problem = std::string("cannot be read (") + std::strerror(err) + ")";
    }
    hadFile = problem.empty();

    PrefsFileReader::Result read;
    if (problem.empty() && original.size() > MaxFileBytes) {
        problem = "is larger than " + std::to_string(MaxFileBytes >> 20) + " MB";
    } else if (problem.empty()) {
        read = PrefsFileReader::Read(original);
        problem = std::move(read.problem);
    }
    if (!problem.empty()) {
        // Nothing of it is kept in memory: the file itself goes aside.
        original.clear();
        hadFile = false;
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

    entries.reserve(read.entries.size());
    index.reserve(read.entries.size());
    // A key that appears twice keeps its first place and takes its last value, even across
    // sections. Put sets dirty, so it is cleared afterwards.
    for (PrefsFileReader::Entry& e : read.entries) Put(e.key, std::move(e.value));
    dirty = false;
    if (read.dropped == 0) return;

    // Keep what was readable, but leave the whole original beside the store so nothing is lost.
    dirty = true;
    std::string aside;
    const bool copied = KeepOriginal(aside);
    Log::Warning(
        "prefs: dropped " + std::to_string(read.dropped) + " unreadable entr" +
        (read.dropped == 1 ? "y" : "ies") + " of " + file.string() + " (first: " + read.firstDropped + ")" +
        (copied ? "; the original is copied to " + aside
                : "; could not copy the original aside (" + aside + "), it will not be written over"));
}

// Makes at most one copy for each Open and gives the same path on later calls. A failed copy sets
// pendingAside, so Save tries again before it writes.
bool PrefsStore::KeepOriginal(std::string& where) {
    if (!keptAs.empty()) {
        where = keptAs;
        return true;
    }
    if (!hadFile) {
        where = "there was no file";
        return false;
    }
    if (!SetAside(Aside::Copy, where)) {
        pendingAside = Aside::Copy;
        return false;
    }
    keptAs = where;
    if (pendingAside == Aside::Copy) pendingAside = Aside::None;
    return true;
}

// Move takes the file itself away; Copy writes the text held in original to a new file. result
// gets the new path or, on failure, the reason.
bool PrefsStore::SetAside(Aside how, std::string& result) {
    // A nonzero Fault is taken as the errno of the step, and the real work is skipped.
    if (const int err = Fault(FileStep::SetAside)) {
        result = std::strerror(err);
        return false;
    }
    if (how == Aside::Move) return FileAside::Move(FilePath(), result);
    // The text Open read: the file itself may have been saved over since.
    const fs::path target = FileAside::FreeName(FilePath());
    // O_EXCL makes this fail rather than write over a file that took the name after FreeName chose
    // it.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    int err = fd < 0 ? errno : WriteAll(fd, original);
    if (fd >= 0 && ::close(fd) != 0 && !err) err = errno;
    if (err) {
        // Only a file created here is removed; when the open failed, the name may belong to
        // another.
        if (fd >= 0) ::unlink(target.c_str());
        result = std::strerror(err);
        return false;
    }
    result = target.string();
    return true;
}

void PrefsStore::SaveFailed(const std::string& line) {
    // Repeated failures log one line; a save that works sets Working and so arms the log again.
    if (saveState != SaveState::Failing) Log::Error(line + " (said once until a save works again)");
    saveState = SaveState::Failing;
}

// The pointer goes into entries, so it is good only until the next insert or delete.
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
    // The size before push_back is the position the new entry will get. A key already present
    // keeps its place, which keeps the file's order steady.
    index.emplace(std::string(key), entries.size());
    entries.push_back({std::string(key), std::move(value)});
}

int PrefsStore::GetInt(std::string_view key, int def) const {
    const Value* v = Find(key);
    // get_if matches the exact type, so a key stored as a float gives def here; nothing is
    // converted.
    const int* n = v ? std::get_if<int>(v) : nullptr;
    return n ? *n : def;
}

void PrefsStore::SetInt(std::string_view key, int value) {
    const Value* v = Find(key);
    // Setting the value already held leaves dirty alone, so it causes no write. A value of another
    // type is replaced.
    if (const int* n = v ? std::get_if<int>(v) : nullptr; n && *n == value) return;
    Put(key, value);
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
    const Value* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : def;
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    // JSON has no text for infinity or NaN, so such a value could not be read back.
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
    // Entries after the gap moved down by one: with position 1 gone, 2 becomes 1 and 3 becomes 2.
    // This makes a delete linear in the number of keys.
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
    // With replace, bytes that are not UTF-8 become U+FFFD; the default handler would throw.
    return root.dump(1, '\t', false, Json::error_handler_t::replace);
}

bool PrefsStore::Save() {
    // Runs before the dirty test, so values that handlers set here are part of this save.
    OnBeforeSave.Invoke();
    if (!dirty) return true;
    const fs::path file = FilePath();
    if (!open) {
        SaveFailed("prefs: not saved: no data folder is open");
        return false;
    }
    // Writing now would destroy the only copy of a file that could not be read.
    if (pendingAside == Aside::Move) {
        std::string aside;
        if (!SetAside(pendingAside, aside)) {
            SaveFailed("prefs: not saved: " + file.string() +
                       " could not be read and still cannot be set aside (" + aside + ")");
            return false;
        }
        pendingAside = Aside::None;
    } else if (pendingAside == Aside::Copy) {
        std::string aside;
        if (!KeepOriginal(aside)) {
            SaveFailed("prefs: not saved: the original " + file.string() + " still cannot be copied aside (" +
                       aside + ")");
            return false;
        }
    }

    const std::string text = Serialise();
    const fs::path temp = dataDir / TempName;
    // step names the work in progress for the error line. Once err is set the later steps are
    // skipped, but the close below still runs.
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
        // The data has to reach the disk before the rename; otherwise a power cut could leave the
        // real name on an empty or partial file.
        step = FileStep::SyncTemp;
        err = Fault(step);
        if (!err && ::fsync(fd) != 0) err = errno;
    }
    // A failed close also stops the rename, and an earlier error is kept over the one from close.
    if (fd >= 0 && ::close(fd) != 0 && !err) err = errno;
    if (!err) {
        step = FileStep::Rename;
        err = Fault(step);
        if (!err && ::rename(temp.c_str(), file.c_str()) != 0) err = errno;
    }
    if (err) {
        // Only our temporary name goes; the previous file was never touched.
        ::unlink(temp.c_str());
        SaveFailed("prefs: could not save " + file.string() + " (" + StepName(step) + ": " +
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
    // The new file is in place, but dirty stays set, so the next Save writes it again.
    if (err) {
        SaveFailed("prefs: wrote " + file.string() + " but could not flush its folder (" +
                   std::strerror(err) + "); will write again on the next save");
        return false;
    }
    if (saveState == SaveState::Failing) Log::Info("prefs: saved " + file.string() + " again");
    saveState = SaveState::Working;
    dirty = false;
    return true;
}

}  // namespace lf
