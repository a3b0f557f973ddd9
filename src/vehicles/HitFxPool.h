#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Template.h"

namespace lf {

class ParticleSystem;
class Transform;

// The hit effects of one enemy controller: a stack of idle ones, reused before new ones are made.
class HitFxPool {
public:
    // Makes idle effects under `parent` until the pool holds `count`, so hits in the fight that
    // follows build nothing.
    void Prewarm(const Template<ParticleSystem>& link, Transform* parent, size_t count);
    // Plays an effect at pos; a new one is made under `parent` only when none is idle.
    void Play(const Template<ParticleSystem>& link, Transform* parent, glm::vec3 pos);
    // Finished effects go back to the idle stack; call once per frame.
    void Recycle();
    void Clear();
    size_t BusyCount() const { return busy.size(); }
    size_t IdleCount() const { return idle.size(); }
    size_t Count() const { return idle.size() + busy.size(); }

private:
    std::vector<ParticleSystem*> idle;
    std::vector<ParticleSystem*> busy;
};

}  // namespace lf
