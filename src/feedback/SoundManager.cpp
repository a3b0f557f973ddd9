/*
 * Plays keyed one-shot sounds and one music track through the audio back end. A sound request
 * passes the sound switch, then a key lookup in the index built by Awake, then a volume draw and a
 * voice rotation. Hit and enemy gun sounds first pass a real-time gate. Music volume, pitch and
 * low-pass go to the back end separately, so each can change while the track plays. Without a back
 * end nothing is heard, but voices, gates, pitch and cutoff are still tracked.
 */
#include "feedback/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "core/RemoteGameConfig.h"
#include "platform/app/AppServices.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Camera.h"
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
    // The switch is already stored by now, which matters because UpdateMusic reads it back.
    // Without a live manager the setting is still saved and announced.
    if (SoundManager* manager = Instance()) manager->UpdateMusic();
}

void SoundManager::Awake() {
    // An instance that is not the registered one must not touch the music volume or build an
    // index.
    if (!IsRegisteredInstance()) return;
    UpdateMusic();
    soundIndex.reserve(sounds.size());
    for (size_t i = 0; i < sounds.size(); ++i) {
        // The first entry of a duplicated key wins, and later ones are never found. The index
        // holds positions, so `sounds` must not be reordered or shortened after this.
        if (!soundIndex.emplace(sounds[i].key, i).second)
            Log::Warning("key allready exist - " + sounds[i].key);
    }
}

void SoundManager::OnDestroy() {
    // The sweep's callback captures this manager, so it must not outlive it.
    lowPassTween.Kill();
}

const SoundWithKey* SoundManager::Find(std::string_view key) const {
    const auto it = soundIndex.find(key);
    return it == soundIndex.end() ? nullptr : &sounds[it->second];
}

int SoundManager::NextChopVoice() {
    // Starting from -1, the steps give 0 to 4 and then 5, which is swapped for AnyVoice. The lower
    // clamp takes any negative value back to 0.
    currentChopIndex = std::clamp(currentChopIndex + 1, 0, 5);
    if (currentChopIndex == 5) currentChopIndex = AudioBackend::AnyVoice;
    return currentChopIndex;
}

int SoundManager::NextSoundVoice() {
    // Starting from 4, the steps give 5 to 8 and then 9, which wraps to 4. Voice 4 is also in the
    // chop rotation, so the two kinds can cut each other off there.
    currentSoundIndex = std::clamp(currentSoundIndex + 1, 5, 9);
    if (currentSoundIndex == 9) currentSoundIndex = 4;
    return currentSoundIndex;
}

float SoundManager::PanOf(glm::vec3 worldPosition) {
    const Camera* camera = Camera::Main();
    if (!camera) return 0.f;
    const glm::vec3 v = camera->WorldToViewportPoint(worldPosition);
    // A NaN would pass through the clamp below and reach the back end as a pan, so a degenerate
    // projection counts as centred.
    if (!std::isfinite(v.x) || !std::isfinite(v.z)) return 0.f;
    // Behind the camera the projection mirrors left and right.
    const float x = v.z < 0.f ? 1.f - v.x : v.x;
    // Maps viewport 0..1 to -1..1 before scaling: x = 0.75 gives 0.5, and so a pan of 0.4.
    return std::clamp(2.f * x - 1.f, -1.f, 1.f) * MaxPan;
}

void SoundManager::PlayClip(const SoundWithKey& entry, int clipId, bool isChop, float pan) {
    // Checked before a voice is taken, so an entry without a clip does not advance the rotation or
    // cut off a playing sound.
    if (clipId < 0) return;
    const float volume = Random::Range(entry.volumeMin, entry.volumeMax);
    const int voice = isChop ? NextChopVoice() : NextSoundVoice();
    if (AudioBackend* audio = AppServices::Audio()) audio->Play(clipId, voice, volume, pan);
}

void SoundManager::PlayKey(std::string_view key, bool isChop, float pan) {
    if (!IsSoundOn()) return;
    const SoundWithKey* entry = Find(key);
    if (!entry || entry->clips.empty()) return;
    const int count = static_cast<int>(entry->clips.size());
    PlayClip(*entry, entry->clips[static_cast<size_t>(Random::Range(0, count))], isChop, pan);
}

void SoundManager::PlaySound(std::string_view key, bool isChop) {
    PlayKey(key, isChop, 0.f);
}

void SoundManager::PlaySound(std::string_view key, bool isChop, glm::vec3 sourcePosition) {
    // The camera is only asked when something will play.
    if (IsSoundOn()) PlayKey(key, isChop, PanOf(sourcePosition));
}

// Asking is not free of effect: a true answer starts the next cooldown, even if the sound then
// turns out to be switched off. The field holds the end of the cooldown, not the last play: with a
// cooldown of 0.1, a call at 5.0 stores 5.1 and a call at 5.05 is refused.
bool SoundManager::HitSoundReady() {
    const double now = Time::RealtimeSinceStartup();
    if (now <= lastKzAppart) return false;
    lastKzAppart = now + RemoteGameConfig::Current().AppartSoundCd;
    return true;
}

// Works like HitSoundReady but on its own timer, so gunfire and part hits do not silence each
// other. The normal and slow variants share this one gate.
bool SoundManager::EnemyGunReady() {
    const double now = Time::RealtimeSinceStartup();
    if (now <= lastShotTime) return false;
    lastShotTime = now + RemoteGameConfig::Current().GunSoundCd;
    return true;
}

const char* SoundManager::EnemyGunKeyNow() const {
    return Time::TimeScale() < 1.f ? EnemyGunSlowKey : EnemyGunKey;
}

const char* SoundManager::ExplosionKeyNow() const {
    return Time::TimeScale() < 1.f ? ExplosionSlowKey : ExplosionKey;
}

void SoundManager::PlayHitSound() {
    if (HitSoundReady()) PlaySound(HitKey, true);
}

void SoundManager::PlayHitSound(glm::vec3 sourcePosition) {
    if (HitSoundReady()) PlaySound(HitKey, true, sourcePosition);
}

void SoundManager::PlayEnemyGun() {
    if (EnemyGunReady()) PlaySound(EnemyGunKeyNow(), true);
}

void SoundManager::PlayEnemyGun(glm::vec3 sourcePosition) {
    if (EnemyGunReady()) PlaySound(EnemyGunKeyNow(), true, sourcePosition);
}

void SoundManager::PlayExplosion() {
    PlaySound(ExplosionKeyNow(), true);
}

void SoundManager::PlayExplosion(glm::vec3 sourcePosition) {
    PlaySound(ExplosionKeyNow(), true, sourcePosition);
}

void SoundManager::PlayCombo(int combo) {
    // lastCombo starts at 1, so a first combo of 1 is silent. With sound off the step is not
    // recorded.
    if (!IsSoundOn() || combo == lastCombo) return;
    lastCombo = combo;
    const SoundWithKey* entry = Find(ComboKey);
    if (!entry || entry->clips.empty()) return;
    const int last = static_cast<int>(entry->clips.size()) - 1;
    // Steps count from 1 and stay on the last clip once past it: with 5 clips, combo 3 plays index
    // 2 and combo 8 plays index 4.
    PlayClip(*entry, entry->clips[static_cast<size_t>(std::clamp(combo - 1, 0, last))], true, 0.f);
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
    // Must come before StopMusic, or asking again for the same track would restart it.
    if (clip == audio->MusicClip()) return;
    audio->StopMusic();
    // With no clip for the wanted track, the old one has still been stopped, so the result is
    // silence.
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
    // A running sweep must end first, or both would write the cutoff. The new one starts from the
    // value last applied, so reversing midway does not jump.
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
