#pragma once

namespace lf {

class FakeDrop;
class ShootCarPartListener;

// One destructible part of an enemy base: the listener that takes the hits and holds the part's
// health, and the piece that falls off when it is gone.
struct BaseParts {
    ShootCarPartListener* partShootListener = nullptr;
    FakeDrop* drop = nullptr;
};

}  // namespace lf
