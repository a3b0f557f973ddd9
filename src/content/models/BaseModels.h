#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/models/CarModels.h"
#include "content/models/GunMountModels.h"
#include "core/GameEnums.h"

namespace lf {

class GameObject;
class Transform;

// Enemy bases as geometry and named anchors, a few templates per location family, built from
// one kit: walls, towers, gun nests, crates, barrels, a shack and a flag. In base space the
// base stands on y = 0, stretches along z (the road's direction) and faces the road on its +x
// side: its front edge is x = 0 and it reaches back towards -x.

struct BaseCrewSlotModel {
    AnimationType Kind = AnimationType::Gunner;
    bool Rolled = false;                // spawned only when the roster's roll for the kind succeeds
    Transform* Slot = nullptr;          // the character stands on it, facing the road
    GameObject* WaitForPart = nullptr;  // a base part that shields it until shot off, or null
    int Socket = -1;                    // index in GunSockets of the mount it operates, or -1
};

struct BaseSupplyModel {
    SupplyMountModel Mount;
    bool Forced = false;  // shown from level 2 on, whatever the chance
};

// A box in base space for the placer's trigger: an object at its centre and its full size.
struct BaseVolumeModel {
    GameObject* Object = nullptr;
    glm::vec3 Center{0.f};
    glm::vec3 Size{0.f};
};

struct BaseModel {
    LocationType Family = LocationType::Location1;
    int Variant = 0;
    GameObject* Root = nullptr;
    GameObject* PartsRoot = nullptr;  // detachable pieces and supply drops
    std::vector<GameObject*> Parts;   // each its own mesh; they fall when shot off or blown
    std::vector<BaseCrewSlotModel> CrewSlots;
    std::vector<GunMountModel> GunSockets;  // base gunners' mounts
    std::vector<BaseSupplyModel> Supplies;
    // Where the player's car enters and leaves the base zone: across the road, before the
    // base's first wall and past its last.
    BaseVolumeModel Enter;
    BaseVolumeModel Exit;
    float Length = 0.f;  // along z
};

// Location1 ... Location5.
const std::vector<LocationType>& BaseFamilies();
int BaseTemplateCount(LocationType family);
// "Desert_Outpost", "Snow_Fort" ...; empty past the family's templates.
std::string_view BaseTemplateName(LocationType family, int variant);
// variant wraps round the family's templates; an unknown family builds the desert's.
BaseModel BuildBaseModel(LocationType family, int variant, GameObject* root);

}  // namespace lf
