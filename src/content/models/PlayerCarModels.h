#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "content/models/CarModels.h"
#include "core/GameEnums.h"

namespace lf {

class GameObject;
class Mesh;
class MeshFilter;
class Transform;

// The nine cars the player can own, in unlock order. Each is built like the road's player car
// (its own model, paint "CarPaint", parts on its sides and roof, "Slot_Driver" on the right seat,
// the gun rig "GunSocket" / "AimRoot" / "BulletStart", "PushSparks") and carries four decor
// slots whose holders show the installed part of each decor type.

// One decor slot: every holder shows the same part mesh; each anchor (child of the holder at
// the same index, possibly fewer than holders) follows the first vertex of the part.
struct DecorSlotModel {
    CarDecorType Type = CarDecorType::None;
    GameObject* Root = nullptr;  // "Decor_Wheels", "Decor_Pipes", "Decor_Engine", "Decor_Bumper"
    std::vector<MeshFilter*> Holders;
    std::vector<Transform*> Anchors;
};

struct PlayerCarModel {
    PlayerCarType Type = PlayerCarType::Car_1;
    CarModel Car;                       // Kind is CarType::Player
    std::vector<DecorSlotModel> Decor;  // Wheels, Pipes, Engine, Bumper

    const DecorSlotModel* FindDecor(CarDecorType type) const;
};

// Builds the car under root, every slot showing its type's default part.
PlayerCarModel BuildPlayerCar(PlayerCarType type, GameObject* root, const CarPaint& paint);
const std::vector<PlayerCarType>& PlayerCarsInUnlockOrder();
// "Muscle", "Buggy", "Pickup", "Van", "Jeep", "Hotrod", "Rig", "Monster", "Rover"; empty for None.
std::string_view PlayerCarLookName(PlayerCarType type);
CarPaint DefaultPlayerCarPaint(PlayerCarType type);
// Shows part in every holder of the slot and moves each anchor to the part's first vertex.
void ShowDecorPart(const DecorSlotModel& slot, const std::shared_ptr<Mesh>& part);

}  // namespace lf
