/*
 * Keeps the current location in the preferences and turns its config into scene colours, and
 * builds the enemy paints from colour presets. Start makes the paints and then colours the scene.
 * The location is stored as a type, not a list position, so each use looks it up again through
 * FindCurrentIndex. Moving on changes only the stored type and the run data; the new colours
 * appear when SetCurrentLocationPreset next runs.
 */
#include "road/PresetManager.h"

#include "core/PlayerManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderWorld.h"

namespace lf {

namespace {

std::shared_ptr<Material> Paint(const Material& source, const ColorPreset& p, size_t index) {
    // Works on a clone so the template keeps its own colours. The index keeps names apart: a
    // template named BotPaint gives BotPaint_0, BotPaint_1 and so on.
    std::shared_ptr<Material> m = source.Clone(source.Name() + "_" + std::to_string(index));
    m->SetColor(Material::ColorName, p.botColor);
    m->SetColor(Material::HighlightName, p.botColorHighlight);
    m->SetColor(Material::ShadowName, p.botColorShadow);
    return m;
}

template <class T>
const T* Pick(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    // Relies on the integer Range leaving out its upper bound; otherwise the index could run past
    // the end.
    return &list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

PresetManager::PresetManager()
    : botMat(Material::Toon("BotPaint", glm::vec4(1.f))),
      botCharMat(Material::Toon("BotCharPaint", glm::vec4(1.f))),
      sandMat(Material::Toon("Ground", glm::vec4(1.f))),
      fxDustMat(std::make_shared<Material>("Dust")) {}

LocationType PresetManager::CurrentLocationType() {
    // With nothing stored the value is 1. The enum's number is what gets saved, so renumbering
    // LocationType would move existing players to another location.
    return static_cast<LocationType>(PrefsStore::Instance().GetInt(LocationKey, 1));
}

void PresetManager::SetCurrentLocationType(LocationType type) {
    // Written without a flush: the next level's record flush carries it.
    PrefsStore::Instance().SetInt(LocationKey, static_cast<int>(type));
}

int PresetManager::FindCurrentIndex() const {
    const LocationType current = CurrentLocationType();
    // The first match wins, so types should be unique: in a list A, A, B, travel from A would find
    // the first A again and never reach B.
    for (size_t i = 0; i < _locationConfigs.size(); ++i)
        if (_locationConfigs[i].type == current) return static_cast<int>(i);
    return -1;
}

const LocationConfig* PresetManager::GetLocationConfig() const {
    const int i = FindCurrentIndex();
    return i < 0 ? nullptr : &_locationConfigs[static_cast<size_t>(i)];
}

void PresetManager::Start() {
    GenerateBotColors();
    SetCurrentLocationPreset();
}

void PresetManager::GenerateBotColors() {
    // Cleared first, so a second call replaces the paints and does not append to them. Materials
    // already handed out live on through their shared pointers.
    botColorVariants.clear();
    if (botMat)
        for (const ColorPreset& p : presets)
            botColorVariants.push_back(Paint(*botMat, p, botColorVariants.size()));
    botCharColorVariants.clear();
    if (botCharMat)
        for (const ColorPreset& p : charPresets)
            botCharColorVariants.push_back(Paint(*botCharMat, p, botCharColorVariants.size()));
}

void PresetManager::SetCurrentLocationPreset() {
    const LocationConfig* config = GetLocationConfig();
    if (!config) {
        Log::Error("no location config for type - " + EnumText(CurrentLocationType()));
        return;
    }
    if (Scene* scene = GetScene()) {
        RenderWorld& world = RenderWorld::Of(*scene);
        if (Camera* camera = world.MainCamera()) camera->BackgroundColor = config->cameraColor;
        world.Settings.FogEnabled = true;
        world.Settings.FogColor = config->fogColor;
    }
    // Recoloured in place, so whatever shares this material changes with it.
    if (sandMat) {
        sandMat->SetColor(Material::ColorName, config->floorColor);
        sandMat->SetColor(Material::HighlightName, config->floorColorHighlight);
        sandMat->SetColor(Material::ShadowName, config->floorColorShadow);
    }
    if (fxDustMat) fxDustMat->SetColor(Material::ColorName, config->dustColor);
}

void PresetManager::SetNextLocation() {
    const int i = FindCurrentIndex();
    if (i >= 0) {
        // Wraps at the end: with three configs index 1 leads to 2 and index 2 to 0. A single
        // config leads back to itself.
        const size_t next =
            static_cast<size_t>(i) + 1 < _locationConfigs.size() ? static_cast<size_t>(i) + 1 : 0;
        SetCurrentLocationType(_locationConfigs[next].type);
    }
    // Done even when the current type has no config; the location then stays as it was, but the
    // run still starts over.
    if (PlayerManager* player = PlayerManager::Instance()) {
        player->ResetPlayerData(false);
    } else {
        Log::Error("SetNextLocation: no PlayerManager to start the new world's run");
    }
}

std::vector<std::string> PresetManager::GetNearestLocationSprites() const {
    std::vector<std::string> sprites;
    const int i = FindCurrentIndex();
    if (i < 0) return sprites;
    // Same wrap as in SetNextLocation, so the sprites match the real next stop; with one config
    // both are the same.
    const size_t next = static_cast<size_t>(i) + 1 < _locationConfigs.size() ? static_cast<size_t>(i) + 1 : 0;
    sprites.push_back(_locationConfigs[static_cast<size_t>(i)].uiSprite);
    sprites.push_back(_locationConfigs[next].uiSprite);
    return sprites;
}

std::shared_ptr<Material> PresetManager::GetRandomBotColor() const {
    // Hands out the shared variant, not a copy: recolouring it would repaint every car that drew
    // the same one.
    const auto* m = Pick(botColorVariants);
    return m ? *m : nullptr;
}

std::shared_ptr<Material> PresetManager::GetRandomBotCharColor() const {
    const auto* m = Pick(botCharColorVariants);
    return m ? *m : nullptr;
}

}  // namespace lf
