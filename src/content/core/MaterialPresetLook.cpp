/*
 * Applies the look of a location to the renderer: camera background, fog, ground and dust colours,
 * and enemy paints. The setters change shared materials in place, so whatever uses them follows
 * the new colours, whereas each enemy paint is a clone with colours of its own. The constructor
 * installs the object as the current look and the destructor removes it.
 */
#include "content/core/MaterialPresetLook.h"

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderWorld.h"

namespace lf {

MaterialPresetLook::MaterialPresetLook()
    : botMat(Material::Toon("BotPaint", glm::vec4(1.f))),
      botCharMat(Material::Toon("BotCharPaint", glm::vec4(1.f))),
      sandMat(Material::Toon("Ground", glm::vec4(1.f))),
      fxDustMat(std::make_shared<Material>("Dust")) {
    // Installed last, once the materials exist, so a call through the look finds them ready.
    PresetManagerLook::Install(this);
}

MaterialPresetLook::~MaterialPresetLook() { PresetManagerLook::Uninstall(this); }

std::shared_ptr<Material> MaterialPresetLook::PaintMaterial(int id) const {
    if (id < 0 || id >= static_cast<int>(paints.size())) return nullptr;
    return paints[static_cast<size_t>(id)];
}

void MaterialPresetLook::SetCameraBackground(glm::vec4 color) {
    // Without a main camera the colour is dropped, not kept for a later one.
    if (Camera* camera = Camera::Main()) camera->BackgroundColor = color;
}

void MaterialPresetLook::SetFogColor(glm::vec4 color) {
    if (Scene* scene = GetScene()) {
        RenderSettings& settings = RenderWorld::Of(*scene).Settings;
        settings.FogEnabled = true;
        settings.FogColor = color;
    }
}

void MaterialPresetLook::SetGroundColors(glm::vec4 color, glm::vec4 highlight, glm::vec4 shadow) {
    sandMat->SetColor(Material::ColorName, color);
    sandMat->SetColor(Material::HighlightName, highlight);
    sandMat->SetColor(Material::ShadowName, shadow);
}

void MaterialPresetLook::SetDustColor(glm::vec4 color) { fxDustMat->SetColor(Material::ColorName, color); }

// The returned id is the index in paints, which only grows, so earlier ids stay valid. Car and
// character paints share the numbering: a car paint followed by a character paint get ids 0 and 1.
int MaterialPresetLook::CreatePaintMaterial(const ColorPreset& preset, bool forCharacters) {
    const std::shared_ptr<Material>& source = forCharacters ? botCharMat : botMat;
    std::shared_ptr<Material> paint = source->Clone(source->Name() + "_" + std::to_string(paints.size()));
    paint->SetColor(Material::ColorName, preset.botColor);
    paint->SetColor(Material::HighlightName, preset.botColorHighlight);
    paint->SetColor(Material::ShadowName, preset.botColorShadow);
    paints.push_back(std::move(paint));
    return static_cast<int>(paints.size()) - 1;
}

}  // namespace lf
