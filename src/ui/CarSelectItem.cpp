/*
 * Shows one car as a model, a numbered name and a tinted icon. SetDefaults stores the config that
 * the other methods read, so it comes first. SelectItem also changes the current car, while
 * UpdateCarColor repaints model and icon after a paint change. The item owns the model it creates
 * and destroys it on refill or removal.
 */
#include "ui/CarSelectItem.h"

#include <string>

#include "feedback/AtlasManager.h"
#include "garage/PlayerCarConfig.h"
#include "garage/UnlocksManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace lf {

void CarSelectItem::OnEnable() {
    if (button) click = button->OnClick.Subscribe([this] {
        if (OnClick) OnClick(this);
    });
}

void CarSelectItem::OnDisable() {
    click.Reset();
}

std::string CarSelectItem::IconName(PlayerCarType type) {
    return "UiCar_" + EnumText(type);
}

void CarSelectItem::SetDefaults(const CarConfig& cfg) {
    currentConfig = cfg;
    // Calling SetDefaults again would otherwise leave the previous model under carRoot.
    if (createdCar) GameObject::Destroy(createdCar->GetGameObject());
    createdCar = nullptr;
    if (carRoot && cfg.uiCar) {
        createdCar = cfg.uiCar.Instantiate(carRoot);
        if (createdCar) {
            createdCar->GetTransform().SetLocalPosition(glm::vec3(0.f));
            // The quaternion takes w first, so this is the identity rotation.
            createdCar->GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
            createdCar->SetCurrentType(cfg.type);
        }
    }
    if (carName) {
        // Named by its place in the catalogue, as the player meets the cars.
        int number = 1;
        if (const UnlocksManager* unlocks = UnlocksManager::Instance()) {
            const auto& cars = unlocks->PlayerCars();
            // The position counts from one: the car at index 2 becomes "CAR 3". Without a manager
            // or a match the number stays 1.
            for (size_t i = 0; i < cars.size(); ++i)
                if (cars[i].type == cfg.type) number = static_cast<int>(i) + 1;
        }
        carName->SetText("CAR " + std::to_string(number));
    }
    if (const AtlasManager* atlas = AtlasManager::Instance(); atlas && carIcon) {
        // With no sprite of its own in the atlas, the car keeps the picture already on the icon.
        if (const Sprite* own = atlas->GetUISprite(IconName(cfg.type))) carIcon->SetSprite(own);
    }
    Tint();
}

void CarSelectItem::SelectItem(bool select) {
    selected = select;
    if (selectorBack) selectorBack->Color = select ? notSelectBack : selectBack;
    if (selectorUp) selectorUp->Color = select ? notSelectUp : selectUp;
    // Deselecting changes only the look; the current car is replaced when another item is
    // selected.
    if (!select) return;
    if (UnlocksManager* unlocks = UnlocksManager::Instance()) unlocks->SetCurrentCar(currentConfig.type);
}

void CarSelectItem::UpdateCarColor() {
    if (createdCar) createdCar->UpdateColorShopUI();
    Tint();
}

void CarSelectItem::Tint() {
    const UnlocksManager* unlocks = UnlocksManager::Instance();
    if (!carIcon || !unlocks) return;
    const int index = unlocks->GetColorIndexForCar(currentConfig.type);
    const auto& colors = unlocks->CarColors();
    // An index outside the colour list leaves the icon's tint as it was.
    if (index >= 0 && index < static_cast<int>(colors.size())) carIcon->Color = colors[static_cast<size_t>(index)].uiColor;
}

void CarSelectItem::OnRemove() {
    ShopItemBase::OnRemove();
    if (createdCar) GameObject::Destroy(createdCar->GetGameObject());
    createdCar = nullptr;
}

}  // namespace lf
