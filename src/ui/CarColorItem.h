/*
 * Declares a paint swatch that keeps its own copy of a colour and its index, and reports clicks
 * through a callback. SetDefaults fills it and SelectItem switches the back colour.
 */
#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "garage/CarColor.h"
#include "platform/core/Event.h"
#include "ui/ShopItemBase.h"

namespace lf {

class Button;
class GameObject;
class Image;
class Label;

// One paint swatch on the garage's Paint page.
class CarColorItem : public ShopItemBase {
public:
    Image* backImage = nullptr;
    Image* mainImage = nullptr;
    GameObject* costRoot = nullptr;
    Label* costText = nullptr;
    Button* button = nullptr;
    // May be left empty; a click then does nothing.
    std::function<void(CarColorItem*)> OnClick;

    glm::vec4 selectBack{1.f, 1.f, 1.f, 1.f};
    glm::vec4 notSelectBack{0.654902f, 0.25882354f, 1.f, 1.f};

    int CurrentIndex() const { return currentIndex; }
    const CarColor& CurrentCfg() const { return currentCfg; }
    bool IsSelected() const { return selected; }

    void SetDefaults(int index, const CarColor& cfg);
    void SelectItem(bool select) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    CarColor currentCfg;
    // The index as passed to SetDefaults, stored without a range check.
    int currentIndex = 0;
    bool selected = false;
    // Its handler captures this, so it is held only while the item is enabled.
    Subscription click;
};

}  // namespace lf
