#pragma once
#include <memory>

#include "platform/core/Template.h"

namespace lf {

class DecorShop;
class LevelManager;
class Material;
class RoadSegment;

// The roadside decor shop: the shop of the current location with its shopkeepers and the stop
// volume across the road, and the road segment whose placer builds it.
class DecorShopContent {
public:
    // Where the placer stands on its segment: on the far side, so that the shop (5 along the
    // placer's x) fronts the middle of the far lanes, as a base does, and its stop volume spans
    // the near ones. The battle camera then shows the shop and its keepers above the car and the
    // panel; beyond the shoulder only the awning was in view.
    static constexpr float PlacerX = -9.5f;
    // The stop volume moves this far along the road (against the driving direction: toward the
    // coming car), so that the car comes to rest in front of the shop after braking.
    static constexpr float BrakingRoom = -6.f;

    static Template<DecorShop> Shop();
    static Template<RoadSegment> ShopSegment(int locationType, std::shared_ptr<Material> ground = nullptr);
    static void Configure(LevelManager& levels);
};

}  // namespace lf
