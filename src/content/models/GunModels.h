#pragma once
#include <string_view>
#include <vector>

namespace lf {

class GameObject;
class Transform;

// The player's guns; same numbers as the game's GunType.
enum class GunModelKind {
    MachineGun = 1,
    BoomR = 2,
    FlameThrower = 3,
    Minigun = 4,
    HawkX2 = 5,
    RX4 = 6,
    ModelG = 7,
    MrRed = 8,
    Plasmagun = 9,
    LightningGun = 10,
    Pulse = 11,
    ZBeam = 12,
};

// A gun built on its pivot: it sits on y = 0 and fires along +z.
struct GunModel {
    GunModelKind Kind = GunModelKind::MachineGun;
    GameObject* Root = nullptr;
    std::vector<Transform*> Muzzles;  // "Muzzle" or "Muzzle_1".. "Muzzle_N", pointing +z
    GameObject* Spinner = nullptr;    // barrels that spin about +z while firing (minigun), or null
};

// Builds the gun under parent as a child named after the gun.
GunModel BuildGunModel(GunModelKind kind, GameObject* parent);
const std::vector<GunModelKind>& AllGunModelKinds();
std::string_view GunModelName(GunModelKind kind);
int GunMuzzleCount(GunModelKind kind);

}  // namespace lf
