#pragma once
#include <string_view>

namespace lf {

class GameObject;
class SoundBank;
class SoundManager;
struct SoundWithKey;

// Puts the sound and haptics services into the "Main" scene.
class SoundContent {
public:
    // An object "SoundManager" under `parent` with the game's sound table (every effect key of the
    // bank) and the location and boss music. The bank is added to AppServices::Audio() the first
    // time.
    static SoundManager* AddSoundManager(GameObject* parent);

    // The game's clips, added to the app's audio back end once per back end (one per process in
    // the app); a later back end gets them added afresh. Adding makes no sample: a sound device
    // makes its clips on its own thread, so the app asks for the bank as soon as the device is open.
    static const SoundBank& Bank();
    // The table entry of one effect key: its clips and the range its volume is drawn from.
    static SoundWithKey EntryOf(std::string_view key, const SoundBank& bank);
};

}  // namespace lf
