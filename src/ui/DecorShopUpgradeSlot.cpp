#include "ui/DecorShopUpgradeSlot.h"

#include <string>

#include "core/PlayerManager.h"
#include "core/RemoteGameConfig.h"
#include "garage/UnlocksManager.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Label.h"
#include "ui/VideoWait.h"

namespace lf {

void DecorShopUpgradeSlot::SetData(const AvailableUpgradeDecor& data, bool videoDecor) {
    currentData = data;
    isVideoDecor = videoDecor;
    const int hp = RemoteGameConfig::Current().DecorLevelHP;
    if (decorCost) decorCost->SetText(std::to_string(data.cost));
    ShowPicture(data.val);
    if (currentDetailValue) currentDetailValue->SetText(std::to_string(data.currentLevel * hp));
    if (addToDetail) addToDetail->SetText("+" + std::to_string(hp));
}

void DecorShopUpgradeSlot::DisplayRootData(bool display) {
    if (upRoot) upRoot->SetActive(true);
    Display(display, VideoPlacement);
}

void DecorShopUpgradeSlot::Take() {
    taken = true;
    HideButtons();
    if (upRoot) upRoot->SetActive(false);
    if (UnlocksManager* unlocks = UnlocksManager::Instance()) unlocks->UpgradeDetail(currentData.type, currentData.val);
    if (currentDetailValue)
        currentDetailValue->SetText(std::to_string(RemoteGameConfig::Current().DecorLevelHP * (currentData.currentLevel + 1)));
}

void DecorShopUpgradeSlot::OnDecorUpgradeBuyClick() {
    Click();
    PlayerManager* player = PlayerManager::Instance();
    if (taken || !player || player->Coins() < currentData.cost) return;
    player->AddCoins(-currentData.cost, "decor_upgrade");
    Take();
}

void DecorShopUpgradeSlot::OnDecorVideoUpgradeUnlock() {
    Click();
    if (taken) return;
    Ref<DecorShopUpgradeSlot> self(this);
    PublisherSdk::Get().ShowRewardedVideo(VideoPlacement, [self](bool watched) {
        DecorShopUpgradeSlot* slot = self.Get();
        if (!slot) return;
        if (watched)
            slot->Take();
        else if (slot->buttonVideo)
            slot->buttonVideo->CheckPlacement(VideoPlacement);
    });
}

}  // namespace lf
