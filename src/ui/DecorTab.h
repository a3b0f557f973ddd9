#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "platform/core/BaseBehaviour.h"
#include "platform/core/Event.h"

namespace lf {

class CarDecorItem;
class CarDecorPage;
class GameObject;
class HorizontalLayoutGroup;
class Label;
class PageSnapper;

// The garage decor pages of one decor type: page by page the type's parts, the owned ones
// selectable, the installed one selected; a pick installs the part on the current car.
class DecorTab : public BaseBehaviour {
public:
    static constexpr float PageWidth = 680.f;
    static constexpr float PageSpacing = 50.f;

    PageSnapper* _scrollSnap = nullptr;
    HorizontalLayoutGroup* _contentLayoutGroup = nullptr;  // optional: the snapper places the pages itself
    std::vector<CarDecorPage*> _pageItems;
    GameObject* healthRoot = nullptr;
    Label* totalHealthUp = nullptr;

    static bool IsUpgradesOn();

    void OpenFullPopup(CarDecorType type, bool recalculateHp);
    void CloseFullPopup();
    void CheckItemsForCurrentCar();
    virtual void OnSelectTab();
    void RecalculateHp();
    void RefreshContentSize();

    CarDecorType CurrentDecorType() const { return currentDecorType; }
    CarDecorItem* LastClicked() const { return lastClicked; }
    const std::vector<CarDecorItem*>& AllItems() const { return _allItems; }
    void OnItemClick(CarDecorItem* item);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GenerateItems();

    std::vector<CarDecorItem*> _allItems;
    CarDecorItem* lastClicked = nullptr;
    CarDecorType currentDecorType = CarDecorType::None;
    Subscription pageChanged;
};

}  // namespace lf
