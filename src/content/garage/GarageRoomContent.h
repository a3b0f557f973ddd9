#pragma once
#include "platform/core/Template.h"

namespace lf {

class GarageRoom;

// The garage scene shown behind the garage popup: the workshop room, its turning stand and the
// camera that frames the car on it (a main camera, found while the road's camera is off).
class GarageRoomContent {
public:
    // How far below the road the room is built, out of sight of the road's camera.
    static constexpr float Depth = -400.f;
    static Template<GarageRoom> Room();
};

}  // namespace lf
