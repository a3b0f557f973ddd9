#pragma once
#include <cstdint>
#include <random>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace lf {

// The engine's one random source. Float ranges include both ends, integer ranges
// exclude the maximum; one seed makes a whole run repeatable.
class Random {
public:
    static void InitState(uint32_t seed);
    static float Value();                     // [0, 1]
    static float Range(float min, float max);  // [min, max]
    static int Range(int min, int max);        // [min, max), min when max <= min
    static glm::vec3 InsideUnitSphere();
    static glm::vec3 OnUnitSphere();
    static glm::vec2 InsideUnitCircle();
    static std::mt19937& Engine();
};

}  // namespace lf
