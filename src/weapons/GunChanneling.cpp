/*
 * Runs a gun whose hits land without any bullet in flight. Update switches the particles each
 * frame from input, cursor and clip, while StartBullet reports the hit at once, whether or not the
 * effect burns.
 */
#include "weapons/GunChanneling.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "vehicles/CursorManager.h"

namespace lf {

void GunChanneling::SetFireOn(bool value) {
    // Update calls this every frame; acting only on a change keeps the particles from being
    // restarted each time.
    if (value == isFireOn) return;
    isFireOn = value;
    if (value) {
        if (fireFxRoot) fireFxRoot->GetGameObject()->SetActive(true);
        for (ParticleSystem* ps : fireFx)
            if (ps) ps->Play();
    } else {
        // The root stays shown so the particles already out fade away.
        for (ParticleSystem* ps : fireFx)
            if (ps) ps->Stop();
    }
}

void GunChanneling::Start() {
    // isFireOn begins as true, so this call gets past the early return and does stop the
    // particles.
    SetFireOn(false);
    if (fireFxRoot) fireFxRoot->GetGameObject()->SetActive(false);
}

void GunChanneling::Update() {
    const bool shotsLeft = CurrentConfig && CurrentConfig->clipLeft > 0;
    // Beams only burn while the aiming cursor is shown.
    const CursorManager* cursor = CursorManager::Instance();
    // A missing cursor manager counts as shown, while a missing config counts as no shots left.
    const bool cursorShown = !cursor || cursor->IsCursorEnabled();
    SetFireOn(IsShootPressed() && cursorShown && shotsLeft);
}

void GunChanneling::StopGun() { SetFireOn(false); }

void GunChanneling::StartBullet(glm::vec3 toPos, ShootListener* hittedListener, ShootHitType type, bool target) {
    OnBulletHit(type, toPos, hittedListener, ConfigType(), target);
    PlayBulletSound();
    PlayVibro();
}

void GunChanneling::OnBulletHit(ShootHitType type, glm::vec3 hitPos, ShootListener* listener, GunType gType,
                                bool target) {
    ReportHit(type, hitPos, listener, gType, target);
}

}  // namespace lf
