#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "garage/CarConfig.h"
#include "platform/core/Event.h"
#include "ui/ShopItemBase.h"

namespace lf {

class Button;
class Image;
class Label;
class PlayerCarConfig;
class Transform;

// One owned car on the garage's Cars page. Selecting it makes it the current car at once.
class CarSelectItem : public ShopItemBase {
public:
    Image* selectorBack = nullptr;
    Image* selectorUp = nullptr;
    // Where the item's own dressed model goes; without it the item shows only its picture.
    Transform* carRoot = nullptr;
    // The item's picture (the car's own when the UI atlas has one), tinted with its paint, and
    // its name.
    Image* carIcon = nullptr;
    Label* carName = nullptr;
    Button* button = nullptr;
    std::function<void(CarSelectItem*)> OnClick;

    // The selected look is the white back with the gold top.
    glm::vec4 notSelectBack{1.f, 1.f, 1.f, 1.f};
    glm::vec4 notSelectUp{1.f, 0.76862746f, 0.f, 1.f};
    glm::vec4 selectBack{0.654902f, 0.25882354f, 1.f, 1.f};
    glm::vec4 selectUp{0.74509805f, 0.56078434f, 1.f, 1.f};

    // The UI sprite that pictures a car: "UiCar_" followed by its name.
    static std::string IconName(PlayerCarType type);

    const CarConfig& CurrentConfig() const { return currentConfig; }
    PlayerCarConfig* CreatedCar() const { return createdCar; }
    bool IsSelected() const { return selected; }

    void SetDefaults(const CarConfig& cfg);
    void SelectItem(bool select) override;
    void UpdateCarColor();
    void OnRemove() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Tint();

    CarConfig currentConfig;
    PlayerCarConfig* createdCar = nullptr;
    bool selected = false;
    Subscription click;
};

}  // namespace lf
