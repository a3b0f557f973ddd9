/*
 * Shows one decor part and its state for the player. SetDefaults has to run before SelectItem and
 * UpdateSelected, since both depend on the owned flag, type and mesh it stores. Selecting changes
 * the look and clears the new marker; installing the part is the separate step UpdateSelected.
 */
#include "ui/CarDecorItem.h"

#include <string>

#include "core/RemoteGameConfig.h"
#include "feedback/AtlasManager.h"
#include "garage/UnlocksManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace lf {

bool CarDecorItem::IsUpgradesOn() {
    return RemoteGameConfig::Current().DecorUpgradeOn == 1;
}

void CarDecorItem::OnEnable() {
    if (button) click = button->OnClick.Subscribe([this] {
        if (OnClick) OnClick(this);
    });
}

void CarDecorItem::OnDisable() {
    click.Reset();
}

void CarDecorItem::SetDefaults(CarDecorType type, const std::shared_ptr<Mesh>& mesh, bool isUnlocked) {
    const UnlocksManager* unlocks = UnlocksManager::Instance();
    // The mesh name is the key for the new marker, the upgrade level and the sprite; no mesh gives
    // an empty name.
    const std::string name = mesh ? mesh->Name() : std::string();
    unlocked = isUnlocked;
    isNew = false;
    bool showHealth = false;
    if (unlocked && unlocks) {
        isNew = unlocks->IsNewDecor(type, name);
        if (IsUpgradesOn()) {
            const int level = unlocks->GetUpgradeLevelForDecor(name);
            showHealth = level > 0;
            // The bonus is level times health per level: level 3 at 5 per level reads "+15". At
            // level 0 the whole block stays hidden.
            if (currentUpgrade) currentUpgrade->SetText("+" + std::to_string(level * RemoteGameConfig::Current().DecorLevelHP));
        }
    }
    if (healthRoot) healthRoot->SetActive(showHealth);
    if (notice) notice->SetActive(isNew);
    currentType = type;
    currentMesh = mesh;
    if (iconImage) {
        iconImage->GetGameObject()->SetActive(unlocked);
        const AtlasManager* atlas = AtlasManager::Instance();
        if (unlocked && atlas) iconImage->SetSprite(atlas->GetUpgradeSprite(name));
    }
}

void CarDecorItem::SelectItem(bool select) {
    selected = select;
    // The names read the other way round: the notSelect colours are worn by the selected item.
    if (selectorBack) selectorBack->Color = select ? notSelectBack : selectBack;
    if (selectorUp) selectorUp->Color = !unlocked ? notOpenedColor : (select ? notSelectUp : selectUp);
    // The first selection of a new part uses up its marker, here and in the unlocks manager, so
    // later selections skip this.
    if (!select || !isNew) return;
    isNew = false;
    if (notice) notice->SetActive(false);
    if (UnlocksManager* unlocks = UnlocksManager::Instance(); unlocks && currentMesh)
        unlocks->RemoveNewDecor(currentType, currentMesh->Name());
}

void CarDecorItem::UpdateSelected() {
    // A part that is not owned can be selected for its look but is not installed.
    if (!unlocked) return;
    if (UnlocksManager* unlocks = UnlocksManager::Instance()) unlocks->UpdateCurrentCarDecorPart(currentType, currentMesh);
}

}  // namespace lf
