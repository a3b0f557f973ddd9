// The prefs file reader on any text: it never fails on its input, what it reads the store holds,
// and the store's own file reads back to the same store.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <variant>

#include "FuzzSupport.h"
#include "platform/prefs/PrefsFileReader.h"
#include "platform/prefs/PrefsStore.h"

namespace lf::fuzz {
namespace {

// The alternative held by the entry's variant picks the setter, so the type read from the file is
// the type stored; a value that is neither int nor float has to be a string, or std::get throws.
void Put(PrefsStore& store, const PrefsFileReader::Entry& e) {
    if (const int* n = std::get_if<int>(&e.value)) {
        store.SetInt(e.key, *n);
    } else if (const float* f = std::get_if<float>(&e.value)) {
        Require(std::isfinite(*f), "the reader gave a float with no stored form", e.key);
        store.SetFloat(e.key, *f);
    } else {
        store.SetString(e.key, std::get<std::string>(e.value));
    }
}

// Each getter gets a fallback that can't equal the expected value (the flipped bits, the other
// sign, one more character), so an answer from the fallback never passes for the stored one.
bool Holds(const PrefsStore& store, const PrefsFileReader::Entry& e) {
    if (!store.HasKey(e.key)) return false;
    if (const int* n = std::get_if<int>(&e.value)) return store.GetInt(e.key, ~*n) == *n;
    // Bits are compared because 0.f == -0.f holds: with plain equality a stored 0 would match its
    // own fallback -0, and a lost sign would go unseen.
    if (const float* f = std::get_if<float>(&e.value))
        return std::bit_cast<std::uint32_t>(store.GetFloat(e.key, -*f)) == std::bit_cast<std::uint32_t>(*f);
    const std::string& s = std::get<std::string>(e.value);
    return store.GetString(e.key, s + "x") == s;
}

}  // namespace
}  // namespace lf::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lf::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lf;
    using namespace lf::fuzz;
    const PrefsFileReader::Result read = PrefsFileReader::Read(Text(data, size));
    if (!read.problem.empty()) {
        Require(read.entries.empty(), "a refused file still gave entries");
        return 0;
    }
    Require(read.dropped >= 0 && (read.dropped == 0) == read.firstDropped.empty(), "the dropped count and the first "
            "dropped entry disagree", read.firstDropped);

    PrefsStore store;
    for (const PrefsFileReader::Entry& e : read.entries) Put(store, e);
    // The last entry of a key is the one that stays.
    for (std::size_t i = read.entries.size(); i-- > 0;) {
        const PrefsFileReader::Entry& e = read.entries[i];
        // Put overwrites, so an earlier value of a repeated key is gone by now: of a=1, b=2, a=3
        // the entries 2 and 1 are checked and entry 0 is skipped.
        bool later = false;
        for (std::size_t j = i + 1; j < read.entries.size() && !later; ++j) later = read.entries[j].key == e.key;
        if (!later) Require(Holds(store, e), "the store lost an entry it was given", e.key);
    }

    const std::string text = store.Serialise();
    const PrefsFileReader::Result again = PrefsFileReader::Read(text);
    Require(again.problem.empty() && again.dropped == 0, "the store's own file does not read back whole",
            again.problem + again.firstDropped);
    PrefsStore second;
    for (const PrefsFileReader::Entry& e : again.entries) {
        // No entry is skipped here, so a key written twice with two values fails; an entry lost in
        // reading leaves the second store short and shows in the last comparison.
        Require(Holds(store, e), "the written file holds a value the store did not", e.key);
        Put(second, e);
    }
    Require(second.Serialise() == text, "the store's file changes when read and written again", text);
    return 0;
}
