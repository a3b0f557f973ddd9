#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "core/InstalledHook.h"
#include "road/ColorPreset.h"

namespace lf {

// The scene side of the location presets: camera, fog, the shared ground and dust materials and
// the enemy paint materials. The renderer installs one; without it colours go nowhere.
class PresetManagerLook : public InstalledHook<PresetManagerLook> {
public:
    virtual ~PresetManagerLook() = default;
    virtual void SetCameraBackground(glm::vec4) {}
    virtual void SetFogColor(glm::vec4) {}
    // The ground material's "_Color", "_HColor", "_SColor".
    virtual void SetGroundColors(glm::vec4, glm::vec4, glm::vec4) {}
    // The dust effect material's "_Color".
    virtual void SetDustColor(glm::vec4) {}
    virtual void SetRoadsideProps(const std::vector<std::string>&) {}
    // A copy of the enemy car (or, with forCharacters, character) template material in this
    // paint; the returned id is what GetRandomBotColor hands out. -1: no material made.
    virtual int CreatePaintMaterial(const ColorPreset&, bool /*forCharacters*/) { return -1; }
};

}  // namespace lf
