#pragma once

namespace lf {

class GameObject;
class GunsManager;
class SceneWeaponHooks;
struct GunsTuning;

// Puts the weapons into the "Main" scene.
class WeaponsContent {
public:
    // An object "GunsManager" under `parent` with the built-in catalogue and every gun template,
    // and the scene's weapon hooks installed.
    static GunsManager* AddGunsManager(GameObject* parent);
    static GunsManager* AddGunsManager(GameObject* parent, const GunsTuning& tuning);
    // The hooks the guns use in the scene; the scene builder connects the cursor and sounds.
    // Its functions must be reset when what they call goes away (a scene reload).
    static SceneWeaponHooks& Hooks();
};

}  // namespace lf
