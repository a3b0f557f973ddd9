#pragma once
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "platform/core/ManagerSingleton.h"
#include "road/ColorPreset.h"
#include "road/LocationConfig.h"

namespace lf {

// A generated enemy paint: the colours, and the material the look made for them (-1 for none).
struct PaintVariant {
    ColorPreset colors;
    int material = -1;
};

// The locations the game travels through, the current one (persisted), and the enemy paints.
class PresetManager : public ManagerSingleton<PresetManager> {
public:
    static constexpr const char* LocationKey = "LOCATION_TYPE";

    // Set in the scene.
    std::vector<ColorPreset> presets;
    std::vector<ColorPreset> charPresets;
    std::vector<LocationConfig> _locationConfigs;  // in travel order

    static LocationType CurrentLocationType();
    static void SetCurrentLocationType(LocationType type);

    // Null when the stored type has no config.
    const LocationConfig* GetLocationConfig() const;
    void SetCurrentLocationPreset();
    // To the next config in list order (the first after the last), and a fresh run record.
    void SetNextLocation();
    // Sprites of the current and the next location; empty when the current one has no config.
    std::vector<std::string> GetNearestLocationSprites() const;

    // Null when there are no paints.
    const PaintVariant* GetRandomBotColor() const;
    const PaintVariant* GetRandomBotCharColor() const;
    void GenerateBotColors();
    const std::vector<PaintVariant>& BotColorVariants() const { return botColorVariants; }
    const std::vector<PaintVariant>& BotCharColorVariants() const { return botCharColorVariants; }

protected:
    void Start() override;

private:
    int FindCurrentIndex() const;

    std::vector<PaintVariant> botColorVariants;
    std::vector<PaintVariant> botCharColorVariants;
};

}  // namespace lf
