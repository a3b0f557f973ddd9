#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "platform/core/Event.h"
#include "platform/core/Template.h"
#include "ui/GUIPopup.h"
#include "ui/ShopPageConfig.h"

namespace lf {

class Button;
class GarageRoom;
class PlayerCarConfig;
class Transform;
struct CarConfig;

// The garage (popup CarsGarage): the current car turning on a stand in a 3D room, and the Cars,
// Paint and Upgrade tabs. Choices reach the unlock store at once; on closing, the road car is
// rebuilt only when another car was chosen.
class GaragePopup : public GUIPopup {
public:
    static constexpr float TurnSeconds = 5.f;
    static inline Event<ShopTabType> OnTabSelected;

    // Scene-set.
    std::vector<ShopPageConfig> _pageConfigs;
    Template<GarageRoom> garageUiLink;
    Transform* garageRoot = nullptr;
    Button* closeButton = nullptr;
    // Canvas parts of the screen behind that would cover the room (the menu's logo and buttons):
    // hidden while the garage is open, shown again as they were.
    std::vector<GameObject*> coveredWhileOpen;

    void Show(PopupArgsPtr args, bool immediately, std::function<void()> action) override;
    void Hide(bool immediately, std::function<void()> action) override;

    void SelectTab(ShopTabType type);
    void UpdateMainCar(const CarConfig* car);
    void GenerateCar();
    void GenerateTabs();
    void HideTabs();
    void OnPopupCloseClick();

    const ShopPageConfig* CurrentSelectedTab() const { return currentSelectedTab; }
    PlayerCarConfig* CarInst() const { return carInst; }
    GarageRoom* GarageInst() const { return garageInst; }
    // The stand the car turns on (the room's).
    Transform* CarRoot() const { return carRoot; }
    PlayerCarType EnteredCarType() const { return enteredCarType; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DestroyScene();

    // Kept between openings: the next opening plays the tab click when it leaves it.
    const ShopPageConfig* currentSelectedTab = nullptr;
    Transform* carRoot = nullptr;
    Transform* turning = nullptr;
    PlayerCarConfig* carInst = nullptr;
    GarageRoom* garageInst = nullptr;
    PlayerCarType enteredCarType = PlayerCarType::None;
    std::vector<Subscription> clicks;
    std::vector<GameObject*> hidden;
};

}  // namespace lf
