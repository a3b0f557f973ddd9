#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "content/models/RoadProps.h"

namespace lf {

class GameObject;
class Mesh;

// The roadside of each location as props by kind: cheap meshes (boxes, wedges, a few facets),
// one shared mesh per location and kind and shared materials per colour, so a street of them
// is a handful of batches. Each stands on y = 0, centred on its origin; signs, lamps and
// billboards face +x (turn them to face the road).
enum class PropKind {
    // desert canyon
    Mesa,
    RockSpire,
    Boulders,
    Saguaro,
    BarrelCactus,
    DeadTree,
    WoodSign,
    Arch,
    // wasteland
    WreckCar,
    WreckBus,
    TyrePile,
    BarrelStack,
    ScrapFence,
    RustySign,
    Pylon,
    Shack,
    // city highway at dusk
    Building,
    Tower,
    StreetLight,
    Billboard,
    Barrier,
    Cones,
    BusStop,
    GantrySign,
    // snowy mountain pass
    SnowPine,
    SnowBank,
    SnowRock,
    Cabin,
    MarkerPole,
    IceCliff,
    WarningSign,
    // forest road
    Pine,
    Oak,
    Bush,
    Log,
    MossRock,
    Fence,
    Signpost,
    Mushrooms,
};

// The kinds a location's roadside is made of, at least six.
const std::vector<PropKind>& RoadsidePropKinds(RoadTheme theme);
std::string_view PropKindName(PropKind kind);
// Tall props may stand between the camera and the cars, so only low ones go on the near side.
bool RoadsidePropIsTall(PropKind kind);
// The prop's mesh for that location (named "Roadside_<location>_<kind>"), built once.
std::shared_ptr<Mesh> RoadsidePropMesh(RoadTheme theme, PropKind kind);
// A prop object under parent, coloured from the location's palette.
GameObject* BuildRoadsideProp(GameObject* parent, RoadTheme theme, PropKind kind, const RoadPalette& palette);

}  // namespace lf
