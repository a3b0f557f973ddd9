/*
 * Runs a shop stop as two chained routines. PlaceShop builds the shop and starts SegmentCheck,
 * which waits until the segment is ready, then positions and fills the shop and starts CheckState.
 * That one tests for contact once a frame until the state becomes Entered.
 */
#include "road/DecorShopPlacer.h"

#include "core/LevelManager.h"
#include "crews/CarViewPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/road/RoadSegment.h"
#include "road/DecorShop.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarManager.h"

namespace lf {

void DecorShopPlacer::OnSegmentSpawned() {
    StopCheckState();
    StopSegmentCheck();
    if (currentShop) GameObject::Destroy(currentShop->GetGameObject());
    // PlaceShop returns early while a shop is set, so the pointer must be cleared first.
    currentShop = nullptr;
    // Assigned directly because SetCurrentShopState would raise the event and brake the player's
    // car.
    currentShopState = ShopState::None;
    PlaceShop();
}

void DecorShopPlacer::PlaceShop() {
    if (currentShop) return;
    const LevelManager* levels = LevelManager::Instance();
    const Template<DecorShop>* link = levels ? levels->GetRandomDecorShopLink() : nullptr;
    if (!link) {
        Log::Error("DecorShopPlacer: no decor shop template");
        return;
    }
    currentShop = link->Instantiate(GetGameObject());
    if (!currentShop) return;
    StopSegmentCheck();
    segmentCheck = StartRoutine(SegmentCheck());
}

Routine DecorShopPlacer::SegmentCheck() {
    while (Segment() && !Segment()->IsReady()) co_await NextFrame();
    segmentCheck = {};
    if (!currentShop) co_return;
    Transform& t = currentShop->GetTransform();
    t.SetLocalPosition(ShopOffset);
    t.SetLocalScale(glm::vec3(1.f));
    t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    currentShop->OnShopCreated();
    StopCheckState();
    stateCheck = StartRoutine(CheckState());
}

// A missing manager, car, view, collider or shop counts as not touching.
bool DecorShopPlacer::IsPlayerInShop() const {
    const CarManager* cars = CarManager::Instance();
    const CarBase* player = cars ? cars->CurrentCarPlayer() : nullptr;
    const auto* view = player ? dynamic_cast<const CarViewPlayer*>(player->MainCarView()) : nullptr;
    const BoxCollider* carBox = view ? view->CarCollider() : nullptr;
    const BoxCollider* shopBox = currentShop ? currentShop->ShopCollider() : nullptr;
    return carBox && shopBox && carBox->Bounds().Intersects(shopBox->Bounds());
}

Routine DecorShopPlacer::CheckState() {
    while (currentShopState != ShopState::Entered) {
        if (IsPlayerInShop()) {
            // Cleared first, or StopCheckState, called by the setter, would stop the routine that
            // is running this code.
            stateCheck = {};
            SetCurrentShopState(ShopState::Entered);
            co_return;
        }
        co_await NextFrame();
    }
    stateCheck = {};
}

// Setting the current state again does nothing; any real change, not only Entered, raises the
// event and brakes the car. The state is stored first, so listeners read the new one.
void DecorShopPlacer::SetCurrentShopState(ShopState state) {
    if (state == currentShopState) return;
    currentShopState = state;
    StopCheckState();
    OnShopStateChanged.Invoke(state);
    if (CarManager* cars = CarManager::Instance()) cars->StopPlayerCar(true, StopSeconds);
}

void DecorShopPlacer::StopCheckState() {
    if (stateCheck) StopRoutine(stateCheck);
    stateCheck = {};
}

void DecorShopPlacer::StopSegmentCheck() {
    if (segmentCheck) StopRoutine(segmentCheck);
    segmentCheck = {};
}

}  // namespace lf
