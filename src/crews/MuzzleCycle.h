#pragma once
#include <vector>

namespace lf {

class Transform;

// The muzzles of an enemy gun, fired in turn with only the firing one shown: from index 0 the
// shots come out of muzzles 1, 2, ..., wrapping back to 0.
class MuzzleCycle {
public:
    std::vector<Transform*> shootPoses;
    int currentShotIndex = 0;

    void HideAll();
    // Hides the current muzzle, advances and shows the next one; null without muzzles.
    Transform* Next();
};

}  // namespace lf
