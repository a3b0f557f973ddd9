#pragma once

namespace lf {

class GameObject;
class GunsManager;
struct GunsTuning;

// Puts the weapons into the "Main" scene.
class WeaponsContent {
public:
    // An object "GunsManager" under `parent` with the built-in catalogue and every gun template.
    static GunsManager* AddGunsManager(GameObject* parent);
    static GunsManager* AddGunsManager(GameObject* parent, const GunsTuning& tuning);
};

}  // namespace lf
