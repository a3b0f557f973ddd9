#include "content/ui/BoosterShopLayout.h"

#include <string>

#include "content/ui/RewardSlotLayout.h"
#include "content/ui/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/BoosterShopSlot.h"
#include "ui/BoosterShopSlotRoot.h"
#include "ui/VideoWait.h"

namespace lf {

BoosterShopSlotRoot* BoosterShopLayout::Build(GameObject* parent, Button** close) {
    // The lower half: the booster car waits beside the player car above it.
    // Above the player's bars, so the health the boosters would restore stays in sight.
    RectTransform* rt = UiKit::Rect(parent, "BoosterShop", {0.5f, 0.f}, {0.f, 610.f}, {1040.f, 760.f});
    GameObject* go = rt->GetGameObject();
    auto* root = go->AddComponent<BoosterShopSlotRoot>();
    root->panelName = "BOOSTERS";
    UiKit::Panel(go, "Back", {0.5f, 0.5f}, {0.f, 0.f}, {1040.f, 760.f}, UiKit::PanelColor, "UiPanelOutlined", true);
    UiKit::Icon(go, "Emma", "UiEmma", {0.5f, 1.f}, {-390.f, -70.f}, {96.f, 96.f});
    UiKit::Text(go, "Title", {0.5f, 1.f}, {50.f, -70.f}, {720.f, 90.f}, "EMMA'S BOOSTERS", 64.f, UiKit::Accent);
    for (const RewardSlotLayout::Slot& s : RewardSlotLayout::Row(go, SlotCount, "Slot", 20.f, "TAKE")) {
        auto* slot = RewardSlotLayout::Attach<BoosterShopSlot>(s);
        slot->emptyRoot = s.emptyRoot;
        root->_boosterShopSlots.push_back(slot);
    }
    *close = RewardSlotLayout::ContinueButton(go, 80.f, {480.f, 120.f});
    root->continueRoot = (*close)->GetGameObject();
    go->SetActive(false);
    return root;
}

}  // namespace lf
