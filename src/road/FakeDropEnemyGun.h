#pragma once
#include "road/FakeDrop.h"

namespace lf {

class EnemyCarGunBase;

// The piece an unmanned gun stands on: shot off, the gun falls silent and flies with it.
class FakeDropEnemyGun : public FakeDrop {
public:
    // Set in the scene.
    EnemyCarGunBase* gun = nullptr;

    void DropPart(glm::vec3 carCenter, bool onFinish) override;
};

}  // namespace lf
