#pragma once
#include <optional>
#include <vector>

#include "core/GameEnums.h"
#include "platform/core/Event.h"
#include "platform/core/ManagerSingleton.h"
#include "platform/json/OrderedMap.h"
#include "weapons/BoosterConfig.h"
#include "weapons/BoosterUIColor.h"

namespace lf {

// The booster catalogue and its colour presets: which boosters and amounts are on offer for the
// player's state, and taking one (health, armor, coins, or a gun with a clip of shots).
class BoostersManager : public ManagerSingleton<BoostersManager> {
public:
    // Offered booster -> amount, in catalogue order.
    using Offer = OrderedMap<const BoosterConfig*, int>;

    // Set in the scene: the catalogue used when the remote one is empty or unusable (and for gun
    // look-ups), and the colour presets.
    std::vector<BoosterConfig> _boosterConfigs;
    std::vector<BoosterUIColor> _boosterUiColors;

    // From the remote catalogue when it has entries, else the scene's; null when there is none.
    const BoosterConfig* GetBoosterConfigByType(BoosterType type);
    // From the scene's catalogue.
    const BoosterConfig* GetBoosterConfigByGunType(GunType type) const;
    bool IsGunBooster(BoosterType type) const;
    const BoosterUIColor* GetColorPresetByType(BoosterType type) const;
    // Null, with a log line, when no booster grants that gun.
    const BoosterUIColor* GetColorPresetByGunType(GunType type) const;

    // What a booster shop may offer now, for the player's health, armor, held guns and unlocks.
    Offer GetRandomBoosters();
    // Applies a booster the player took from a shop slot.
    void TakeBooster(BoosterType type, int count);

    // The catalogue in use (resolved once per run).
    const std::vector<BoosterConfig>& BoostersCfg();
    // Forgets the resolved catalogue, so the next read sees the remote value again (tests).
    void ForgetLoaded() { boostersCfg.reset(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription boosterTaken;
    std::optional<std::vector<BoosterConfig>> boostersCfg;
};

}  // namespace lf
