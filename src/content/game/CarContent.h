#pragma once
#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "platform/core/Template.h"
#include "vehicles/CarWithType.h"

namespace lf {

class CarBase;
class CarManager;
class GameObject;
class PartDropManager;
class VehicleView;
struct CarModel;

// The vehicles of the "Main" scene: controllers and views built on the car models, with a hit
// listener and a collider on every part, crews in the slots and the player's gun socket.
class CarContent {
public:
    // Every encounter type a line-up may name (bases are built by the road).
    static const std::vector<CarType>& EncounterTypes();
    // The car model an encounter type is drawn with (types without their own model borrow one).
    static CarType ModelKindFor(CarType type);
    // Views wear the enemy layer's colliders; the player's car is on its own layer.
    static Template<VehicleView> PlayerView();
    static Template<CarBase> PlayerController();
    static Template<VehicleView> EnemyView(CarType type, int variant);
    static Template<CarBase> EnemyController(CarType type);
    static std::vector<CarWithType> EncounterLinks();

    // The roster's links, crews and the player's lane and dodge swerves.
    static void ConfigureCarManager(CarManager& cars);
    // Launch tables of shot-off pieces and killed characters.
    static void ConfigurePartDrops(PartDropManager& drops);
    static PartDropManager* AddPartDropManager(GameObject* parent);

    // The player's lane: right of the enemy's centre lane, within reach of its push.
    static constexpr float PlayerLaneX = 5.5f;
    // Where the bikes of a group ride, relative to the enemy lane: strung out behind the first
    // one, near the lane's middle and no further from the camera than it, where the aim finds
    // every rider (further ahead they look too small to hit).
    static constexpr std::array<glm::vec3, 3> BikeOffsets{
        glm::vec3(0.f, 0.f, 0.f), glm::vec3(1.f, 0.f, -3.5f), glm::vec3(-0.8f, 0.f, -7.f)};
    // Scale of the boss cars: the same bodies, bigger.
    static constexpr float BossScale = 1.25f;
};

}  // namespace lf
