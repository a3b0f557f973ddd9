#pragma once
#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "garage/CarDecorSetup.h"
#include "platform/core/Template.h"
#include "vehicles/CarWithType.h"

namespace lf {

class CarBase;
class CarManager;
class GameObject;
class PartDropManager;
class VehicleView;
struct CarModel;
struct CarTuning;
struct PlayerCarModel;

// The vehicles of the "Main" scene: controllers and views built on the car models, with a hit
// listener and a collider on every part, crews in the slots and the player's gun socket.
class CarContent {
public:
    // Views wear the enemy layer's colliders; the player's car is on its own layer. Each view is
    // the car record's model in one of its paints, with the seats the record fills (cars.json).
    // The player's car of a type (the first car for PlayerView()) is dressed by the unlock store.
    static Template<VehicleView> PlayerView();
    static Template<VehicleView> PlayerView(PlayerCarType type);
    // The decor slots of a player car model as the dressing component takes them.
    static std::vector<CarDecorSetup> DecorSetupOf(const PlayerCarModel& model);
    static Template<CarBase> PlayerController();
    static Template<VehicleView> EnemyView(const CarTuning& car, size_t variant);
    static Template<CarBase> EnemyController(CarType type);
    // Every car type of the tuning but the player's, with a view per paint (bases are built by
    // the road).
    static std::vector<CarWithType> EncounterLinks();

    // The roster's links and crews.
    static void ConfigureCarManager(CarManager& cars);
    // Launch tables of shot-off pieces and killed characters.
    static void ConfigurePartDrops(PartDropManager& drops);
    static PartDropManager* AddPartDropManager(GameObject* parent);

    // How far the box a push tests against reaches past a car's body on each side.
    static constexpr float PushBoxMargin = 1.25f;
    // Where the bikes of a group ride, relative to the enemy lane: the first on the spot a single
    // enemy car holds, the others ahead of and behind it, so the camera frames a whole group as
    // it frames a car.
    static constexpr std::array<glm::vec3, 3> BikeOffsets{
        glm::vec3(0.f, 0.f, 0.f), glm::vec3(1.f, 0.f, 3.f), glm::vec3(-0.8f, 0.f, -3.f)};
};

}  // namespace lf
