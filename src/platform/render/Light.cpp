/*
 * Lists a directional light in its scene's RenderWorld while enabled, remembering that world so
 * OnDisable leaves the list OnEnable joined.
 */
#include "platform/render/Light.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace lf {

glm::vec3 Light::Direction() const {
    return GetTransform().Forward();
}

void Light::OnEnable() {
    world = &RenderWorld::Of(*GetScene());
    RenderWorld::Add(world->lights, this);
}

void Light::OnDisable() {
    if (world) RenderWorld::Remove(world->lights, this);
    world = nullptr;
}

}  // namespace lf
