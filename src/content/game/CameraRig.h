#pragma once

namespace lf {

class CameraController;
class Scene;

// The game camera rig: the controller trails the player car; the look root rests at yaw -90, so
// the camera looks across the player car at the enemy lane, pitched down so the player car sits
// low on the portrait screen and the enemy higher up, under the aiming cursor.
class CameraRig {
public:
    static constexpr float FieldOfView = 55.f;
    static constexpr float Height = 7.f;    // above the player car
    static constexpr float Distance = 6.f;  // beside it, on the side away from the enemy
    // Ahead along the road: the rig trails the running car by about this much.
    static constexpr float Along = 1.5f;
    static constexpr float Pitch = 40.f;  // degrees down

    static CameraController* Build(Scene& scene);
};

}  // namespace lf
