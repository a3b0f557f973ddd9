#include "weapons/GunMinigun.h"

#include "core/InputHooks.h"
#include "platform/core/Transform.h"

namespace lf {

void GunMinigun::PlayBulletSound() { PlayShotSound("KZGunMinigun", "KZGunMinigunS"); }

void GunMinigun::Update() {
    if (!spinRoot || !InputHooks::Get().IsShootPressed()) return;
    glm::vec3 e = spinRoot->LocalEulerAngles();
    e.z += SpinDegreesPerFrame;
    spinRoot->SetLocalEulerAngles(e);
}

}  // namespace lf
