#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "platform/core/Template.h"

namespace lf {

class EnemyBase;
class GameObject;

// Enemy bases wired from their models: every wall, crate and barrel a piece that can be shot
// down, the crew slots with their shields and gun mounts, gas cans and cash boxes, and the two
// volumes of the base zone.
class BaseContent {
public:
    // Hit sparks one base plays at once under steady fire, made before the fight.
    static constexpr size_t HitFxAtOnce = 4;
    static constexpr float HitFxSeconds = 0.5f;

    // The base templates of the level flow: one per layout; each builds the family of the
    // location current when it is placed.
    static std::vector<Template<EnemyBase>> BaseLinks();
    // One layout of one family, whatever the current location.
    static Template<EnemyBase> BaseLink(LocationType family, int variant);
    // Builds the base under root and wires it.
    static EnemyBase* Build(GameObject* root, LocationType family, int variant);
};

}  // namespace lf
