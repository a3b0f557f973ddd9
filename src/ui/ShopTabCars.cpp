/*
 * Pairs the page's items by index with the player's cars and keeps the highlighted item in
 * lastClicked. A click moves the highlight, hands the car's config to the garage popup and then
 * refreshes the decor health bonus. Closing releases the items in reverse order.
 */
#include "ui/ShopTabCars.h"

#include <algorithm>
#include <string>

#include "core/RemoteGameConfig.h"
#include "garage/UnlocksManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "ui/CarSelectItem.h"
#include "ui/GaragePopup.h"

namespace lf {

void ShopTabCars::ShowFullPopup() {
    // Cleared first so that no highlight survives from an earlier opening; it stays null when no
    // listed item is the current car.
    lastClicked = nullptr;
    const UnlocksManager* unlocks = UnlocksManager::Instance();
    if (!unlocks) return;
    const auto& cars = unlocks->PlayerCars();
    const auto& owned = unlocks->UnlockedCars();
    const PlayerCarType current = unlocks->CurrentCar();
    // With 5 items and 3 cars, items 3 and 4 have no car and are hidden.
    for (size_t i = 0; i < _allItems.size(); ++i) {
        CarSelectItem* item = _allItems[i];
        if (!item) continue;
        // Locked cars are not listed.
        const bool listed = i < cars.size() && std::find(owned.begin(), owned.end(), cars[i].type) != owned.end();
        item->GetGameObject()->SetActive(listed);
        if (!listed) continue;
        item->SetDefaults(cars[i]);
        item->OnClick = [this](CarSelectItem* clicked) { OnItemClick(clicked); };
        if (cars[i].type == current) {
            lastClicked = item;
            item->SelectItem(true);
        } else {
            item->SelectItem(false);
        }
    }
    RecalculateHp();
}

void ShopTabCars::OnItemClick(CarSelectItem* item) {
    if (!item || item == lastClicked) return;
    if (lastClicked) lastClicked->SelectItem(false);
    item->SelectItem(true);
    lastClicked = item;
    if (mainPopupLink) mainPopupLink->UpdateMainCar(&item->CurrentConfig());
    // Comes after UpdateMainCar because the bonus is computed for the unlocks manager's current
    // car.
    RecalculateHp();
}

void ShopTabCars::OnSelectTab() {
    for (CarSelectItem* item : _allItems)
        if (item && item->GetGameObject()->ActiveSelf()) item->UpdateCarColor();
}

void ShopTabCars::HideFullPopup() {
    for (auto it = _allItems.rbegin(); it != _allItems.rend(); ++it)
        if (*it) (*it)->OnRemove();
}

// The bonus shows only when the remote switch is exactly 1 and the value is above zero; 15 reads
// "+15". Without an unlocks manager it counts as 0, which hides the root.
void ShopTabCars::RecalculateHp() {
    const RemoteGameConfig& config = RemoteGameConfig::Current();
    if (config.DecorUpgradeOn != 1) {
        if (healthRoot) healthRoot->SetActive(false);
        return;
    }
    const UnlocksManager* unlocks = UnlocksManager::Instance();
    const int bonus = unlocks ? unlocks->CurrentCarDecorHealthBonus(config.DecorLevelHP) : 0;
    if (healthRoot) healthRoot->SetActive(bonus > 0);
    if (totalHealthUp) totalHealthUp->SetText("+" + std::to_string(bonus));
}

}  // namespace lf
