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
    // Where the placer stands on its segment: on the player's side of the road, turned to face
    // it, so that the shop (5 along the placer's x) fronts the road's edge and its stop volume
    // spans the road.
    static constexpr float PlacerX = 15.6f;
    // Along the shop's z (toward the coming car, the shop being turned to face the road).
    static constexpr float BrakingRoom = 12.f;

    static Template<DecorShop> Shop();
    static Template<RoadSegment> ShopSegment(int locationType, std::shared_ptr<Material> ground = nullptr);
    static void Configure(LevelManager& levels);
};

}  // namespace lf
