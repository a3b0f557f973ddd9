#pragma once
#include <glm/glm.hpp>

namespace lf {

class GameObject;
class Transform;

// The garage room behind the garage popup: a workshop corner open towards +z, with a turning
// stand in the middle of its floor. The popup turns Stand about its y; the shown car goes under
// CarRoot (on the stand's top, facing +z) and turns with it.
struct GarageModel {
    GameObject* Root = nullptr;
    Transform* Stand = nullptr;
    Transform* CarRoot = nullptr;
    // Where a camera frames the car on the stand, and where it looks.
    glm::vec3 CameraPosition{0.f};
    glm::vec3 CameraTarget{0.f};
};

GarageModel BuildGarageModel(GameObject* root);

}  // namespace lf
