#pragma once
#include <string_view>
#include <vector>

#include "core/GameEnums.h"

namespace lf {

class GameObject;
class Transform;

// Earlier name of the gun kind, kept for callers written against it.
using GunModelKind = GunType;

// A gun built on its pivot: it sits on y = 0 and fires along +z.
struct GunModel {
    GunType Kind = GunType::MachineGun;
    GameObject* Root = nullptr;
    std::vector<Transform*> Muzzles;  // "Muzzle" or "Muzzle_1".. "Muzzle_N", pointing +z
    GameObject* Spinner = nullptr;    // barrels that spin about +z while firing (minigun), or null
};

// Builds the gun under parent as a child named after the gun.
GunModel BuildGunModel(GunType kind, GameObject* parent);
const std::vector<GunType>& AllGunModelKinds();
std::string_view GunModelName(GunType kind);
int GunMuzzleCount(GunType kind);

}  // namespace lf
