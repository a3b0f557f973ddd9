#pragma once
#include <string>
#include <string_view>

#include "core/MusicHooks.h"
#include "core/ScreenHooks.h"
#include "crews/CarViewHooks.h"
#include "crews/CrewHooks.h"
#include "platform/core/BaseBehaviour.h"
#include "road/FakeDropHooks.h"
#include "vehicles/VehicleHooks.h"

namespace lf {

class BattleHud;
class SoundBank;

// Connects the game's hook interfaces to what the "Main" scene has: the sound bank on the app's
// audio back end, the app's haptics, the screen manager and the battle HUD, the camera. Installs
// itself while it lives.
class SceneHooks : public BaseBehaviour,
                   public ScreenHooks,
                   public VehicleHooks,
                   public CrewHooks,
                   public CarViewHooks,
                   public FakeDropHooks,
                   public MusicHooks {
public:
    // Set by the builder.
    BattleHud* hud = nullptr;
    const SoundBank* sounds = nullptr;

    void Play(std::string_view key) const;

    // ScreenHooks.
    bool IsMainScreenCurrent() const override;
    void HideCurrentScreen() override;
    void SetBotName(const std::string& name, bool onFinish) override;
    // VehicleHooks (ShowScreen and the settings keep their defaults).
    void PlaySound(std::string_view key) override { Play(key); }
    void PlayHeavyVibro() override;
    // CrewHooks.
    void PlayEnemyGun() override { Play("KZenemygun"); }
    void PlayExplosion() override { Play("KZexplosion"); }
    [[nodiscard]] Subscription SubscribePlayerDead(std::function<void()> handler) override;
    // FakeDropHooks.
    bool IsVisibleToCamera(glm::vec3 worldPos) const override;
    void PlayMediumVibro() override;
    // MusicHooks.
    void SetMusicPitch(float pitch) override;
    void SelectMusic(bool bossLevel, const std::string& locationMusicKey) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace lf
