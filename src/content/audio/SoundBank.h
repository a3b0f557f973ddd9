#pragma once
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

class AudioBackend;

// The game's clips by key, added once to an audio back end. Adding makes no sample: the back end
// makes the clips it is going to play (the null back end of headless runs makes none).
class SoundBank {
public:
    // Adds every clip of every key of SoundSynth. Returns the number of clips added; clips the back
    // end refuses are left out of their key.
    int Load(AudioBackend& audio);

    // Clip ids of a key in order (one per combo step for the combo key); empty when unknown.
    std::span<const int> Clips(std::string_view key) const;
    // The first clip of a key, or -1.
    int Clip(std::string_view key) const;
    bool Has(std::string_view key) const { return !Clips(key).empty(); }
    bool IsLoop(std::string_view key) const;
    size_t KeyCount() const { return entries.size(); }

private:
    struct Entry {
        std::vector<int> clips;
        bool loop = false;
    };
    std::map<std::string, Entry, std::less<>> entries;
};

}  // namespace lf
