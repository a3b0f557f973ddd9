/*
 * A fixed, stateless lookup from a booster type to the gun it grants.
 */
#include "weapons/BoosterGuns.h"

namespace lf {

GunType BoosterGuns::GunOf(BoosterType type) {
    switch (type) {
        case BoosterType::Minigun:
            return GunType::Minigun;
        case BoosterType::BoomR:
            return GunType::BoomR;
        case BoosterType::Flamethrower:
            // Guns are matched by name rather than by casting the value, so the two enums need not
            // share an order; here even the spelling differs.
            return GunType::FlameThrower;
        case BoosterType::Machinegun:
            return GunType::MachineGun;
        case BoosterType::HawkX2:
            return GunType::HawkX2;
        case BoosterType::RX4:
            return GunType::RX4;
        case BoosterType::ModelG:
            return GunType::ModelG;
        case BoosterType::MrRed:
            return GunType::MrRed;
        case BoosterType::Plasmagun:
            return GunType::Plasmagun;
        case BoosterType::LightningGun:
            return GunType::LightningGun;
        case BoosterType::Pulse:
            return GunType::Pulse;
        case BoosterType::ZBeam:
            return GunType::ZBeam;
        // A new gun booster grants nothing through this table until it gets its own case.
        default:
            return GunType::None;
    }
}

}  // namespace lf
