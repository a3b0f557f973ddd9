#pragma once

namespace lf {

class Rigidbody;

// One ragdoll body and how strongly a drop pushes it.
struct BodiesMP {
    Rigidbody* body = nullptr;
    float forceMp = 1.f;
};

}  // namespace lf
