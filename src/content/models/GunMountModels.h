#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace lf {

class GameObject;
class Material;
class Transform;

// Mounted enemy guns for bosses and bases: a gunner's mount or an unmanned turret. Each is
// built around its base at y = 0 and rests aiming along +x (towards the road from a base, and
// towards the player's lane from a car).
enum class GunMountStyle {
    Pedestal,  // one light gun on a post: a gunner stands behind it
    Twin,      // two barrels on a yoke
    Quad,      // a pod of four short barrels
    Cannon,    // one heavy barrel on a ring
};

struct GunMountModel {
    GunMountStyle Style = GunMountStyle::Pedestal;
    // The mount's own piece, the one shot off with the gun (its base ring or post).
    GameObject* Piece = nullptr;
    // The visible gun: it swings after the aim pivot in yaw only.
    Transform* Swivel = nullptr;
    // The pivot pointed straight at the target; sits beside the swivel, at the same place.
    Transform* Aim = nullptr;
    // Fired in turn, one shown at a time: each holds a hidden flash.
    std::vector<Transform*> Muzzles;
};

// Materials by slot: 0 paint, 1 stripe, 2 dark trim, 3 metal (the car kit's first four).
GunMountModel BuildGunMount(GameObject* parent, const std::string& name, glm::vec3 position,
                            GunMountStyle style, const std::vector<std::shared_ptr<Material>>& mats,
                            float yaw = 0.f);
int GunMountMuzzleCount(GunMountStyle style);
// A muzzle point facing +z with its flash, hidden until the gun fires from it.
Transform* AddHiddenMuzzle(GameObject* parent, const std::string& name, glm::vec3 position);

}  // namespace lf
