#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "platform/core/Template.h"
#include "weapons/GunLink.h"

namespace lf {

class GunBase;
class GunsManager;
struct GunsTuning;

// The player's gun templates: each gun type on its model, with its class, muzzles, muzzle
// flash, bullet, blast or beam effects.
class GunTemplates {
public:
    // The gun class that serves `type`, built on its model with its effects.
    static Template<GunBase> Make(GunType type, const GunsTuning& tuning);
    // One link per gun type of the catalogue.
    static std::vector<GunLink> All(const GunsTuning& tuning);
    // The templates and the built-in catalogue.
    static void ConfigureGunsManager(GunsManager& guns, const GunsTuning& tuning);
};

}  // namespace lf
