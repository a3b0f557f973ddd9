#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "core/GameEnums.h"

namespace lf {

// One location of the world cycle: its road, music, boss and colours.
struct LocationConfig {
    LocationType type = LocationType::None;
    // The track generator's level for this location's road.
    int levelIndex = 0;
    // Sound key of the music of ordinary levels here.
    std::string locationClip;
    CarType locationBoss = CarType::None;
    std::string locationBossName;
    // Sprite of the location on the world progress bars.
    std::string uiSprite;
    glm::vec4 cameraColor{0.5f, 0.7f, 0.9f, 1.f};
    glm::vec4 fogColor{0.5f, 0.7f, 0.9f, 1.f};
    glm::vec4 dustColor{1.f};
    glm::vec4 floorColor{1.f};
    glm::vec4 floorColorHighlight{1.f};
    glm::vec4 floorColorShadow{1.f};
    // Names of the roadside prop meshes the road of this location is dressed with.
    std::vector<std::string> roadsideProps;
};

}  // namespace lf
