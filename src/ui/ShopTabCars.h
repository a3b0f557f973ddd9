#pragma once
#include <vector>

#include "ui/ShopTabBase.h"

namespace lf {

class CarSelectItem;
class GameObject;
class Label;

// The garage's Cars page: the owned cars, the current one selected; picking another shows it on
// the stand and makes it the current car.
class ShopTabCars : public ShopTabBase {
public:
    std::vector<CarSelectItem*> _allItems;
    GameObject* healthRoot = nullptr;
    Label* totalHealthUp = nullptr;

    void ShowFullPopup() override;
    void HideFullPopup() override;
    void OnSelectTab() override;
    void RecalculateHp();

    CarSelectItem* LastClicked() const { return lastClicked; }
    void OnItemClick(CarSelectItem* item);

private:
    CarSelectItem* lastClicked = nullptr;
};

}  // namespace lf
