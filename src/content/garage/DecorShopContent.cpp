/*
 * Builds the roadside shop and the stretch of road that carries its placer. The shop's factory
 * builds the model first, then adds the shop component to the same root and hands it the trigger
 * volume and the keepers' places that the model reported. The road template is made apart from it
 * and reaches the shop only through the placer.
 */
#include "content/garage/DecorShopContent.h"

#include <algorithm>
#include <string>

#include "content/game/RoadContent.h"
#include "content/models/DecorShopModels.h"
#include "core/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/road/RoadSegment.h"
#include "road/DecorShop.h"
#include "road/DecorShopPlacer.h"
#include "road/PresetManager.h"

namespace lf {

Template<DecorShop> DecorShopContent::Shop() {
    return Template<DecorShop>("DecorShop", [](GameObject* root) {
        // The look of the location the road is in when the shop is built.
        const int location = std::clamp(static_cast<int>(PresetManager::CurrentLocationType()), 1, 5);
        // The clamp above keeps the cast within 1 to 5: a location of 0 takes the look of 1, and 7
        // that of 5.
        const DecorShopModel model = BuildDecorShopModel(static_cast<RoadTheme>(location), root);
        auto* shop = root->AddComponent<DecorShop>();
        if (model.StopVolume) {
            // Toward the coming car by about its braking distance: it comes to rest at the shop.
            model.StopVolume->GetTransform().SetLocalPosition(model.StopCenter + glm::vec3(0.f, 0.f, BrakingRoom));
            auto* volume = model.StopVolume->AddComponent<BoxCollider>();
            volume->SetSize(model.StopSize);
            volume->SetTrigger(true);
            shop->shopCollider = volume;
        }
        // Slots keep the order of the model's keepers.
        for (const ShopKeeperSlotModel& keeper : model.Keepers) shop->charSlots.push_back({keeper.Kind, keeper.Slot});
        return shop;
    });
}

Template<RoadSegment> DecorShopContent::ShopSegment(int locationType, std::shared_ptr<Material> ground) {
    const Template<RoadSegment> road = RoadContent::Segment(locationType, 8, std::move(ground));
    // The road template is captured by value, as the factory can run after this function has
    // returned.
    return Template<RoadSegment>("Road" + std::to_string(locationType) + "_Shop", [road](GameObject* root) {
        // The plain road is built on this same root, so its RoadSegment serves as the component of
        // the shop's template too.
        RoadSegment* segment = road.GetFactory()(root);
        GameObject* placer = root->CreateChild("DecorShopPlacer");
        placer->GetTransform().SetLocalPosition({PlacerX, 0.f, RoadContent::SegmentLength * 0.5f});
        placer->AddComponent<DecorShopPlacer>();
        return segment;
    });
}

void DecorShopContent::Configure(LevelManager& levels) {
    levels._decorShops = {Shop()};
}

}  // namespace lf
