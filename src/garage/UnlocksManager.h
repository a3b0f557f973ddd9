#pragma once
#include <memory>
#include <vector>

#include "platform/core/ManagerSingleton.h"
#include "platform/core/Template.h"

namespace lf {

class CarViewPlayer;
class Material;
class VehicleView;

// The unlock store: owned cars, paint, decor parts and their upgrade levels (not built yet). The
// level flow, the progress store, the car roster and the player's car view already call it; reach
// it through Unbuilt::Find until the real manager implements this and joins the "Main" scene.
// Each caller's fallback is the state of a fresh install: nothing for sale, no decor, no paint,
// the roster's default car.
class UnlocksManager : public ManagerSingleton<UnlocksManager> {
public:
    virtual bool IsAnyDecorAvailableForBuy() const = 0;
    virtual bool IsAnyUnlockedDecorAvailableToUpgrade() const = 0;
    // Upgrade level of every decor part installed on the current car (the decor health bonus).
    virtual void CurrentCarDecorUpgradeLevels(std::vector<int>& out) const = 0;
    // The game view of the current car's config (`GetCurrentCarConfig().gameCar`).
    virtual Template<VehicleView> CurrentGameCar() const = 0;
    // The template paint material whose name marks the paintable materials, and the current
    // car's paint.
    virtual std::shared_ptr<Material> CarPaintMat() const = 0;
    virtual std::shared_ptr<Material> GetCarColorMaterialForCurrentCar() const = 0;
    // Dresses the player's car view with the current car's decor parts (the car dressing that
    // the car models' own component will do once it exists).
    virtual void DressPlayerCar(CarViewPlayer& view) = 0;
};

}  // namespace lf
