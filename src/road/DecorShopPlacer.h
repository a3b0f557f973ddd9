#pragma once
#include "core/GameEnums.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/road/SegmentContent.h"

namespace lf {

class DecorShop;

// Sits on the road segment of the "DecorShop" sequence: builds a shop beside the road when the
// segment is placed, and enters it once, when the player's car first touches the shop volume;
// every car then brakes to its shop speed over real time and the main screen opens the panel.
class DecorShopPlacer : public SegmentContent {
public:
    static constexpr float StopSeconds = 1.5f;
    static inline const glm::vec3 ShopOffset{5.f, 0.f, 0.f};

    static inline Event<ShopState> OnShopStateChanged;

    DecorShop* CurrentShop() const { return currentShop; }
    ShopState CurrentShopState() const { return currentShopState; }
    void SetCurrentShopState(ShopState state);
    void StopCheckState();
    void StopSegmentCheck();

    // Builds the shop now (the generator does it when it places the segment).
    void PlaceShop();
    // Whether the player's car touches the shop volume this frame.
    bool IsPlayerInShop() const;

protected:
    // A segment that comes back from the road's pool is a new stop: its old shop goes, a new
    // one is built and can be entered again.
    void OnSegmentSpawned() override;

private:
    Routine SegmentCheck();
    Routine CheckState();

    DecorShop* currentShop = nullptr;  // a child of the placer
    ShopState currentShopState = ShopState::None;
    RoutineHandle stateCheck;
    RoutineHandle segmentCheck;
};

}  // namespace lf
