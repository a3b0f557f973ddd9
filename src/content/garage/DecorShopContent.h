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
    // Where the placer stands on its segment: beside the road, so that the shop (5 further along
    // its x) fronts the road and its stop volume spans it.
    static constexpr float PlacerX = -18.f;

    static Template<DecorShop> Shop();
    static Template<RoadSegment> ShopSegment(int locationType, std::shared_ptr<Material> ground = nullptr);
    static void Configure(LevelManager& levels);
};

}  // namespace lf
