#pragma once
#include "platform/core/Scene.h"

namespace lf {

class Camera;
class Light;
class ParticleSystem;

struct TestSceneOptions {
    int PropCount = 12;   // boxes and barrels beside the road
    bool Outline = true;  // the enemy car carries the hit outline
    // All props in the stretch the camera sees (a stress case); otherwise props beyond the
    // first two dozen continue up the road, as streamed decor does.
    bool PropsInView = false;
};

struct TestSceneObjects {
    Camera* MainCamera = nullptr;
    Light* Sun = nullptr;
    ParticleSystem* Smoke = nullptr;
    int RendererCount = 0;
};

// A road with toon boxes, a car-like block, props, smoke and fog, seen across the road as the
// game's rig sees it. Used by the render checks and the benchmark.
TestSceneObjects BuildTestScene(Scene& scene, const TestSceneOptions& options = {});

}  // namespace lf
