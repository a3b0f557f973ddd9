#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "content/framing/ScreenBox.h"

namespace lf {

class Camera;
class BulletBase;
class CarBase;
class CarDriverBase;
class GameObject;
class MeshRenderer;

// Where things land on the screen: the boxes of a vehicle's drawn meshes projected through the
// camera, and how much of the picture is not road. Keeps its scratch list, so measuring every
// frame allocates nothing once it has grown.
class ScreenFraming {
public:
    // Every active solid mesh under root (crew, guns and parts included; shadows and other
    // see-through meshes left out), each as its eight corners.
    // A corner behind the camera makes the box reach past the screen on every side.
    ScreenBox Project(const Camera& camera, const GameObject& root);
    // The views of a vehicle that are shown and not wrecked: a bike group is one box.
    ScreenBox ProjectVehicle(const Camera& camera, const CarBase& car);

    // Share of the screen whose ray meets no road: sky, or ground further than halfWidth to either
    // side of the centre line through roadPoint along roadForward (the road is flat at roadPoint's
    // height). Sampled on a grid of columns x rows.
    static float RoadsideShare(const Camera& camera, glm::vec3 roadPoint, glm::vec3 roadForward, float halfWidth,
                               int columns = 27, int rows = 48);

private:
    bool IsAway(const GameObject* go) const;
    static bool IsSeeThrough(const MeshRenderer& r);

    std::vector<MeshRenderer*> renderers;
    std::vector<CarDriverBase*> drivers;
    std::vector<BulletBase*> bullets;
    std::vector<const GameObject*> away;
};

}  // namespace lf
