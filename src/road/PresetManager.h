#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "platform/core/ManagerSingleton.h"
#include "road/ColorPreset.h"
#include "road/LocationConfig.h"

namespace lf {

class Material;

// The locations the game travels through, the current one (persisted), and the enemy paints.
class PresetManager : public ManagerSingleton<PresetManager> {
public:
    static constexpr const char* LocationKey = "LOCATION_TYPE";

    PresetManager();

    // Set in the scene; neutral toon materials until content sets its own.
    std::shared_ptr<Material> botMat;      // template of the enemy car paint
    std::shared_ptr<Material> botCharMat;  // template of the enemy character paint
    std::shared_ptr<Material> sandMat;     // the ground
    std::shared_ptr<Material> fxDustMat;   // the dust effect
    std::vector<ColorPreset> presets;
    std::vector<ColorPreset> charPresets;
    std::vector<LocationConfig> _locationConfigs;  // in travel order

    static LocationType CurrentLocationType();
    static void SetCurrentLocationType(LocationType type);

    // Null when the stored type has no config.
    const LocationConfig* GetLocationConfig() const;
    // Camera background, fog, ground and dust colours of the current location.
    void SetCurrentLocationPreset();
    // To the next config in list order (the first after the last), and a fresh run record.
    void SetNextLocation();
    // Sprites of the current and the next location; empty when the current one has no config.
    std::vector<std::string> GetNearestLocationSprites() const;

    // Enemy car views swap every material named like BotMat for one of these.
    const std::shared_ptr<Material>& BotMat() const { return botMat; }
    // Null when there are no paints.
    std::shared_ptr<Material> GetRandomBotColor() const;
    std::shared_ptr<Material> GetRandomBotCharColor() const;
    // One copy of the template material per preset, in preset order.
    void GenerateBotColors();
    const std::vector<std::shared_ptr<Material>>& BotColorVariants() const { return botColorVariants; }
    const std::vector<std::shared_ptr<Material>>& BotCharColorVariants() const {
        return botCharColorVariants;
    }

protected:
    void Start() override;

private:
    int FindCurrentIndex() const;

    std::vector<std::shared_ptr<Material>> botColorVariants;
    std::vector<std::shared_ptr<Material>> botCharColorVariants;
};

}  // namespace lf
