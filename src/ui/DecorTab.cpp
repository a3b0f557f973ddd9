/*
 * Fills a given set of page views with the parts configured for one decor type and tracks the
 * selected item. Opening stores the type, lays out the pages and then binds the items. Owned items
 * get a callback that brings a click back to this tab, which moves the selection and refreshes the
 * health bonus label. The filling, clicking and re-checking code share the list of bound items and
 * the last selected one, while unlock data is fetched again on each use.
 */
#include "ui/DecorTab.h"

#include <algorithm>
#include <string>

#include "core/RemoteGameConfig.h"
#include "garage/UnlocksManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageSnapper.h"
#include "platform/ui/RectTransform.h"
#include "ui/CarDecorItem.h"
#include "ui/CarDecorPage.h"

namespace lf {

namespace {

// The part installed on the current car in a slot of that type, or empty.
std::string InstalledPart(const UnlocksManager& unlocks, CarDecorType type) {
    const PlayerCarType car = unlocks.CurrentCar();
    for (const PlayerCarWithDecor& record : unlocks.PlayerCarsDecor()) {
        if (record.type != car) continue;
        // The first record of the current car decides: if it has no slot of this type the result
        // is empty, and later records are not looked at.
        for (const DecorTypeAndValue& slot : record.decor)
            if (slot.type == type) return slot.val;
        return {};
    }
    return {};
}

}  // namespace

bool DecorTab::IsUpgradesOn() {
    return RemoteGameConfig::Current().DecorUpgradeOn == 1;
}

void DecorTab::OnEnable() {
    // Heard and left alone: the pages need nothing when the player swipes.
    if (_scrollSnap) pageChanged = _scrollSnap->OnPageChanged.Subscribe([](int) {});
}

void DecorTab::OnDisable() {
    pageChanged.Reset();
}

void DecorTab::OpenFullPopup(CarDecorType type, bool recalculateHp) {
    currentDecorType = type;
    RefreshContentSize();
    if (_scrollSnap) _scrollSnap->GoToPage(0, true);
    // Cleared before the refill, which sets it again only when it meets the installed part among
    // the owned ones; otherwise a selection from the previous type would linger.
    lastClicked = nullptr;
    GenerateItems();
    if (recalculateHp) RecalculateHp();
}

void DecorTab::RefreshContentSize() {
    if (!_scrollSnap) return;
    const auto* rect = _scrollSnap->GetComponent<RectTransform>();
    const float w = rect ? rect->Size().x : PageWidth;
    if (_contentLayoutGroup) {
        _contentLayoutGroup->Spacing = PageSpacing;
        // Half the width left beside one page, cut to a whole number: a width of 1081 gives (1081
        // - 680) / 2 = 200.5, so 200 on both sides. Without a rect the width equals PageWidth and
        // the padding is 0.
        const float pad = static_cast<float>(static_cast<int>((w - PageWidth) / 2.f));
        _contentLayoutGroup->Pad.Left = pad;
        _contentLayoutGroup->Pad.Right = pad;
    }
    _scrollSnap->LayoutPages();
}

void DecorTab::OnSelectTab() {
    RefreshContentSize();
}

void DecorTab::GenerateItems() {
    _allItems.clear();
    const UnlocksManager* unlocks = UnlocksManager::Instance();
    if (!unlocks || _pageItems.empty()) return;
    const std::vector<DecorPage>* pages = unlocks->CarDecorData().GetDecorPagesForType(currentDecorType);
    if (!pages) return;
    const auto& unlockedMap = unlocks->UnlockedCarDecor();
    const auto found = unlockedMap.find(currentDecorType);
    const std::vector<std::string>* owned = found != unlockedMap.end() ? &found->second : nullptr;
    const std::string installed = InstalledPart(*unlocks, currentDecorType);
    // Pages and views pair up by index and the shorter list ends the loop: 3 configured pages over
    // 2 views fill 2.
    for (size_t p = 0; p < pages->size() && p < _pageItems.size(); ++p) {
        CarDecorPage* view = _pageItems[p];
        if (!view) continue;
        const auto& meshes = (*pages)[p].meshes;
        for (size_t j = 0; j < view->items.size() && j < meshes.size(); ++j) {
            CarDecorItem* item = view->items[j];
            if (!item) continue;
            _allItems.push_back(item);
            if (!owned) continue;
            const std::shared_ptr<Mesh>& m = meshes[j];
            // A null mesh counts as not owned, so the name lookup further down is reached only
            // with a mesh.
            const bool isOwned = m && std::find(owned->begin(), owned->end(), m->Name()) != owned->end();
            item->SetDefaults(currentDecorType, m, isOwned);
            item->GetGameObject()->SetActive(true);
            item->SelectItem(false);
            if (!isOwned) {
                // The views are reused between types, so a callback from an earlier fill has to
                // go.
                item->OnClick = nullptr;
                continue;
            }
            if (m->Name() == installed) {
                lastClicked = item;
                item->SelectItem(true);
            }
            item->OnClick = [this](CarDecorItem* clicked) { OnItemClick(clicked); };
        }
    }
}

void DecorTab::OnItemClick(CarDecorItem* item) {
    // A click on the item already selected stops here and does not apply the part again.
    if (!item || !item->IsUnlocked() || item == lastClicked) return;
    if (lastClicked) lastClicked->SelectItem(false);
    item->SelectItem(true);
    lastClicked = item;
    item->UpdateSelected();
    // The bonus is read back from UnlocksManager, so this has to follow the applying of the pick.
    RecalculateHp();
}

void DecorTab::CheckItemsForCurrentCar() {
    const UnlocksManager* unlocks = UnlocksManager::Instance();
    if (!unlocks) return;
    const std::string installed = InstalledPart(*unlocks, currentDecorType);
    if (installed.empty()) return;
    for (CarDecorItem* item : _allItems) {
        if (!item) continue;
        const bool match = item->CurrentMesh() && item->CurrentMesh()->Name() == installed;
        item->SelectItem(match);
        if (match) lastClicked = item;
    }
}

void DecorTab::CloseFullPopup() {
    // Each item gets its OnRemove call before it leaves the list; null entries are just dropped.
    while (!_allItems.empty()) {
        if (CarDecorItem* item = _allItems.back()) item->OnRemove();
        _allItems.pop_back();
    }
}

void DecorTab::RecalculateHp() {
    if (!IsUpgradesOn()) {
        if (healthRoot) healthRoot->SetActive(false);
        return;
    }
    const RemoteGameConfig& config = RemoteGameConfig::Current();
    const UnlocksManager* unlocks = UnlocksManager::Instance();
    // Without an UnlocksManager the bonus is 0, which hides the root; a bonus of 15 shows as
    // "+15".
    const int bonus = unlocks ? unlocks->CurrentCarDecorHealthBonus(config.DecorLevelHP) : 0;
    if (healthRoot) healthRoot->SetActive(bonus > 0);
    if (totalHealthUp) totalHealthUp->SetText("+" + std::to_string(bonus));
}

}  // namespace lf
