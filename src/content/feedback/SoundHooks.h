#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/feedback/HookChain.h"
#include "core/MusicHooks.h"
#include "crews/CarViewHooks.h"
#include "crews/CrewHooks.h"
#include "platform/core/BaseBehaviour.h"
#include "road/FakeDropHooks.h"
#include "vehicles/VehicleHooks.h"

namespace lf {

// Routes the game's sound, music and haptic hook calls to the SoundManager and VibroController
// on the same object, and the guns' sounds and light haptic through the weapons' scene hooks.
// Every other call of those interfaces goes on to the hook installed before this one (screens,
// camera, paint...), or to the interface's defaults when there was none. Takes the slots when it
// wakes and again when it starts, so hooks a scene builder installs after it are chained too.
class SoundHooks : public BaseBehaviour,
                   public VehicleHooks,
                   public CrewHooks,
                   public CarViewHooks,
                   public FakeDropHooks,
                   public MusicHooks {
public:
    // Shots, hits and explosions: the short-voice rotation.
    static bool IsChopKey(std::string_view key);
    // A key from any hook: the part-hit sound keeps its cooldown, the enemy gun and explosion
    // pick their slow-motion variant.
    static void Play(std::string_view key);

    // VehicleHooks.
    void PlaySound(std::string_view key) override { Play(key); }
    void PlayHeavyVibro() override;
    void InitVibro() override {}
    void ShowScreen(ScreenId id) override;
    void ShowDodgeHint(bool show) override;
    bool IsActionCameraOn() const override;
    // CrewHooks (PlaySound shared with the other interfaces).
    void PlayEnemyGun() override;
    void PlayExplosion() override;
    void SpawnTextInWorld(glm::vec3 position, float value) override;
    [[nodiscard]] Subscription SubscribePlayerDead(std::function<void()> handler) override;
    // CarViewHooks.
    GunType GunOfBooster(BoosterType type) const override;
    std::shared_ptr<Material> CarPaintMat() const override;
    std::shared_ptr<Material> CurrentCarPaint() const override;
    void DressPlayerView(CarViewPlayer& view) override;
    [[nodiscard]] Subscription SubscribeGunSelected(
        std::function<void(BoosterType, GunType, int)> handler) override;
    // FakeDropHooks.
    bool IsVisibleToCamera(glm::vec3 worldPos) const override;
    void PlayMediumVibro() override;
    // MusicHooks.
    void SetMusicPitch(float pitch) override;
    void SelectMusic(bool bossLevel, const std::string& locationMusicKey) override;

protected:
    void Awake() override { TakeSlots(); }
    void Start() override { TakeSlots(); }
    void OnDestroy() override;

private:
    void TakeSlots();

    HookChain<VehicleHooks> vehicles;
    HookChain<CrewHooks> crews;
    HookChain<CarViewHooks> views;
    HookChain<FakeDropHooks> drops;
    HookChain<MusicHooks> music;
};

}  // namespace lf
