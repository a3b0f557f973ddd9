#pragma once
#include <glm/glm.hpp>

namespace lf {

class Collider;
class GameObject;
class Rigidbody;

// One ray hit, in world space.
struct RaycastHit {
    glm::vec3 Point{0.f};
    glm::vec3 Normal{0.f};
    float Distance = 0.f;  // from the ray's origin along its (normalised) direction
    Collider* HitCollider = nullptr;
    GameObject* HitObject = nullptr;  // the collider's object
    Rigidbody* HitBody = nullptr;     // the body the collider belongs to, if any
};

}  // namespace lf
