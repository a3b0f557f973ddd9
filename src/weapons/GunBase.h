#pragma once
#include <string_view>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "platform/core/BaseBehaviour.h"
#include "weapons/GunConfig.h"

namespace lf {

class ShootListener;
class Transform;

// The component on the player's weapon model that turns "fire at this point" into a hit report
// for the car roster. The player car view sets CurrentConfig to the catalogue's shared record.
class GunBase : public BaseBehaviour {
public:
    // Scene-set.
    GunType currentGunType = GunType::None;
    // The catalogue's record for this gun (shared, not a copy); may be null in a bare template.
    GunConfig* CurrentConfig = nullptr;

    GunType CurrentType() const { return currentGunType; }

    // Called once the gun is on the car: builds what its shots take from pools, so the first
    // shots after it is picked mid-fight build nothing.
    virtual void BuildPools() {}
    virtual void PlayBulletSound();
    virtual void StopGun() {}
    virtual void PlayBeforeShotSound() {}
    // Cursor bounce and a light haptic.
    virtual void PlayVibro();
    // Where shots leave the gun; the aiming ray is cast from it. Never null.
    virtual Transform* ShootPos();
    virtual void StartBullet(glm::vec3 toPos, ShootListener* hittedListener, ShootHitType type, bool target);
    virtual void OnBulletHit(ShootHitType type, glm::vec3 hitPos, ShootListener* listener, GunType gType,
                             bool target);

    // The gun's type as its hits report it: the config's when set, else the scene's.
    GunType ConfigType() const;

protected:
    // The slow-motion key while time runs slower than normal, panned to where the gun is.
    void PlayShotSound(std::string_view normal, std::string_view slowMo);
    // Sends a hit to the car roster (the current enemy car or base).
    static void ReportHit(ShootHitType type, glm::vec3 hitPos, ShootListener* listener, GunType gType, bool target);
    // The finger is down long enough to fire (false without an input manager).
    static bool IsShootPressed();
};

}  // namespace lf
