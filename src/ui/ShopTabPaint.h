#pragma once
#include <vector>

#include "platform/core/Event.h"
#include "ui/ShopTabBase.h"

namespace lf {

class Button;
class CarColorItem;
class GameObject;
class Label;

// The garage's Paint page: a tap previews a paint on the current car, the paint button buys it.
// Leaving the page without buying puts the car's own paint back.
class ShopTabPaint : public ShopTabBase {
public:
    static constexpr const char* PaintSound = "KZpaint";

    std::vector<CarColorItem*> _allItems;
    GameObject* paintBtnRoot = nullptr;
    Button* paintButton = nullptr;
    Label* paintCost = nullptr;

    static int PaintCost();

    void ShowFullPopup() override;
    void HideFullPopup() override;
    void OnSelectTab() override;
    void OnUnSelectTab() override;

    bool IsCurrentColor() const;
    void SelectPair();
    void OnPaintClick();
    void OnItemClick(CarColorItem* item);

    int CurrentSelectedColorIndex() const { return currentSelectedColorIndex; }
    CarColorItem* LastClicked() const { return lastClicked; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetDefaultSelected();
    void UpdateCost();

    CarColorItem* lastClicked = nullptr;
    int currentSelectedColorIndex = 0;
    Subscription paintClick;
};

}  // namespace lf
