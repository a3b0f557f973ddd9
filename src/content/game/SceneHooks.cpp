#include "content/game/SceneHooks.h"

#include "content/audio/SoundBank.h"
#include "content/game/BattleHud.h"
#include "platform/app/AppServices.h"
#include "platform/audio/AudioBackend.h"
#include "platform/haptics/Haptics.h"
#include "platform/prefs/PrefsStore.h"
#include "ui/GUIScreenManager.h"
#include "vehicles/CameraController.h"
#include "vehicles/CarPlayer.h"

namespace lf {

void SceneHooks::Awake() {
    ScreenHooks::Install(this);
    VehicleHooks::Install(this);
    CrewHooks::Install(this);
    CarViewHooks::Install(this);
    FakeDropHooks::Install(this);
    MusicHooks::Install(this);
}

void SceneHooks::OnDestroy() {
    ScreenHooks::Uninstall(this);
    VehicleHooks::Uninstall(this);
    CrewHooks::Uninstall(this);
    CarViewHooks::Uninstall(this);
    FakeDropHooks::Uninstall(this);
    MusicHooks::Uninstall(this);
}

void SceneHooks::Play(std::string_view key) const {
    AudioBackend* audio = AppServices::Audio();
    if (!audio || !sounds || PrefsStore::Instance().GetInt("soundOn", 1) != 1) return;
    const int clip = sounds->Clip(key);
    if (clip >= 0) audio->Play(clip, AudioBackend::AnyVoice, 0.8f);
}

bool SceneHooks::IsMainScreenCurrent() const {
    return GUIScreenManager::CurrentScreenId == ScreenId::Main;
}

void SceneHooks::HideCurrentScreen() {
    if (GUIScreenManager* screens = GUIScreenManager::Instance()) screens->HideCurrentScreen();
}

void SceneHooks::SetBotName(const std::string& name, bool onFinish) {
    if (hud) hud->SetBotName(name, onFinish);
}

void SceneHooks::PlayHeavyVibro() {
    if (Haptics* h = AppServices::Vibration(); h && PrefsStore::Instance().GetInt("IS_VIBRO_ON", 1) == 1)
        h->Play(HapticPattern::HeavyImpact);
}

void SceneHooks::PlayMediumVibro() {
    if (Haptics* h = AppServices::Vibration(); h && PrefsStore::Instance().GetInt("IS_VIBRO_ON", 1) == 1)
        h->Play(HapticPattern::MediumImpact);
}

Subscription SceneHooks::SubscribePlayerDead(std::function<void()> handler) {
    return CarPlayer::OnPlayedDead.Subscribe(std::move(handler));
}

bool SceneHooks::IsVisibleToCamera(glm::vec3 worldPos) const {
    const CameraController* camera = CameraController::Instance();
    return camera ? camera->IsVisibleToCamera(worldPos) : true;
}

void SceneHooks::SetMusicPitch(float pitch) {
    if (AudioBackend* audio = AppServices::Audio()) audio->SetMusicPitch(pitch);
}

void SceneHooks::SelectMusic(bool bossLevel, const std::string& locationMusicKey) {
    AudioBackend* audio = AppServices::Audio();
    if (!audio || !sounds || PrefsStore::Instance().GetInt("musicOn", 1) != 1) return;
    int clip = bossLevel ? sounds->Clip("KZmusicBoss") : -1;
    if (clip < 0) clip = sounds->Clip(locationMusicKey);
    if (clip < 0 || audio->MusicClip() == clip) return;
    audio->PlayMusic(clip, true);
    audio->SetMusicVolume(0.5f);
}

}  // namespace lf
