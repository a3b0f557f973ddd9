/*
 * Makes one component the receiver of five hook interfaces from Awake to OnDestroy, passing calls
 * on to the HUD, screen manager, GemsCollect and camera; a call whose target is absent does
 * nothing, apart from the visibility test.
 */
#include "content/game/SceneHooks.h"

#include "ui/GemsCollect.h"
#include "ui/MainScreen.h"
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
}

// Must uninstall the same five interfaces that Awake installed, or a hook could keep pointing at a
// destroyed object.
void SceneHooks::OnDestroy() {
    ScreenHooks::Uninstall(this);
    VehicleHooks::Uninstall(this);
    CrewHooks::Uninstall(this);
    CarViewHooks::Uninstall(this);
    FakeDropHooks::Uninstall(this);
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

void SceneHooks::ShowDodgeHint(bool show) {
    if (!hud) return;
    if (show)
        hud->ShowDodgeHint();
    else
        hud->HideDodgeHint();
}

void SceneHooks::SpawnTextInWorld(glm::vec3 position, float value) {
    if (GemsCollect* gems = GemsCollect::Instance()) gems->SpawnTextInWorld(position, value);
}

// The caller has to keep the returned Subscription, which controls how long the handler stays
// attached.
Subscription SceneHooks::SubscribePlayerDead(std::function<void()> handler) {
    return CarPlayer::OnPlayedDead.Subscribe(std::move(handler));
}

bool SceneHooks::IsVisibleToCamera(glm::vec3 worldPos) const {
    const CameraController* camera = CameraController::Instance();
    // With no camera, every point counts as visible.
    return camera ? camera->IsVisibleToCamera(worldPos) : true;
}

}  // namespace lf
