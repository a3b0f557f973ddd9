/*
 * Creates the sound manager's object and fills its table from the clip bank, giving each effect a
 * volume range chosen by its key. AddSoundManager takes the bank from Bank, turns effect keys into
 * entries with EntryOf, and hands the music over separately.
 */
#include "content/feedback/SoundContent.h"

#include <string>

#include "content/audio/MusicSynth.h"
#include "content/audio/SoundBank.h"
#include "content/audio/SoundSynth.h"
#include "feedback/SoundKeys.h"
#include "feedback/SoundManager.h"
#include "feedback/SoundWithKey.h"
#include "platform/app/AppServices.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace lf {
namespace {

constexpr float kMusicVolume = 0.45f;
constexpr float kLowPassSeconds = 0.6f;

struct Volume {
    float min;
    float max;
};

// Rapid fire sits under the one-off cues; a small spread keeps repeats from sounding stamped.
Volume VolumeOf(std::string_view key) {
    // The first match wins, so a narrower key has to be tested before any wider prefix that would
    // also take it.
    if (key.starts_with("KZGun") || key.starts_with("KZminigun")) return {0.55f, 0.7f};
    if (key.starts_with(SoundManager::EnemyGunKey)) return {0.45f, 0.6f};
    if (key == SoundManager::HitKey || key == "KZbodyhit") return {0.6f, 0.8f};
    if (key.starts_with(SoundManager::ExplosionKey) || key == SoundKeys::Crush) return {0.85f, 1.f};
    if (key == SoundManager::ClickKey) return {0.7f, 0.7f};
    return {0.8f, 0.9f};
}

}  // namespace

const SoundBank& SoundContent::Bank() {
    static SoundBank bank;
    static AudioBackend* loadedInto = nullptr;
    AudioBackend* audio = AppServices::Audio();
    // Without a back end the bank stays as it was, empty if there has never been one. A different
    // back end refills the same static object, so references handed out earlier remain valid and
    // see the new clips.
    if (audio && audio != loadedInto) {
        bank = SoundBank{};
        bank.Load(*audio);
        loadedInto = audio;
    }
    return bank;
}

SoundWithKey SoundContent::EntryOf(std::string_view key, const SoundBank& bank) {
    const Volume volume = VolumeOf(key);
    SoundWithKey entry;
    entry.key = std::string(key);
    entry.volumeMin = volume.min;
    entry.volumeMax = volume.max;
    const auto clips = bank.Clips(key);
    entry.clips.assign(clips.begin(), clips.end());
    return entry;
}

SoundManager* SoundContent::AddSoundManager(GameObject* parent) {
    Scene* scene = parent ? parent->GetScene() : Scene::Active();
    GameObject* go = scene->CreateObject("SoundManager", parent);
    // Fields first: the manager builds its key table when it wakes.
    go->SetActive(false);
    auto* sound = go->AddComponent<SoundManager>();
    const SoundBank& bank = Bank();
    for (const std::string& key : SoundSynth::Keys()) {
        // Music and loops stay out of the effect table; music reaches the manager through
        // musicClipOf and bossMusic below.
        if (SoundSynth::IsMusicKey(key) || bank.IsLoop(key)) continue;
        sound->sounds.push_back(EntryOf(key, bank));
    }
    // The captured pointer is to the static bank inside Bank, so it outlives this function.
    sound->musicClipOf = [b = &bank](std::string_view key) { return b->Clip(key); };
    sound->bossMusic = bank.Clip(MusicSynth::BossKey);
    sound->musicVolume = kMusicVolume;
    sound->lowPassTimer = kLowPassSeconds;
    go->SetActive(true);
    return sound;
}

}  // namespace lf
