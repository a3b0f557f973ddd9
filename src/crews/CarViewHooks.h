#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "core/GameEnums.h"
#include "core/InstalledHook.h"
#include "platform/core/Event.h"

namespace lf {

class CarViewPlayer;
class Material;

// What the car views ask of services that arrive later (unlock store, boosters, active gun
// slots, sound). The defaults: no paint for the player, each gun booster names its own gun.
class CarViewHooks : public InstalledHook<CarViewHooks> {
public:
    virtual ~CarViewHooks() = default;

    // The gun a booster grants; None for boosters without a gun.
    virtual GunType GunOfBooster(BoosterType type) const { return DefaultGunOfBooster(type); }
    // The player paint: the template material whose name is swapped, and its replacement.
    virtual std::shared_ptr<Material> CarPaintMat() const { return {}; }
    virtual std::shared_ptr<Material> CurrentCarPaint() const { return {}; }
    // The garage dressing of the player view (decor parts of the current car).
    virtual void DressPlayerView(CarViewPlayer& /*view*/) {}
    // A one-shot sound by key ("KZchange").
    virtual void PlaySound(std::string_view /*key*/) {}
    // Calls `handler` when the player picks a gun in the in-run gun strip.
    [[nodiscard]] virtual Subscription SubscribeGunSelected(
        std::function<void(BoosterType, GunType, int)> /*handler*/) {
        return {};
    }

    static GunType DefaultGunOfBooster(BoosterType type);
};

}  // namespace lf
