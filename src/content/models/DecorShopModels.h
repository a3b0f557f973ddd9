#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "content/models/RoadProps.h"
#include "core/GameEnums.h"

namespace lf {

class GameObject;
class Transform;

// The roadside decor shop, one look per location: a workshop with its bay open to the road,
// a counter, racks showing real decor parts, a roof sign and an awning. In shop space it stands
// on y = 0 with its front at x = 0 facing the road on its +x side, centred on z = 0.

struct ShopKeeperSlotModel {
    AnimationType Kind = AnimationType::Shopkeeper;  // Shopkeeper or DecorShopper
    Transform* Slot = nullptr;                       // they stand on it, facing the road
};

struct DecorShopModel {
    RoadTheme Theme = RoadTheme::DesertCanyon;
    GameObject* Root = nullptr;
    std::vector<ShopKeeperSlotModel> Keepers;
    // The box across the road where the player's car stops at the shop, in shop space.
    GameObject* StopVolume = nullptr;
    glm::vec3 StopCenter{0.f};
    glm::vec3 StopSize{0.f};
    GameObject* Sign = nullptr;  // the roof sign, for a glow or a bounce
};

DecorShopModel BuildDecorShopModel(RoadTheme theme, GameObject* root);

}  // namespace lf
