#pragma once
#include <string>

#include "core/ScreenHooks.h"
#include "crews/CarViewHooks.h"
#include "crews/CrewHooks.h"
#include "platform/core/BaseBehaviour.h"
#include "road/FakeDropHooks.h"
#include "vehicles/VehicleHooks.h"

namespace lf {

class MainScreen;

// Connects the game's hook interfaces to the "Main" scene's screens and camera: the screen
// manager and the battle HUD, the camera's view for flying pieces, the player car's death for
// the crews. Sound, music and haptics are the sound manager's adapter, which chains on to this
// one for everything else. Installs itself while it lives.
class SceneHooks : public BaseBehaviour,
                   public ScreenHooks,
                   public VehicleHooks,
                   public CrewHooks,
                   public CarViewHooks,
                   public FakeDropHooks {
public:
    // Set by the builder.
    MainScreen* hud = nullptr;

    // ScreenHooks.
    bool IsMainScreenCurrent() const override;
    void HideCurrentScreen() override;
    void SetBotName(const std::string& name, bool onFinish) override;
    // VehicleHooks.
    void ShowDodgeHint(bool show) override;
    // CrewHooks.
    [[nodiscard]] Subscription SubscribePlayerDead(std::function<void()> handler) override;
    void SpawnTextInWorld(glm::vec3 position, float value) override;
    // FakeDropHooks.
    bool IsVisibleToCamera(glm::vec3 worldPos) const override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace lf
