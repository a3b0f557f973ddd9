/*
 * Shows enemy shots with pooled bullets. Fire first sweeps finished bullets from the flying list
 * to the idle stack, then places one and starts its flight. Nothing runs on landing, so a landed
 * bullet stays listed until the next shot.
 */
#include "weapons/EnemyBullets.h"

#include "platform/core/GameObject.h"
#include "weapons/BulletBase.h"

namespace lf {

size_t EnemyBullets::FlyingCount() const {
    size_t n = 0;
    for (const Ref<BulletBase>& b : flying)
        if (const BulletBase* p = b.Get(); p && p->IsFlying()) ++n;
    return n;
}

void EnemyBullets::Reclaim() {
    for (size_t i = 0; i < flying.size();) {
        BulletBase* b = flying[i].Get();
        if (b && b->IsFlying()) {
            ++i;
            continue;
        }
        idle.Push(b);  // one that died with its parent is dropped
        // The last entry fills the gap, so i stays put to check it next; list order is not kept.
        flying[i] = flying.back();
        flying.pop_back();
    }
}

BulletBase* EnemyBullets::Fire(const Template<BulletBase>& link, GameObject* parent, glm::vec3 from,
                               glm::vec3 to, float flyTime) {
    Reclaim();
    BulletBase* bullet = idle.PopOrCreate(link, parent);
    if (!bullet) return nullptr;
    // Must come before OnCreateFromPool, which starts the flight from where the bullet stands.
    bullet->GetTransform().SetPosition(from);
    bullet->GetGameObject()->SetActive(true);
    if (flying.capacity() < idle.CreatedCount()) flying.reserve(idle.CreatedCount() * 2);
    flying.push_back(Ref<BulletBase>(bullet));
    bullet->OnCreateFromPool({}, to, flyTime);
    return bullet;
}

}  // namespace lf
