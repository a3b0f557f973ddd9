/*
 * Finds or creates the render world of a scene and picks its main camera, the first registered one
 * flagged main, or null without one.
 */
#include "platform/render/RenderWorld.h"

#include "platform/render/Camera.h"

namespace lf {

RenderWorld& RenderWorld::Of(Scene& scene) {
    if (auto* w = scene.GetSystem<RenderWorld>()) return *w;
    return *scene.AddSystem<RenderWorld>();
}

RenderWorld* RenderWorld::Find(const Scene* scene) {
    return scene ? scene->GetSystem<RenderWorld>() : nullptr;
}

Camera* RenderWorld::MainCamera() const {
    for (Camera* c : cameras)
        if (c->IsMain) return c;
    return nullptr;
}

}  // namespace lf
