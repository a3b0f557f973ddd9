/*
 * Sells the next level of an owned part. SetData shows the current bonus and the gain,
 * DisplayRootData brings back the gain marker that an earlier Give hid, and Give raises the level
 * and shows the new total.
 */
#include "ui/DecorShopUpgradeSlot.h"

#include <string>

#include "core/RemoteGameConfig.h"
#include "garage/UnlocksManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"

namespace lf {

void DecorShopUpgradeSlot::SetData(const AvailableUpgradeDecor& data, bool videoDecor) {
    currentData = data;
    isVideoDecor = videoDecor;
    const int hp = RemoteGameConfig::Current().DecorLevelHP;
    if (decorCost) decorCost->SetText(std::to_string(data.cost));
    ShowPicture(data.val);
    // Each level is worth DecorLevelHP: at level 2 with 10 per level the labels read 20 and +10.
    if (currentDetailValue) currentDetailValue->SetText(std::to_string(data.currentLevel * hp));
    if (addToDetail) addToDetail->SetText("+" + std::to_string(hp));
}

void DecorShopUpgradeSlot::DisplayRootData(bool display) {
    if (upRoot) upRoot->SetActive(true);
    Display(display, VideoPlacement);
}

void DecorShopUpgradeSlot::Give() {
    if (upRoot) upRoot->SetActive(false);
    if (UnlocksManager* unlocks = UnlocksManager::Instance()) unlocks->UpgradeDetail(currentData.type, currentData.val);
    // currentData still holds the level from before the upgrade, hence the + 1: level 2 at 10 per
    // level now shows 30.
    if (currentDetailValue)
        currentDetailValue->SetText(std::to_string(RemoteGameConfig::Current().DecorLevelHP * (currentData.currentLevel + 1)));
}

void DecorShopUpgradeSlot::OnDecorUpgradeBuyClick() {
    PayAndTake(currentData.cost, "decor_upgrade");
}

void DecorShopUpgradeSlot::OnDecorVideoUpgradeUnlock() {
    TakeByVideo(VideoPlacement);
}

}  // namespace lf
