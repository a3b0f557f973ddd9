#pragma once

namespace lf {

class FakeDrop;
class ShootCarPartListener;

// One detachable part of a car view: the collider that takes the shots and the piece that flies.
// The listener's IsPartDroped marks the part as gone.
struct CarParts {
    ShootCarPartListener* partShootListener = nullptr;
    FakeDrop* drop = nullptr;
};

}  // namespace lf
