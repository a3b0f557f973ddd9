#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Event.h"
#include "platform/prefs/PrefsFileReader.h"

namespace lf {

// The game's persistent preferences: int, float and string keys, kept in memory and flushed to
// <data folder>/prefs.json by Save(). It is the only save data, so a save is atomic (temp file,
// fsync, rename, fsync the folder) and a file that can't be read is set aside, never deleted.
//
// File: {"ints":{...},"floats":{...},"strings":{...}}, each section in the keys' insertion order.
// Floats are written so they read back bit-identical.
//
// Loading (Open) reads the file in time linear in its size (PrefsFileReader):
//  - no file: empty store, nothing logged (first launch). A prefs.json.tmp left by a crash mid-save
//    is removed; the file it was meant to replace is still whole.
//  - the file can't be read, is larger than MaxFileBytes, isn't JSON, isn't an object, nests deeper
//    than PrefsFileReader::MaxDepth, or a section isn't an object: it is renamed to
//    prefs.json.bad-<unix time> and the store starts empty, with one warning.
//  - a valid file with entries the store can't hold (a string in "ints", an int beyond 32 bits, a
//    number like 1e400, a string that is not UTF-8...): those entries are dropped and the rest kept,
//    with one warning; the original is copied to prefs.json.bad-<unix time> first, and the next Save
//    writes the store back without them.
//  Other top-level members are ignored.
//
// A key holds one value of one type: setting another type replaces it, and a getter of another type
// returns its default. Keys are exact, case-sensitive strings. Main thread only.
class PrefsStore {
public:
    // The file operations a fault hook can break.
    enum class FileStep { SetAside, OpenTemp, WriteTemp, SyncTemp, Rename, SyncFolder };
    // Test hook, called before each step: return 0 to go on, or an errno value to make the step fail
    // with that error. A hook may also end the process to stand for a crash.
    using FaultHook = std::function<int(FileStep)>;

    PrefsStore() = default;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // The game's store. It is not open until the app calls Open (with --data-dir or DefaultDataDir()).
    static PrefsStore& Instance();
    // $XDG_DATA_HOME/lanefire, or $HOME/.local/share/lanefire when XDG_DATA_HOME is unset, empty or
    // relative.
    static std::filesystem::path DefaultDataDir();

    // Drops what the store held, creates the folder (with parents) when missing and loads
    // prefs.json from it. False only when the folder can't be made; the store is then not open.
    bool Open(const std::filesystem::path& dataDir);
    bool IsOpen() const { return open; }
    const std::filesystem::path& DataDir() const { return dataDir; }
    std::filesystem::path FilePath() const;

    int GetInt(std::string_view key, int def = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float def = 0) const;
    // NaN and infinities have no stored form: they are refused with an error line.
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view def = "") const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store when it changed since the last successful save; true when the file is up to
    // date. A failure leaves the previous file whole and keeps the store dirty so the next Save tries
    // again; the first failure logs one error line, later ones stay quiet until a save works, which
    // logs one line too. Saving a store that is not open fails. A bad file that Open could not set
    // aside (or copy, see KeepOriginal) is dealt with here first; while that fails, nothing is written
    // over it.
    bool Save();
    // Raised first thing in every Save: owners of values kept in memory between saves write them
    // in here, so they go out with this save.
    Event<> OnBeforeSave;
    bool IsDirty() const { return dirty; }
    // Makes the next Save write even though nothing changed.
    void MarkDirty() { dirty = true; }
    void SetFaultHook(FaultHook hook) { faultHook = std::move(hook); }

    // For a caller that mends a value it read (a level number out of range): writes the file as Open
    // read it to prefs.json.bad-<unix time>, once per Open, so the damaged original can still be
    // looked at after the next save. `where` gets the copy's path, or why there is none. While the
    // copy can't be made, Save writes nothing over the file.
    bool KeepOriginal(std::string& where);

    // The file's text as Save writes it now (the fuzz targets read it back).
    std::string Serialise() const;

    // Larger stores are set aside unread.
    static constexpr std::size_t MaxFileBytes = 8u << 20;

private:
    using Value = PrefsValue;
    struct Entry {
        std::string key;
        Value value;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

    enum class Aside { None, Move, Copy };
    enum class SaveState { Unknown, Working, Failing };

    Value* Find(std::string_view key);
    const Value* Find(std::string_view key) const;
    void Put(std::string_view key, Value value);
    void Load();
    // Moves prefs.json, or writes the text Open read, to prefs.json.bad-<unix time>; `result` gets the
    // new name, or an error text.
    bool SetAside(Aside how, std::string& result);
    // One error line per run of failures.
    void SaveFailed(const std::string& line);
    int Fault(FileStep step) const { return faultHook ? faultHook(step) : 0; }

    std::filesystem::path dataDir;
    bool open = false;
    bool dirty = false;
    Aside pendingAside = Aside::None;  // a bad file still to be set aside before the next write
    std::string original;              // the file's text as Open read it
    bool hadFile = false;
    std::string keptAs;  // where KeepOriginal put it
    SaveState saveState = SaveState::Unknown;
    std::vector<Entry> entries;        // insertion order
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index;
    FaultHook faultHook;
};

}  // namespace lf
