/*
 * Effects move between an idle and a busy list: Play takes an idle one or makes a new one, and
 * Recycle returns those that have finished.
 */
#include "vehicles/HitFxPool.h"

#include "platform/render/ParticleSystem.h"

namespace lf {

void HitFxPool::Play(const Template<ParticleSystem>& link, Transform* parent, glm::vec3 pos) {
    ParticleSystem* fx = nullptr;
    if (!idle.empty()) {
        fx = idle.back();
        idle.pop_back();
    } else if (link) {
        fx = link.Instantiate(parent);
    }
    if (!fx) return;
    fx->GetGameObject()->SetActive(true);
    fx->GetTransform().SetPosition(pos);
    fx->Play();
    busy.push_back(fx);
}

void HitFxPool::Prewarm(const Template<ParticleSystem>& link, Transform* parent, size_t count) {
    if (!link) return;
    idle.reserve(count);
    busy.reserve(count);
    // Busy effects count towards the total, so a repeated call only makes up the shortfall.
    while (Count() < count) {
        ParticleSystem* fx = link.Instantiate(parent);
        if (!fx) return;
        fx->GetGameObject()->SetActive(false);
        idle.push_back(fx);
    }
}

void HitFxPool::Recycle() {
    for (size_t i = 0; i < busy.size();) {
        if (busy[i]->IsAlive()) {
            ++i;
            continue;
        }
        idle.push_back(busy[i]);
        // The last entry fills the gap, so the index stays put to check it next.
        busy[i] = busy.back();
        busy.pop_back();
    }
}

// Only forgets the pointers; the effects themselves are not destroyed here.
void HitFxPool::Clear() {
    idle.clear();
    busy.clear();
}

}  // namespace lf
