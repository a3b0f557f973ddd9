/*
 * Draws repeatable pseudo-random numbers and points from one shared Mersenne Twister, so each draw
 * moves the same sequence on and the order of calls shapes the results. The point samplers redraw
 * candidates until one falls inside the unit shape.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace lf {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(12345u);
    return engine;
}

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

float Random::Value() {
    // Dividing by the maximum (not max + 1) makes 1.0 reachable, as the inclusive rule needs.
    return static_cast<float>(static_cast<double>(Engine()()) / static_cast<double>(std::mt19937::max()));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // This distribution includes both ends, so max - 1 keeps max out: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Engine());
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // Points very near the centre are redrawn, because dividing by a length of zero gives no
        // direction.
        if (len > 1e-4f) return p / len;
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (p.x * p.x + p.y * p.y <= 1.f) return p;
    }
}

}  // namespace lf
