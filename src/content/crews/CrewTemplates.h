#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "crews/DriverDropSet.h"
#include "platform/core/Template.h"
#include "vehicles/DriverConfig.h"

namespace lf {

class CarDriverBase;

// Character templates built from the mannequins: bones with kinematic ragdoll bodies, point
// joints and hit listeners (the head one counts as a head shot) on the "CarDriver" layer, a
// random outfit, blood, and per kind a shooter's muzzle and bullets or a jumper's spear, path and
// blast. Gunners and seated gunners shoot; roof jumpers jump; everyone else only rides along.
struct CrewTemplateOptions {
    // Sideways reach of a roof jumper's leap in its car's space (enemies fight left of the player).
    float jumpReachX = 3.f;
    float jumpPeakY = 1.6f;
    float jumpLandY = 0.2f;
};

Template<CarDriverBase> CharacterTemplate(AnimationType kind, const CrewTemplateOptions& options = {});
// One template per character kind, for the roster's driver list.
std::vector<DriverConfig> CrewDriverLinks(const CrewTemplateOptions& options = {});
// Tuned throws of killed characters, for the part-drop manager.
std::vector<DriverDropSet> DefaultDriverDropSets();

}  // namespace lf
