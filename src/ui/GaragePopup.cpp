/*
 * Runs the garage popup: a room with the current car on a turning stand, and a row of shop tabs of
 * which one is active. Showing it tells the camera, switches off the covered objects, builds the
 * scene, fills the tabs and selects the cars tab; hiding undoes this and replaces the road car if
 * another one was chosen. The car type noted on entry carries that comparison from show to hide.
 * Tab and close clicks are subscribed only while the popup is enabled.
 */
#include "ui/GaragePopup.h"

#include "core/PlayerManager.h"
#include "crews/CarViewPlayer.h"
#include "feedback/SoundManager.h"
#include "garage/CarConfig.h"
#include "garage/PlayerCarConfig.h"
#include "garage/UnlocksManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "ui/GUIPopupManager.h"
#include "ui/GarageRoom.h"
#include "ui/ShopTabBase.h"
#include "vehicles/CameraController.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarManager.h"

namespace lf {

void GaragePopup::OnEnable() {
    clicks.clear();
    for (const ShopPageConfig& page : _pageConfigs) {
        if (!page.tabSelectBtn) continue;
        const ShopTabType type = page.type;
        // The type is captured by value, so the callback does not depend on the loop's reference.
        clicks.push_back(page.tabSelectBtn->OnClick.Subscribe([this, type] { SelectTab(type); }));
    }
    if (closeButton) clicks.push_back(closeButton->OnClick.Subscribe([this] { OnPopupCloseClick(); }));
}

void GaragePopup::OnDisable() {
    clicks.clear();
}

void GaragePopup::Show(PopupArgsPtr args, bool immediately, std::function<void()> action) {
    if (CameraController* camera = CameraController::Instance()) camera->OnGarageOpened(true);
    GUIPopup::Show(std::move(args), immediately, std::move(action));
    for (GameObject* go : coveredWhileOpen)
        if (go && go->ActiveSelf()) {
            // Only objects that were active are noted, so Hide does not switch on something that
            // was already off. A second Show finds them inactive and adds none twice.
            go->SetActive(false);
            hidden.push_back(go);
        }
    const UnlocksManager* unlocks = UnlocksManager::Instance();
    // Noted before the player can choose, as the value Hide compares with.
    enteredCarType = unlocks ? unlocks->CurrentCar() : PlayerCarType::None;
    GenerateCar();
    GenerateTabs();
    SelectTab(ShopTabType::Cars);
}

void GaragePopup::Hide(bool immediately, std::function<void()> action) {
    if (CameraController* camera = CameraController::Instance()) camera->OnGarageOpened(false);
    GUIPopup::Hide(immediately, std::move(action));
    for (GameObject* go : hidden) go->SetActive(true);
    hidden.clear();
    HideTabs();
    DestroyScene();
    UnlocksManager* unlocks = UnlocksManager::Instance();
    // Entering and leaving with the same car changes nothing on the road; only a different type
    // replaces the player's car.
    if (unlocks && unlocks->CurrentCar() != enteredCarType) {
        if (CarManager* cars = CarManager::Instance()) cars->ReplacePlayerCar();
    }
    // Only a real opening counts: a later snap-hide leaves the road car alone.
    enteredCarType = unlocks ? unlocks->CurrentCar() : PlayerCarType::None;
    if (unlocks) unlocks->DisplayNewDecorNotice();
}

void GaragePopup::DestroyScene() {
    // The turn loops without end, so it is stopped before the object it rotates is destroyed.
    if (turning) TweenService::Get().KillTweensOf(turning->GetGameObject());
    if (carInst) GameObject::Destroy(carInst->GetGameObject());
    // Pointers are nulled as their objects go, so calling this again does nothing; both
    // GenerateCar and Hide call it.
    carInst = nullptr;
    if (garageInst) GameObject::Destroy(garageInst->GetGameObject());
    garageInst = nullptr;
    carRoot = nullptr;
    turning = nullptr;
}

void GaragePopup::GenerateCar() {
    DestroyScene();
    garageInst = garageUiLink ? garageUiLink.Instantiate(garageRoot) : nullptr;
    if (garageInst) {
        Transform& t = garageInst->GetTransform();
        t.SetLocalPosition(glm::vec3(0.f));
        t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        // A room without a car root holds the car itself, and one without a stand turns the car
        // root instead.
        carRoot = garageInst->carRoot ? garageInst->carRoot : &t;
        turning = garageInst->stand ? garageInst->stand : carRoot;
    }
    const UnlocksManager* unlocks = UnlocksManager::Instance();
    UpdateMainCar(unlocks ? unlocks->GetCurrentCarConfig() : nullptr);
    if (turning) {
        // The turn starts from zero and ends at -360 degrees, which is the same pose, so with
        // linear easing the restart shows no jump.
        turning->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        // Unscaled: the garage opens over a paused or slowed road too.
        TweenService::Get()
            .LocalRotate(turning->GetGameObject(), glm::vec3(0.f, -360.f, 0.f), TurnSeconds, RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart)
            .SetUpdate(true);
    }
}

void GaragePopup::UpdateMainCar(const CarConfig* car) {
    if (carInst) GameObject::Destroy(carInst->GetGameObject());
    // The old car goes before the checks, so a null config or one without a UI car leaves the
    // stand empty. The room and its turn are not touched.
    carInst = nullptr;
    if (!car || !car->uiCar || !carRoot) return;
    carInst = car->uiCar.Instantiate(carRoot);
    if (!carInst) return;
    carInst->GetTransform().SetLocalPosition(glm::vec3(0.f));
    carInst->GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    carInst->SetCurrentType(car->type);
}

void GaragePopup::GenerateTabs() {
    // Every tab is filled up front; SelectTab then only switches which one is active.
    for (const ShopPageConfig& page : _pageConfigs)
        if (page.shopTab) page.shopTab->ShowFullPopup();
}

void GaragePopup::HideTabs() {
    for (const ShopPageConfig& page : _pageConfigs)
        if (page.shopTab) page.shopTab->HideFullPopup();
}

void GaragePopup::SelectTab(ShopTabType type) {
    const ShopPageConfig* next = nullptr;
    for (const ShopPageConfig& page : _pageConfigs)
        if (page.type == type) {
            next = &page;
            break;
        }
    if (!next) return;
    // The old tab is switched off before the new one is switched on, so choosing the same tab
    // again still ends with it active. The very first selection has no old tab and plays no click.
    if (const ShopPageConfig* old = currentSelectedTab) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
        if (old->selectedRoot) old->selectedRoot->SetActive(false);
        if (old->nonSelectedRoot) old->nonSelectedRoot->SetActive(true);
        if (old->shopTab) {
            old->shopTab->GetGameObject()->SetActive(false);
            old->shopTab->OnUnSelectTab();
        }
    }
    if (next->selectedRoot) next->selectedRoot->SetActive(true);
    if (next->nonSelectedRoot) next->nonSelectedRoot->SetActive(false);
    if (next->shopTab) {
        // The tab is made active before it is told of its selection.
        next->shopTab->GetGameObject()->SetActive(true);
        next->shopTab->OnSelectTab();
    }
    // Points at an entry of _pageConfigs, so the entries must stay where they are while a tab is
    // selected.
    currentSelectedTab = next;
    OnTabSelected.Invoke(type);
}

void GaragePopup::OnPopupCloseClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    // Closing calls this popup's Hide before it returns, and only the slide goes on afterwards.
    // The player car is therefore looked up after any replacement has been requested.
    if (GUIPopupManager* popups = GUIPopupManager::Instance()) popups->CloseCurrentPopup();
    const CarManager* cars = CarManager::Instance();
    CarBase* player = cars ? cars->CurrentCarPlayer() : nullptr;
    // The colour update applies only to a CarViewPlayer; with no car or another kind of view it is
    // skipped.
    if (auto* view = player ? dynamic_cast<CarViewPlayer*>(player->MainCarView()) : nullptr) view->UpdateColor();
    if (PlayerManager* pm = PlayerManager::Instance()) pm->RecalculatePlayerHp();
}

}  // namespace lf
