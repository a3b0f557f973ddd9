/*
 * Fills the decor shop panel and times its continue button. SetSlotsData starts the button's
 * timer, sets the height and the visible sections, then deals the available parts out to the
 * slots, where an offer that was dealt leaves the list so no two slots share it. Slots left
 * without an offer show their empty look. ShowContinue and HideContinue work on the same tween
 * target, so either one cancels a pop-up still pending.
 */
#include "ui/DecorShopSlotRoot.h"

#include "core/PlayerManager.h"
#include "core/RemoteGameConfig.h"
#include "garage/UnlocksManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "ui/DecorShopSlot.h"
#include "ui/DecorShopUpgradeSlot.h"

namespace lf {

bool DecorShopSlotRoot::IsUpgradesOn() {
    return RemoteGameConfig::Current().DecorUpgradeOn == 1;
}

// Returns -1 when there is no layout to read.
float DecorShopSlotRoot::MinHeight() const {
    return rootLayout ? rootLayout->MinHeight : -1.f;
}

void DecorShopSlotRoot::SetMinHeight(float height) {
    if (rootLayout) rootLayout->MinHeight = height;
    if (panelRect) panelRect->SetSize({panelRect->Size().x, height});
}

void DecorShopSlotRoot::SetSlotsData() {
    ShowContinue();
    const bool upgrades = IsUpgradesOn();
    SetMinHeight(upgrades ? UpgradesHeight : BuyOnlyHeight);
    if (newDecorRoot) newDecorRoot->SetActive(true);
    if (decorUpgradeRoot) decorUpgradeRoot->SetActive(upgrades);
    // Runs after the height and the roots are set, because with nothing to buy it overrides both:
    // the section is hidden and the height becomes NothingToBuyHeight.
    SetNewDecor();
    if (upgrades) SetUpgradeDecor();
}

void DecorShopSlotRoot::SetNewDecor() {
    const UnlocksManager* unlocks = UnlocksManager::Instance();
    std::vector<AvailableDecor> offers = unlocks ? unlocks->GetAllAvailableDecor() : std::vector<AvailableDecor>{};
    if (offers.empty()) {
        if (newDecorRoot) newDecorRoot->SetActive(false);
        SetMinHeight(NothingToBuyHeight);
        return;
    }
    const int videoSlots = RemoteGameConfig::Current().DecorVideoSlots;
    const int coins = PlayerManager::Instance() ? PlayerManager::Instance()->Coins() : 0;
    const int n = static_cast<int>(_decorShopSlots.size());
    for (int i = 0; i < n; ++i) {
        DecorShopSlot* slot = _decorShopSlots[static_cast<size_t>(i)];
        if (!slot) continue;
        if (offers.empty()) {
            slot->DisplayRootData(false);
            continue;
        }
        size_t pick = 0;
        bool video = false;
        if (i == 0) {
            // The first slot is what the player can buy now; failing that, anything, still for coins.
            pick = offers.size();
            // Takes the first affordable offer in list order, not the cheapest: with 300 coins and
            // costs 500, 200, 100 it picks the 200. If none fits, pick stays at offers.size(),
            // which marks the random fallback below.
            for (size_t k = 0; k < offers.size(); ++k)
                if (offers[k].cost <= coins) {
                    pick = k;
                    break;
                }
            if (pick == offers.size()) pick = static_cast<size_t>(Random::Range(0, static_cast<int>(offers.size())));
        } else {
            pick = static_cast<size_t>(Random::Range(0, static_cast<int>(offers.size())));
            // The last videoSlots slots ask for a video, and so does the slot that gets the last
            // remaining offer. With 3 slots, 1 video slot and 2 offers, slot 1 is before the video
            // range (1 < 2) but still becomes the video one, as slot 2 will be empty.
            video = i >= n - videoSlots || (offers.size() == 1 && videoSlots > 0);
        }
        slot->SetData(offers[pick], video);
        slot->DisplayRootData(true);
        offers.erase(offers.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

void DecorShopSlotRoot::SetUpgradeDecor() {
    const UnlocksManager* unlocks = UnlocksManager::Instance();
    std::vector<AvailableUpgradeDecor> offers =
        unlocks ? unlocks->GetAllAvailableUpgradeDecor() : std::vector<AvailableUpgradeDecor>{};
    const int videoSlots = RemoteGameConfig::Current().DecorUpgradeVideoSlots;
    const int n = static_cast<int>(_decorUpgrades.size());
    for (int i = 0; i < n; ++i) {
        DecorShopUpgradeSlot* slot = _decorUpgrades[static_cast<size_t>(i)];
        if (!slot) continue;
        if (offers.empty()) {
            slot->DisplayRootData(false);
            continue;
        }
        const bool last = offers.size() == 1;
        // Same rule as for new parts, with slot 0 kept for coins even when it holds the only
        // offer. Upgrades are dealt in list order, without a random pick.
        const bool video = i > 0 && (i >= n - videoSlots || (last && videoSlots > 0));
        slot->SetData(offers.front(), video);
        slot->DisplayRootData(true);
        offers.erase(offers.begin());
    }
}

void DecorShopSlotRoot::ShowContinue() {
    if (!continueRoot) return;
    TweenService& tweens = TweenService::Get();
    // Scaled to zero before it is activated, so the button stays unseen until the pop. Clearing
    // older tweens keeps an earlier call from popping it too soon.
    continueRoot->GetTransform().SetLocalScale(glm::vec3(0.f));
    continueRoot->SetActive(true);
    tweens.KillTweensOf(continueRoot);
    Ref<GameObject> self(GetGameObject());
    Ref<GameObject> button(continueRoot);
    // This wait comes on top of ContinueDelay: a NoThxDelay of 2 gives 1 second, so the pop starts
    // 2.5 seconds after the call.
    const float popDelay = RemoteGameConfig::Current().NoThxDelay * 0.5f;
    // Real time: the cars brake in slow motion as the shop opens.
    tweens
        .DelayedCall(
            ContinueDelay,
            [self, button, popDelay] {
                if (self) self->SetActive(true);
                if (!button) return;
                TweenService::Get()
                    .Scale(button.Get(), 1.f, 0.3f)
                    .SetEase(Ease::OutBack)
                    .SetDelay(popDelay)
                    .SetUpdate(true);
            },
            true)
        .SetTarget(continueRoot);
}

void DecorShopSlotRoot::HideContinue() {
    if (!continueRoot) return;
    // The delayed call has the button as its target, so this stops it too; left running, it would
    // activate the panel again after the shop was left.
    TweenService::Get().KillTweensOf(continueRoot);
    continueRoot->SetActive(false);
}

}  // namespace lf
