#include "road/PresetManager.h"

#include "core/PlayerManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/PrefsStore.h"
#include "road/PresetManagerLook.h"

namespace lf {

LocationType PresetManager::CurrentLocationType() {
    return static_cast<LocationType>(PrefsStore::Instance().GetInt(LocationKey, 1));
}

void PresetManager::SetCurrentLocationType(LocationType type) {
    // Written without a flush: the next level's record flush carries it.
    PrefsStore::Instance().SetInt(LocationKey, static_cast<int>(type));
}

int PresetManager::FindCurrentIndex() const {
    const LocationType current = CurrentLocationType();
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
    PresetManagerLook& look = PresetManagerLook::Get();
    botColorVariants.clear();
    for (const ColorPreset& p : presets) botColorVariants.push_back({p, look.CreatePaintMaterial(p, false)});
    botCharColorVariants.clear();
    for (const ColorPreset& p : charPresets) botCharColorVariants.push_back({p, look.CreatePaintMaterial(p, true)});
}

void PresetManager::SetCurrentLocationPreset() {
    const LocationConfig* config = GetLocationConfig();
    if (!config) {
        Log::Error("no location config for type - " + EnumText(CurrentLocationType()));
        return;
    }
    PresetManagerLook& look = PresetManagerLook::Get();
    look.SetCameraBackground(config->cameraColor);
    look.SetFogColor(config->fogColor);
    look.SetGroundColors(config->floorColor, config->floorColorHighlight, config->floorColorShadow);
    look.SetDustColor(config->dustColor);
    look.SetRoadsideProps(config->roadsideProps);
}

void PresetManager::SetNextLocation() {
    const int i = FindCurrentIndex();
    if (i >= 0) {
        const size_t next = static_cast<size_t>(i) + 1 < _locationConfigs.size() ? static_cast<size_t>(i) + 1 : 0;
        SetCurrentLocationType(_locationConfigs[next].type);
    }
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
    const size_t next = static_cast<size_t>(i) + 1 < _locationConfigs.size() ? static_cast<size_t>(i) + 1 : 0;
    sprites.push_back(_locationConfigs[static_cast<size_t>(i)].uiSprite);
    sprites.push_back(_locationConfigs[next].uiSprite);
    return sprites;
}

const PaintVariant* PresetManager::GetRandomBotColor() const {
    if (botColorVariants.empty()) return nullptr;
    return &botColorVariants[static_cast<size_t>(Random::Range(0, static_cast<int>(botColorVariants.size())))];
}

const PaintVariant* PresetManager::GetRandomBotCharColor() const {
    if (botCharColorVariants.empty()) return nullptr;
    return &botCharColorVariants[static_cast<size_t>(
        Random::Range(0, static_cast<int>(botCharColorVariants.size())))];
}

}  // namespace lf
