/*
 * Stops the gun, if one is set, before the ordinary drop runs.
 */
#include "road/FakeDropEnemyGun.h"

#include "crews/EnemyCarGunBase.h"

namespace lf {

void FakeDropEnemyGun::DropPart(glm::vec3 carCenter, bool onFinish) {
    if (gun) gun->StopBehaviour();
    FakeDrop::DropPart(carCenter, onFinish);
}

}  // namespace lf
