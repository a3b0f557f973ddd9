#include "feedback/SoundManager.h"

#include <algorithm>

#include "core/RemoteGameConfig.h"
#include "platform/app/AppServices.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/tween/TweenService.h"
#include "road/LocationConfig.h"
#include "road/PresetManager.h"

namespace lf {

bool SoundManager::IsSoundOn() {
    return PrefsStore::Instance().GetInt(SoundKey, 1) == 1;
}

void SoundManager::SetSoundOn(bool on) {
    PrefsStore& prefs = PrefsStore::Instance();
    prefs.SetInt(SoundKey, on ? 1 : 0);
    prefs.Save();
    OnSoundOn.Invoke(on);
}

bool SoundManager::IsMusicOn() {
    return PrefsStore::Instance().GetInt(MusicKey, 1) == 1;
}

void SoundManager::SetMusicOn(bool on) {
    PrefsStore& prefs = PrefsStore::Instance();
    prefs.SetInt(MusicKey, on ? 1 : 0);
    prefs.Save();
    OnMusicOn.Invoke(on);
    if (SoundManager* manager = Instance()) manager->UpdateMusic();
}

void SoundManager::Awake() {
    if (!IsRegisteredInstance()) return;
    UpdateMusic();
    soundIndex.reserve(sounds.size());
    for (size_t i = 0; i < sounds.size(); ++i) {
        if (!soundIndex.emplace(sounds[i].key, i).second)
            Log::Warning("key allready exist - " + sounds[i].key);
    }
}

void SoundManager::OnDestroy() {
    lowPassTween.Kill();
}

const SoundWithKey* SoundManager::Find(std::string_view key) const {
    const auto it = soundIndex.find(key);
    return it == soundIndex.end() ? nullptr : &sounds[it->second];
}

int SoundManager::NextChopVoice() {
    currentChopIndex = std::clamp(currentChopIndex + 1, 0, 5);
    if (currentChopIndex == 5) currentChopIndex = AudioBackend::AnyVoice;
    return currentChopIndex;
}

int SoundManager::NextSoundVoice() {
    currentSoundIndex = std::clamp(currentSoundIndex + 1, 5, 9);
    if (currentSoundIndex == 9) currentSoundIndex = 4;
    return currentSoundIndex;
}

void SoundManager::PlayClip(const SoundWithKey& entry, int clipId, bool isChop) {
    if (clipId < 0) return;
    const float volume = Random::Range(entry.volumeMin, entry.volumeMax);
    const int voice = isChop ? NextChopVoice() : NextSoundVoice();
    if (AudioBackend* audio = AppServices::Audio()) audio->Play(clipId, voice, volume);
}

void SoundManager::PlaySound(std::string_view key, bool isChop) {
    if (!IsSoundOn()) return;
    const SoundWithKey* entry = Find(key);
    if (!entry || entry->clips.empty()) return;
    const int count = static_cast<int>(entry->clips.size());
    PlayClip(*entry, entry->clips[static_cast<size_t>(Random::Range(0, count))], isChop);
}

void SoundManager::PlayHitSound() {
    const double now = Time::RealtimeSinceStartup();
    if (now <= lastKzAppart) return;
    lastKzAppart = now + RemoteGameConfig::Current().AppartSoundCd;
    PlaySound(HitKey, true);
}

void SoundManager::PlayEnemyGun() {
    const double now = Time::RealtimeSinceStartup();
    if (now <= lastShotTime) return;
    lastShotTime = now + RemoteGameConfig::Current().GunSoundCd;
    PlaySound(Time::TimeScale() < 1.f ? EnemyGunSlowKey : EnemyGunKey, true);
}

void SoundManager::PlayExplosion() {
    PlaySound(Time::TimeScale() < 1.f ? ExplosionSlowKey : ExplosionKey, true);
}

void SoundManager::PlayCombo(int combo) {
    if (!IsSoundOn() || combo == lastCombo) return;
    lastCombo = combo;
    const SoundWithKey* entry = Find(ComboKey);
    if (!entry || entry->clips.empty()) return;
    const int last = static_cast<int>(entry->clips.size()) - 1;
    PlayClip(*entry, entry->clips[static_cast<size_t>(std::clamp(combo - 1, 0, last))], true);
}

void SoundManager::SetMusic(bool boss) {
    const PresetManager* presets = PresetManager::Instance();
    const LocationConfig* location = presets ? presets->GetLocationConfig() : nullptr;
    SetMusic(boss, location ? std::string_view(location->locationClip) : std::string_view());
}

void SoundManager::SetMusic(bool boss, std::string_view locationMusicKey) {
    AudioBackend* audio = AppServices::Audio();
    if (!audio) return;
    const int clip = boss ? bossMusic : (musicClipOf ? musicClipOf(locationMusicKey) : -1);
    if (clip == audio->MusicClip()) return;
    audio->StopMusic();
    if (clip < 0) return;
    audio->PlayMusic(clip, true);
    UpdateMusic();
}

void SoundManager::PitchSlowMoMusic(float value) {
    musicPitch = value;
    if (AudioBackend* audio = AppServices::Audio()) audio->SetMusicPitch(value);
}

void SoundManager::UpdateMusic() {
    if (AudioBackend* audio = AppServices::Audio()) audio->SetMusicVolume(IsMusicOn() ? musicVolume : 0.f);
}

void SoundManager::ApplyCutoff(float hz) {
    cutoff = hz;
    if (AudioBackend* audio = AppServices::Audio()) audio->SetMusicLowPass(hz);
}

void SoundManager::SetLowPassValue(bool menu) {
    lowPassTween.Kill();
    const float target = menu ? MenuCutoffHz : OpenCutoffHz;
    if (lowPassTimer <= 0.f) {
        ApplyCutoff(target);
        return;
    }
    // Unscaled: the menus open during slow motion and while the game is paused.
    lowPassTween = TweenService::Get()
                       .Value(cutoff, target, lowPassTimer, [this](float hz) { ApplyCutoff(hz); })
                       .SetEase(Ease::Linear)
                       .SetUpdate(true)
                       .SetTarget(GetGameObject());
}

}  // namespace lf
