#pragma once
#include <vector>

#include "weapons/GunBase.h"

namespace lf {

class ParticleSystem;

// Flame, lightning and beam: each requested shot is reported at once as one damage tick, and a
// continuous effect burns while fire is held, the cursor is shown and shots are left.
class GunChanneling : public GunBase {
public:
    // Scene-set.
    Transform* fireFxRoot = nullptr;
    std::vector<ParticleSystem*> fireFx;

    bool IsFireOn() const { return isFireOn; }
    void SetFireOn(bool value);

    void StopGun() override;
    void StartBullet(glm::vec3 toPos, ShootListener* hittedListener, ShootHitType type, bool target) override;
    void OnBulletHit(ShootHitType type, glm::vec3 hitPos, ShootListener* listener, GunType gType,
                     bool target) override;

protected:
    void Start() override;
    void Update() override;

private:
    bool isFireOn = true;
};

}  // namespace lf
