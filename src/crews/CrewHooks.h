#pragma once
#include <string_view>

#include <glm/vec3.hpp>

#include "core/InstalledHook.h"

namespace lf {

// What characters and hit listeners ask of the sound manager and the floating feedback. Until
// those are installed the calls go nowhere, so crews run headless and in tests.
class CrewHooks : public InstalledHook<CrewHooks> {
public:
    virtual ~CrewHooks() = default;
    // A one-shot sound by key ("KZappart", "KZheadshot", ...).
    virtual void PlaySound(std::string_view /*key*/) {}
    // The enemy gun shot; the sound manager keeps its own cooldown for it.
    virtual void PlayEnemyGun() {}
    virtual void PlayExplosion() {}
    // A floating damage number in the world.
    virtual void SpawnTextInWorld(glm::vec3 /*position*/, float /*value*/) {}
};

}  // namespace lf
