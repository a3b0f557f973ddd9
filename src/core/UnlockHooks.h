#pragma once
#include <vector>

#include "core/InstalledHook.h"
#include "platform/core/Template.h"

namespace lf {

class VehicleView;

// What the game core asks of the unlock store. Until the store is installed nothing is for sale
// and the selected car has no decor.
class UnlockHooks : public InstalledHook<UnlockHooks> {
public:
    virtual ~UnlockHooks() = default;
    virtual bool IsAnyDecorAvailableForBuy() const { return false; }
    virtual bool IsAnyUnlockedDecorAvailableToUpgrade() const { return false; }
    // Upgrade level of every decor part fitted to the selected car.
    virtual void CurrentCarDecorUpgradeLevels(std::vector<int>& out) const { out.clear(); }
    // The selected car's game view; empty means "use the roster's default".
    virtual Template<VehicleView> SelectedCarView() const { return {}; }
};

}  // namespace lf
