#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "core/GameEnums.h"

namespace lf {

class GameObject;
class MeshRenderer;
class Transform;

// Car views as code: geometry and named anchors only; the game's view components are attached
// to these objects afterwards. Every car is built around its root at ground level, centred,
// facing +z, x to its right, y up.

// Paint of one car: the body colour and a second colour for stripes and panels. The toon
// highlight and shadow are derived from each.
struct CarPaint {
    glm::vec4 Body{0.85f, 0.25f, 0.15f, 1.f};
    glm::vec4 Stripe{0.95f, 0.85f, 0.3f, 1.f};
};

struct CarPartModel {
    GameObject* Object = nullptr;  // its own mesh, origin at the part's centre
    DropType Side = DropType::None;
    bool IsRoof = false;        // takes the roof's health in the game
    glm::vec3 LaunchDirection;  // car-local, unit length: where the piece flies when shot off
    // The broken look shown in its place instead of flying off when shot (hidden until then).
    GameObject* SwitchTo = nullptr;
};

struct CharSlotModel {
    AnimationType Kind = AnimationType::CarDriver;
    Transform* Slot = nullptr;          // parent of the spawned character: seat surface or floor
    GameObject* WaitForPart = nullptr;  // a part that shields the character until it is gone
    Transform* Socket = nullptr;        // gun mount the character operates, if any
};

struct SupplyMountModel {
    SupDropType Kind = SupDropType::GasCan;
    GameObject* Object = nullptr;  // the drop itself, shown or hidden by the game
    // Gas can: "BlowFx" point. Money box: "DefaultBox" (closed look), "Bodies" (planks that fly,
    // hidden), "Cash" (notes, hidden), "CashFx" (coin burst point).
    GameObject* BlowFx = nullptr;
    GameObject* DefaultBox = nullptr;
    GameObject* Bodies = nullptr;
    GameObject* Cash = nullptr;
    GameObject* CashFx = nullptr;
};

struct CarModel {
    CarType Kind = CarType::CarOne;
    GameObject* Root = nullptr;
    GameObject* Body = nullptr;       // the car case: shell, cabin, wheels; flies off last
    GameObject* PartsRoot = nullptr;  // detachable parts and supply drops live here
    std::vector<CarPartModel> Parts;
    std::vector<CharSlotModel> CharSlots;
    std::vector<SupplyMountModel> SupplyMounts;
    std::vector<GameObject*> Thorns;         // shown only when the car rolls its spikes
    std::vector<GameObject*> Wheels;         // spin about their local x
    std::vector<GameObject*> DisableOnBlow;  // lamps and the like, switched off when blown up
    // Renderers whose paint material (named PaintMaterialName) the game swaps.
    std::vector<MeshRenderer*> PaintRenderers;
    Transform* SmokePoint = nullptr;
    Transform* SparksPoint = nullptr;
    Transform* GunMount = nullptr;     // enemy: top of the mounted gun; player: the gun socket
    Transform* BulletStart = nullptr;  // muzzle of the mounted gun (player: default muzzle)
    Transform* GunRoot = nullptr;      // player: where guns are instantiated (faces +z)
    Transform* AimRoot = nullptr;      // player: the pivot the aim rotates
    GameObject* PushSparks = nullptr;  // player: hidden holder for the push spark particles
    // Player: decor slots ("Decor_Wheels", "Decor_Pipes", "Decor_Engine", "Decor_Bumper").
    std::vector<GameObject*> Decor;
    // Box the push logic and base placer use, car-local.
    glm::vec3 ColliderCenter{0.f};
    glm::vec3 ColliderSize{1.f};

    const CarPartModel* FindPart(std::string_view name) const;
    const CharSlotModel* FindSlot(AnimationType kind) const;
    int CountParts(DropType side) const;
};

// Names of the paint materials the game's paint swap looks for.
inline constexpr std::string_view PlayerPaintMaterialName = "CarPaint";
inline constexpr std::string_view BotPaintMaterialName = "BotPaint";

CarModel BuildPlayerCarModel(GameObject* root, const CarPaint& paint);
CarModel BuildCarOneModel(GameObject* root, const CarPaint& paint);    // raider pickup, gunner in the bed
CarModel BuildCarTwoModel(GameObject* root, const CarPaint& paint);    // spiked muscle car
CarModel BuildCarThreeModel(GameObject* root, const CarPaint& paint);  // caged buggy with a roof jumper
CarModel BuildCarFourModel(GameObject* root, const CarPaint& paint);   // armoured truck with a turret
CarModel BuildPoliceCarOneModel(GameObject* root, const CarPaint& paint);
CarModel BuildCollectorOneModel(GameObject* root, const CarPaint& paint);  // cash van
CarModel BuildBoostersCarModel(GameObject* root, const CarPaint& paint);   // friendly supply pickup
// One bike of a bike group: two wheels, a rider slot (BikeDriver), fairing and side panels.
CarModel BuildBikeOneModel(GameObject* root, const CarPaint& paint);

// Dispatch by kind.
CarModel BuildCarModel(CarType kind, GameObject* root, const CarPaint& paint);
// Every kind with a builder, player first.
const std::vector<CarType>& AllCarModelKinds();
// The kind's enum name.
std::string_view CarModelName(CarType kind);
// The first paint of the car type's record in the tuning (cars.json); plain without one.
CarPaint DefaultCarPaint(CarType kind);

}  // namespace lf
