#pragma once
#include "platform/core/Template.h"

namespace lf {

class GaragePopup;
class GameObject;
class GarageRoom;
class Transform;

// The garage popup on the canvas: the title and close button over the 3D room, the Cars, Paint
// and Upgrade tab headers, and the pages in a panel at the bottom.
class GarageLayout {
public:
    static constexpr int CarItems = 9;
    static constexpr int PaintItems = 12;
    static constexpr int DecorPages = 3;
    static constexpr int ItemsPerPage = 2;

    static GaragePopup* Build(GameObject* popupsRoot, Template<GarageRoom> room, Transform* garageRoot);
};

}  // namespace lf
