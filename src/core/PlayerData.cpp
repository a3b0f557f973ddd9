#include "core/PlayerData.h"

#include "core/RemoteGameConfig.h"

namespace lf {

PlayerData PlayerData::Fresh(const RemoteGameConfig& config) {
    PlayerData d;
    d.MaxHealth = config.defaultHealth;
    d.MaxArmor = config.defaultHealth;  // the armor cap follows health, not defaultArmor
    d.CurrentHealth = config.defaultHealth;
    d.CurrentArmor = config.defaultArmor;
    d.currentBoosters.clear();
    d.currentBoosters[BoosterType::Machinegun] = 0;
    d.addToHp = 0;
    d.nextLevelWithBoosters = false;
    return d;
}

PlayerData PlayerData::Fresh() {
    return Fresh(RemoteGameConfig::Current());
}

bool PlayerData::IsUpgradesOn() const {
    return RemoteGameConfig::Current().DecorUpgradeOn == 1;
}

}  // namespace lf
