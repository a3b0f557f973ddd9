#pragma once
#include <string_view>
#include <vector>

#include "content/models/CarModels.h"
#include "content/models/GunMountModels.h"

namespace lf {

class GameObject;
class Transform;

// The boss vehicles, one look per location: big, with a raised platform where the big boss
// stands ("Slot_BigBoss", shielded by a part until it is shot off), gunners' mounts, unmanned
// turrets, detachable parts and supply drops. Built at their full size (about 7 to 8 long),
// centred on the root at ground level, facing +z, x to the right.
//
// Their paint is named BossPaintMaterialName: the enemy repaint, which looks for the bot paint,
// leaves a boss in its own colours.
inline constexpr std::string_view BossPaintMaterialName = "BossPaint";

struct BossModel {
    CarModel Car;                             // parts, crew slots (the big boss first), drops, wheels
    Transform* Platform = nullptr;            // the deck the big boss stands on
    std::vector<GunMountModel> GunnerMounts;  // each the Socket (its Swivel) of one crew slot
    std::vector<GunMountModel> Turrets;       // unmanned; each Piece is also one of Car.Parts
};

// The big boss's own gun, held at the hip: four barrels fired in turn ("BossGun_Muzzle_1..4").
struct BossGunModel {
    GameObject* Root = nullptr;
    std::vector<Transform*> Muzzles;
};

BossModel BuildBossModel(CarType kind, GameObject* root);
// The same in another paint (body and stripe; the trim and metal stay).
BossModel BuildBossModel(CarType kind, GameObject* root, const CarPaint& paint);
bool IsBossKind(CarType kind);
// BossTutor, BossOne ... BossFour.
const std::vector<CarType>& AllBossKinds();
// "Logger", "SandCrawler", "WarRig", "NeonBus", "PloughTank"; empty for a kind that is no boss.
std::string_view BossLookName(CarType kind);
// The location each look was made for (1 desert ... 5 forest).
LocationType BossHomeLocation(CarType kind);
CarPaint DefaultBossPaint(CarType kind);
// Under hand (a character's grip point), pointing along its +z.
BossGunModel BuildBossGun(GameObject* hand);

}  // namespace lf
