/*
 * Fills a shop's slots with characters: the slot's type picks a driver template, and the character
 * built from it is reset to the slot's origin, configured, painted and kept for the animation
 * pass.
 */
#include "road/DecorShop.h"

#include "crews/CarDriverBase.h"
#include "crews/CarDriverConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "road/PresetManager.h"
#include "vehicles/CarManager.h"

namespace lf {

// Appends to _generatedChars without clearing it, so call it once per shop.
void DecorShop::OnShopCreated() {
    const CarManager* cars = CarManager::Instance();
    const PresetManager* presets = PresetManager::Instance();
    for (const DecorShopCharSlot& slot : charSlots) {
        if (!cars || !slot.carSlot) continue;
        const Template<CarDriverBase> link = cars->GetDriverLinkByType(slot.type);
        if (!link) continue;
        CarDriverBase* character = link.Instantiate(slot.carSlot);
        if (!character) continue;
        Transform& t = character->GetTransform();
        t.SetLocalPosition(glm::vec3(0.f));
        t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        t.SetLocalScale(glm::vec3(1.f));
        CarDriverConfig config;
        config.driverType = slot.type;
        // Set before UpdateCharAnimations runs, as that reads the type back from
        // CurrentDriverConfig.
        character->SetDriverConfig(config);
        if (presets) character->UpdateCharMat(presets->GetRandomBotCharColor());
        _generatedChars.push_back(character);
    }
    UpdateCharAnimations();
}

void DecorShop::UpdateCharAnimations() {
    for (CarDriverBase* character : _generatedChars)
        if (character) character->SetDriveType(character->CurrentDriverConfig.driverType);
}

}  // namespace lf
