/*
 * Holds one location as it stands in the JSON, with colours still as text, and lists its members
 * for the JSON reader through Describe. GameTuning::Load turns each record into a LocationConfig.
 */
#pragma once
#include <string>
#include <vector>

#include "core/GameEnums.h"

namespace lf {

// One entry of assets/tuning/locations.json; colours are "#RRGGBB" or "#RRGGBBAA".
struct LocationAsset {
    LocationType type = LocationType::None;
    // Counts from 0; the highest one decides how many levels the placeholder road generator
    // builds.
    int levelIndex = 0;
    std::string locationClip;
    CarType locationBoss = CarType::None;
    std::string locationBossName;
    std::string uiSprite;
    std::string cameraColor, fogColor, dustColor;
    std::string floorColor, floorColorHighlight, floorColorShadow;
    std::vector<std::string> roadsideProps;
};

// The strings are the member names in the file, so renaming one here means renaming it in the JSON
// too.
template <class V>
void Describe(LocationAsset& r, V& v) {
    v("type", r.type);
    v("levelIndex", r.levelIndex);
    v("locationClip", r.locationClip);
    v("locationBoss", r.locationBoss);
    v("locationBossName", r.locationBossName);
    v("uiSprite", r.uiSprite);
    v("cameraColor", r.cameraColor);
    v("fogColor", r.fogColor);
    v("dustColor", r.dustColor);
    v("floorColor", r.floorColor);
    v("floorColorHighlight", r.floorColorHighlight);
    v("floorColorShadow", r.floorColorShadow);
    v("roadsideProps", r.roadsideProps);
}

}  // namespace lf
