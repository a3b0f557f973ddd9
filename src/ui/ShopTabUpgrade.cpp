/*
 * Switches between decor sub-pages and passes the garage's open, select and close calls on to
 * them. Opening fills each sub-page and then selects the wheels one; after that, header clicks
 * reach SelectTab with the type captured at subscription.
 */
#include "ui/ShopTabUpgrade.h"

#include "feedback/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/DecorTab.h"

namespace lf {

void ShopTabUpgrade::OnEnable() {
    clicks.clear();
    for (const UpgradePageConfig& page : pages) {
        if (!page.tabSelectBtn) continue;
        const CarDecorType type = page.type;
        clicks.push_back(page.tabSelectBtn->OnClick.Subscribe([this, type] { SelectTab(type); }));
    }
}

void ShopTabUpgrade::OnDisable() {
    clicks.clear();
}

void ShopTabUpgrade::ShowFullPopup() {
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].decortTab) pages[i].decortTab->OpenFullPopup(pages[i].type, i == 0);
    SelectTab(CarDecorType::Wheels);
}

void ShopTabUpgrade::SelectTab(CarDecorType type) {
    // The first entry of a type wins, and a type without an entry leaves the current tab
    // untouched.
    const UpgradePageConfig* next = nullptr;
    for (const UpgradePageConfig& page : pages)
        if (page.type == type) {
            next = &page;
            break;
        }
    if (!next) return;
    // The very first selection has no old tab, so it plays no click. The old tab goes off before
    // the new one goes on, so picking the open tab again leaves it visible.
    if (const UpgradePageConfig* old = currentSelectedTab) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
        if (old->selectedRoot) old->selectedRoot->SetActive(false);
        if (old->decortTab) old->decortTab->GetGameObject()->SetActive(false);
    }
    if (next->selectedRoot) next->selectedRoot->SetActive(true);
    if (next->decortTab) {
        next->decortTab->GetGameObject()->SetActive(true);
        next->decortTab->OnSelectTab();
    }
    // Points into pages, so that vector must not be resized or reassigned once a tab is selected.
    currentSelectedTab = next;
}

void ShopTabUpgrade::OnSelectTab() {
    for (const UpgradePageConfig& page : pages)
        if (page.decortTab) page.decortTab->CheckItemsForCurrentCar();
}

void ShopTabUpgrade::HideFullPopup() {
    for (const UpgradePageConfig& page : pages)
        if (page.decortTab) page.decortTab->CloseFullPopup();
}

}  // namespace lf
