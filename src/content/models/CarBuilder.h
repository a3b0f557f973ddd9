#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/models/CarModels.h"

namespace lf {

class Material;
class Mesh;
class ModelGeo;

// The pieces every car model is assembled from: shell, wheels, doors, fenders, roof, mounts,
// supply drops. Enemy cars, player cars and bosses all use it so that their parts, slots and
// drops are named and wired the same way.
namespace carkit {

using glm::vec3;

enum Sub { Paint = 0, Stripe = 1, Trim = 2, Metal = 3, Lamp = 4, Tail = 5, Seat = 6 };

// Proportions of one car; every builder starts from these and moves what it needs.
struct Frame {
    float Length = 4.4f;
    float Width = 2.0f;
    float BodyBottom = 0.55f;
    float BodyTop = 1.25f;
    float WheelRadius = 0.6f;
    float WheelWidth = 0.5f;
    float AxleFront = 1.45f;
    float AxleRear = -1.45f;
    float CabinFront = 0.55f;
    float CabinBack = -0.85f;
    float RoofY = 2.05f;
    float SeatY = 0.85f;
    float SeatZ = -0.25f;
    bool TwoWheels = false;  // a bike: wheels on the centre line

    float HalfW() const { return Width * 0.5f; }
    float WheelX() const { return HalfW() + WheelWidth * 0.5f - 0.08f; }
    float CabinMid() const { return (CabinFront + CabinBack) * 0.5f; }
    float CabinLen() const { return CabinFront - CabinBack; }
};

// The car's materials by slot: its own paint and stripe (named paintName, paintName + "Stripe"),
// then the shared trim, metal, lamps and seat.
std::vector<std::shared_ptr<Material>> CarMaterials(const std::string& paintName, const CarPaint& paint);

// Where a shot-off piece flies, car-local.
vec3 LaunchFor(DropType side, bool roof);

// One axle of swappable wheels: "F", "M" or "R" in the wheel names, its depth and wheel size.
struct WheelAxle {
    std::string Tag;
    float Z = 0.f;
    float Radius = 0.6f;
    float Width = 0.5f;
};

class CarBuilder {
public:
    // The paint material is named after the player or the bot paint unless paintMaterial names
    // another (a look the game must not repaint).
    CarBuilder(GameObject* root, CarType kind, const CarPaint& paint, const Frame& frame,
               std::string_view paintMaterial = {});

    GameObject* Mesh(GameObject* parent, const std::string& name, const ModelGeo& geo, vec3 pos,
                     vec3 euler = vec3(0.f));

    GameObject* Part(const std::string& name, DropType side, const ModelGeo& geo, vec3 pos, bool roof = false,
                     vec3 euler = vec3(0.f));

    // The broken look a part shows in its place when it is shot, instead of flying off. It sits
    // on the body, so it goes with the car case when the car is wrecked; hidden until then.
    GameObject* BrokenLook(GameObject* part, const ModelGeo& geo);

    Transform* Slot(AnimationType kind, const std::string& name, vec3 pos, float yaw = 0.f,
                    GameObject* waitFor = nullptr, Transform* socket = nullptr);

    // Sign: +1 right side, -1 left side.
    static float Sign(DropType side) { return side == DropType::LeftPart ? -1.f : 1.f; }
    static std::string SideName(DropType side) { return side == DropType::LeftPart ? "Left" : "Right"; }

    // The shell: lower body, bumpers, lamps, cabin pillars, seats, dashboard.
    void Shell(bool cabinPillars = true, bool seats = true);

    void Wheels();

    // A flared arch over one wheel.
    void Fender(DropType side, bool front, float length = 1.5f);

    void Door(DropType side, float zFrom, float zTo, const std::string& suffix = "_Door",
              bool armour = false);

    // A bolted armour plate over the side of the body.
    void Plate(DropType side, const std::string& suffix, vec3 center, vec3 size);

    void Hood(bool scoop = true);

    GameObject* Roof(bool rack, const std::string& name = "PartRoof_Top");

    void BullBar(bool detachable);

    void Thorns(bool front);

    // Pedestal, ring and gun on the mount; the gun points along +x (towards the player's lane).
    Transform* GunMount(vec3 pos, float height = 0.6f);

    void GasCan(const std::string& name, vec3 pos, float yaw);

    void MoneyBox(const std::string& name, vec3 pos, float yaw);

    void EffectPoints(vec3 smoke, vec3 sparks);

    void Exhausts(GameObject* parent, const std::string& name);

    // Wheels whose look is a swappable mesh: a spinning anchor per wheel ("Wheel_FL" ...) holding
    // the mesh, built at radius 1 and width 1 along its y, scaled to the wheel. Returns the holders.
    std::vector<GameObject*> DecorWheels(const std::vector<WheelAxle>& axles,
                                         const std::shared_ptr<lf::Mesh>& mesh,
                                         const std::vector<std::shared_ptr<Material>>& wheelMats);

    // The player's gun on a pedestal: guns are made under "GunSocket" facing +z, the aim yaws
    // "AimRoot", "BulletStart" is the default muzzle.
    void PlayerGunRig(vec3 pedestal);
    // Hidden holder of the push sparks, on the side the enemy rams.
    void PushSparksAt(vec3 pos);

    Frame f;
    CarModel model;
    std::vector<std::shared_ptr<Material>> mats;
};

// The standard two-seat cabin with a door and two fenders per side.
void StandardSides(CarBuilder& b, bool armourDoors = false);

}  // namespace carkit
}  // namespace lf
