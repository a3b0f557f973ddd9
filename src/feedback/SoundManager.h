#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "feedback/SoundWithKey.h"
#include "platform/core/Event.h"
#include "platform/core/ManagerSingleton.h"
#include "platform/tween/Tween.h"

namespace lf {

// One-shot sounds by key on the audio back end's numbered voices, the music track with its
// slow-motion pitch and menu low-pass, and the sound and music switches.
//
// Voices: chop sounds (shots, hits, explosions) rotate 0, 1, 2, 3, 4, AnyVoice; the others
// 5, 6, 7, 8, 4. A voice still playing is cut off, which is what keeps rapid fire bounded.
// The busiest sounds are also rate-limited in real time, so slow motion does not stack them.
class SoundManager : public ManagerSingleton<SoundManager> {
public:
    static constexpr const char* SoundKey = "soundOn";
    static constexpr const char* MusicKey = "musicOn";
    static constexpr const char* ClickKey = "KZclick";
    static constexpr const char* HitKey = "KZappart";
    static constexpr const char* EnemyGunKey = "KZenemygun";
    static constexpr const char* EnemyGunSlowKey = "KZenemygunS";
    static constexpr const char* ExplosionKey = "KZexplosion";
    static constexpr const char* ExplosionSlowKey = "KZexplosionS";
    static constexpr const char* ComboKey = "PsCombo";
    static constexpr float MenuCutoffHz = 700.f;
    static constexpr float OpenCutoffHz = 22000.f;

    // Set in the scene before the manager wakes.
    std::vector<SoundWithKey> sounds;
    // A music track's clip id by key (the location's `locationClip`); -1 when unknown.
    std::function<int(std::string_view)> musicClipOf;
    int bossMusic = -1;
    float musicVolume = 0.5f;
    // Seconds of one low-pass sweep.
    float lowPassTimer = 0.5f;

    static inline Event<bool> OnSoundOn;
    static inline Event<bool> OnMusicOn;

    // "soundOn" / "musicOn" hold 1 when on (the default). Setters write, flush and raise the event.
    static bool IsSoundOn();
    static void SetSoundOn(bool on);
    static bool IsMusicOn();
    static void SetMusicOn(bool on);

    // One clip of the key, chosen at random, at a volume drawn from the key's range, centred.
    void PlaySound(std::string_view key, bool isChop);
    // The same for a sound with a source in the world: panned to where the main camera sees it.
    void PlaySound(std::string_view key, bool isChop, glm::vec3 sourcePosition);
    void PlayButtonClick() { PlaySound(ClickKey, false); }
    // At most once per AppartSoundCd real seconds.
    void PlayHitSound();
    void PlayHitSound(glm::vec3 sourcePosition);
    // At most once per GunSoundCd real seconds; the slow variant while time runs slow.
    void PlayEnemyGun();
    void PlayEnemyGun(glm::vec3 sourcePosition);
    void PlayExplosion();
    void PlayExplosion(glm::vec3 sourcePosition);

    // Pan of a world position through the main camera: 0 in the middle of the screen, up to
    // +-MaxPan at its edges and beyond; 0 when there is no main camera.
    static constexpr float MaxPan = 0.8f;
    static float PanOf(glm::vec3 worldPosition);
    // Step `combo` of the combo sound; a repeat of the last step stays silent.
    void PlayCombo(int combo);

    // The boss track on boss levels, else the current location's. The track keeps playing when
    // it is already the one wanted.
    void SetMusic(bool boss);
    void SetMusic(bool boss, std::string_view locationMusicKey);
    void PitchSlowMoMusic(float value);
    float MusicPitch() const { return musicPitch; }
    // Sweeps the music's cutoff to MenuCutoffHz (menu) or OpenCutoffHz over lowPassTimer.
    void SetLowPassValue(bool menu);
    float LowPassCutoff() const { return cutoff; }
    // Music volume: musicVolume when music is on, else 0 (the track goes on, silent).
    void UpdateMusic();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

    const SoundWithKey* Find(std::string_view key) const;
    void PlayKey(std::string_view key, bool isChop, float pan);
    void PlayClip(const SoundWithKey& entry, int clipId, bool isChop, float pan);
    bool HitSoundReady();
    bool EnemyGunReady();
    const char* EnemyGunKeyNow() const;
    const char* ExplosionKeyNow() const;
    int NextChopVoice();
    int NextSoundVoice();
    void ApplyCutoff(float hz);

    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> soundIndex;  // key -> sounds[i]
    int currentChopIndex = -1;
    int currentSoundIndex = 4;
    // Real-time gates; below zero so the very first call plays.
    double lastKzAppart = -1.0;
    double lastShotTime = -1.0;
    int lastCombo = 1;
    float musicPitch = 1.f;
    float cutoff = OpenCutoffHz;
    Tween lowPassTween;
};

}  // namespace lf
