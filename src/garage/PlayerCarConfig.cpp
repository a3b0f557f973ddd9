/*
 * Puts paint and decor meshes on a car model from what the unlock store holds. While enabled it
 * listens to the store's colour and part events, and the handlers drop events for a car other than
 * the one shown. Setting a new type pulls the full state once; later events change only the paint
 * or one slot. Without a store the model stays as it is.
 */
#include "garage/PlayerCarConfig.h"

#include "garage/UnlocksManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace lf {

void PlayerCarConfig::OnEnable() {
    // Events sent while disabled are not replayed here; SetDefaults or UpdateColorShopUI pulls the
    // stored state.
    colorSubscription = UnlocksManager::OnCarColorUpdated.Subscribe(
        [this](PlayerCarType car, int index) { OnCarColorUpdated(car, index); });
    partSubscription = UnlocksManager::OnChangeDecorPart.Subscribe(
        [this](PlayerCarType car, CarDecorType type, std::shared_ptr<Mesh> mesh) { OnChangeDecorPart(car, type, mesh); });
}

void PlayerCarConfig::OnDisable() {
    colorSubscription.Reset();
    partSubscription.Reset();
}

void PlayerCarConfig::SetCurrentType(PlayerCarType type) {
    if (type == currentType) return;
    // Set before SetDefaults, since OnCarColorUpdated compares its car with currentType.
    currentType = type;
    SetDefaults();
}

void PlayerCarConfig::SetDefaults() {
    if (const UnlocksManager* unlocks = UnlocksManager::Instance())
        OnCarColorUpdated(currentType, unlocks->GetColorIndexForCar(currentType));
    UpdateDecor();
}

void PlayerCarConfig::UpdateColorShopUI() {
    // Skips the paint while no type is set, since the store logs a car it has no colour for.
    if (currentType != PlayerCarType::None) {
        if (const UnlocksManager* unlocks = UnlocksManager::Instance())
            OnCarColorUpdated(currentType, unlocks->GetColorIndexForCar(currentType));
    }
    UpdateDecor();
}

void PlayerCarConfig::OnCarColorUpdated(PlayerCarType car, int colorIndex) {
    const UnlocksManager* unlocks = UnlocksManager::Instance();
    if (car != currentType || !unlocks) return;
    const std::shared_ptr<Material> paint = unlocks->GetCarColorByIndex(colorIndex);
    const std::shared_ptr<Material> templateMat = unlocks->CarPaintMat();
    if (!paint || !templateMat) return;
    // By name: every paint is a copy of the template and keeps its name.
    for (MeshRenderer* r : paintRenderers) {
        if (!r) continue;
        // Works on a copy of the list and hands it back only if a material was swapped, so
        // renderers without car paint are not touched.
        std::vector<std::shared_ptr<Material>> mats = r->Materials();
        bool changed = false;
        for (auto& m : mats) {
            if (m && m->Name() == templateMat->Name()) {
                m = paint;
                changed = true;
            }
        }
        if (changed) r->SetMaterials(std::move(mats));
    }
}

void PlayerCarConfig::ShowPart(const CarDecorSetup& slot, const std::shared_ptr<Mesh>& mesh) {
    // A mesh without vertices puts the anchors at local zero.
    const glm::vec3 first = mesh->Positions().empty() ? glm::vec3(0.f) : mesh->Positions().front();
    for (size_t j = 0; j < slot.meshFilters.size(); ++j) {
        if (MeshFilter* holder = slot.meshFilters[j]) holder->SetMesh(mesh);
        if (j < slot.setObjects.size() && slot.setObjects[j]) slot.setObjects[j]->SetLocalPosition(first);
    }
}

void PlayerCarConfig::UpdateDecor() {
    const UnlocksManager* unlocks = UnlocksManager::Instance();
    if (!unlocks) return;
    for (const CarDecorSetup& slot : _decorSetup) {
        // A part the store can't find (it logs the miss) leaves the slot as it is.
        if (std::shared_ptr<Mesh> mesh = unlocks->GetDecorMeshForCar(currentType, slot.type)) ShowPart(slot, mesh);
    }
}

void PlayerCarConfig::OnChangeDecorPart(PlayerCarType car, CarDecorType type, const std::shared_ptr<Mesh>& mesh) {
    if (car != currentType || !mesh) return;
    for (const CarDecorSetup& slot : _decorSetup) {
        // Only the first slot of the type is dressed here, while UpdateDecor goes through all
        // slots.
        if (slot.type != type) continue;
        ShowPart(slot, mesh);
        return;
    }
}

}  // namespace lf
