/*
 * Runs the paint page as a preview followed by a purchase. A tap stores the colour index, previews
 * it through the unlocks manager and lets SelectPair show or hide the paint button by comparing it
 * with the car's own paint. Paying writes the colour to the current car, after which the same
 * comparison hides the button.
 */
#include "ui/ShopTabPaint.h"

#include <string>

#include "core/PlayerManager.h"
#include "core/RemoteGameConfig.h"
#include "feedback/SoundManager.h"
#include "garage/UnlocksManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/CarColorItem.h"

namespace lf {

int ShopTabPaint::PaintCost() {
    return RemoteGameConfig::Current().paintCost;
}

void ShopTabPaint::OnEnable() {
    if (paintButton) paintClick = paintButton->OnClick.Subscribe([this] { OnPaintClick(); });
}

void ShopTabPaint::OnDisable() {
    paintClick.Reset();
}

void ShopTabPaint::ShowFullPopup() {
    if (paintCost) paintCost->SetText(std::to_string(PaintCost()));
    lastClicked = nullptr;
    const UnlocksManager* unlocks = UnlocksManager::Instance();
    if (!unlocks) return;
    const auto& colors = unlocks->CarColors();
    const int own = unlocks->GetColorIndexForCurrentCar();
    for (size_t i = 0; i < _allItems.size(); ++i) {
        CarColorItem* item = _allItems[i];
        if (!item) continue;
        // The page expects a paint per item; spare items stay hidden.
        const bool shown = i < colors.size();
        item->GetGameObject()->SetActive(shown);
        if (!shown) continue;
        item->SetDefaults(static_cast<int>(i), colors[i]);
        item->OnClick = [this](CarColorItem* clicked) { OnItemClick(clicked); };
        const bool isOwn = static_cast<int>(i) == own;
        item->SelectItem(isOwn);
        // Stays null when the car's own index matches no shown item, and the first tap then has
        // nothing to deselect.
        if (isOwn) lastClicked = item;
    }
    SetDefaultSelected();
}

void ShopTabPaint::SetDefaultSelected() {
    const UnlocksManager* unlocks = UnlocksManager::Instance();
    const int own = unlocks ? unlocks->GetColorIndexForCurrentCar() : 0;
    // An index outside the list, such as -1, or 8 with 8 colours, leaves the previous choice in
    // place.
    if (unlocks && own >= 0 && own < static_cast<int>(unlocks->CarColors().size())) currentSelectedColorIndex = own;
    if (paintBtnRoot) {
        // A scale tween left from the last visit would go on resizing the button, so it is
        // cancelled before the scale is zeroed. From zero, the next SelectPair can grow the button
        // out of nothing.
        TweenService::Get().KillTweensOf(paintBtnRoot);
        paintBtnRoot->GetTransform().SetLocalScale(glm::vec3(0.f));
        paintBtnRoot->SetActive(false);
    }
}

void ShopTabPaint::OnItemClick(CarColorItem* item) {
    if (!item) return;
    if (item != lastClicked) {
        if (lastClicked) lastClicked->SelectItem(false);
        item->SelectItem(true);
        lastClicked = item;
    }
    // Runs for a repeated tap too: only the highlight change is skipped, while the preview and the
    // button are brought up to date again.
    currentSelectedColorIndex = item->CurrentIndex();
    if (UnlocksManager* unlocks = UnlocksManager::Instance()) unlocks->FakeUpdate(currentSelectedColorIndex);
    SelectPair();
}

bool ShopTabPaint::IsCurrentColor() const {
    const UnlocksManager* unlocks = UnlocksManager::Instance();
    int own = unlocks ? unlocks->GetColorIndexForCurrentCar() : 0;
    // A car without a valid stored paint counts as wearing colour 0, so picking index 0 offers
    // nothing to buy.
    if (!unlocks || own < 0 || own >= static_cast<int>(unlocks->CarColors().size())) own = 0;
    return own == currentSelectedColorIndex;
}

void ShopTabPaint::SelectPair() {
    if (!paintBtnRoot) return;
    TweenService& tweens = TweenService::Get();
    // Quick taps between the own paint and another would otherwise leave a shrinking and a growing
    // tween fighting over the scale, and the end of the shrink would deactivate a button that
    // should stay.
    tweens.KillTweensOf(paintBtnRoot);
    if (IsCurrentColor()) {
        Ref<GameObject> root(paintBtnRoot);
        tweens.Scale(paintBtnRoot, 0.f, 0.3f).SetEase(Ease::InBack).SetUpdate(true).OnComplete([root] {
            if (root) root->SetActive(false);
        });
    } else {
        // The shrink leaves the root inactive, so it is switched on before it grows.
        paintBtnRoot->SetActive(true);
        tweens.Scale(paintBtnRoot, 1.f, 0.3f).SetEase(Ease::OutBack).SetUpdate(true);
    }
}

void ShopTabPaint::UpdateCost() {
    for (CarColorItem* item : _allItems)
        if (item) item->SelectItem(item == lastClicked);
}

void ShopTabPaint::OnPaintClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    PlayerManager* player = PlayerManager::Instance();
    UnlocksManager* unlocks = UnlocksManager::Instance();
    // The car's own paint, or too few coins: nothing happens (and nothing is said).
    if (IsCurrentColor() || !player || !unlocks || player->Coins() < PaintCost()) return;
    // Coins equal to the price are enough: 200 coins at a cost of 200 leave 0.
    player->AddCoins(-PaintCost(), "paint");
    unlocks->UpdateCarColor(unlocks->CurrentCar(), currentSelectedColorIndex);
    // Must follow UpdateCarColor: the chosen index now equals the car's own, so the button shrinks
    // away and a further press is refused by IsCurrentColor.
    SelectPair();
    UpdateCost();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(PaintSound, false);
}

void ShopTabPaint::OnSelectTab() {
    if (UnlocksManager* unlocks = UnlocksManager::Instance()) unlocks->FakeUpdate(currentSelectedColorIndex);
}

void ShopTabPaint::OnUnSelectTab() {
    // Only the preview is reset. currentSelectedColorIndex is kept, so coming back to the tab
    // shows the chosen paint again.
    if (UnlocksManager* unlocks = UnlocksManager::Instance()) unlocks->FakeUpdate(unlocks->GetColorIndexForCurrentCar());
}

void ShopTabPaint::HideFullPopup() {
    for (auto it = _allItems.rbegin(); it != _allItems.rend(); ++it)
        if (*it) (*it)->OnRemove();
}

}  // namespace lf
