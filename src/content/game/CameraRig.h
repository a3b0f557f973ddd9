#pragma once

namespace lf {

class CameraController;
class Scene;

// The game camera rig: the controller trails the player car; the look root rests at yaw -90, so
// the camera looks across the player car at the enemy lane from high up: the player car whole in
// the lower half of the portrait screen, the enemy beside it higher up, in the aiming cursor's
// band (the framing tool and test measure where each encounter kind lands).
class CameraRig {
public:
    static constexpr float FieldOfView = 60.f;
    static constexpr float Height = 16.f;   // above the player car
    static constexpr float Distance = 6.f;  // beside it, on the side away from the enemy
    static constexpr float Pitch = 59.f;    // degrees down

    static CameraController* Build(Scene& scene);
};

}  // namespace lf
