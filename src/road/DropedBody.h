#pragma once
#include "platform/core/BaseBehaviour.h"

namespace lf {

class Rigidbody;

// On every flung body: once it falls below the road it is hidden when the camera cannot see it
// and frozen where it is when it can, so no physics keeps running on debris.
class DropedBody : public BaseBehaviour {
public:
    static constexpr float FallHeight = -10.f;

    // Found on the same object on first use when left empty.
    Rigidbody* partBody = nullptr;

    Rigidbody* PartBody();

protected:
    void FixedUpdate() override;
};

}  // namespace lf
