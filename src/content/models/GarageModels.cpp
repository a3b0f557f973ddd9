/*
 * Builds the garage scene: a room mesh, a round stand with a mount for the car, two loose decor
 * parts and a fixed camera view. Room and StandMesh share one slot numbering, and BuildGarageModel
 * passes the same material list to both. The props are placed by coordinates that repeat those
 * inside Room, so furniture moved there has to be moved in BuildGarageModel as well.
 */
#include "content/models/GarageModels.h"

#include <string>

#include "content/models/DecorPartModels.h"
#include "content/models/ModelGeo.h"
#include "content/models/ModelKit.h"
#include "platform/core/GameObject.h"

namespace lf {

namespace {

using glm::vec3;

// Material slots: floor tiles (two), walls, wall band, metal, dark, a flat lamp glow, the stand's accent.
enum Sub { TileA = 0, TileB = 1, WallSub = 2, Band = 3, Metal = 4, Dark = 5, Lamp = 6, Accent = 7 };

// The checker floor relies on this half size: seven tiles of 2 reach from -7 to 7.
constexpr float RoomHalf = 7.f, WallHeight = 5.f;

// The tile test compares the remainder with 0 because indices go negative: -1 % 2 is -1 in C++, so
// a test for 1 would miss those tiles.
std::shared_ptr<Mesh> Room() {
    return ModelKit::Cached("GarageRoom", [] {
        ModelGeo g("GarageRoom");
        // A checker floor of big tiles.
        for (int x = -3; x < 4; ++x)
            for (int z = -3; z < 4; ++z)
                g.Box((x + z) % 2 == 0 ? TileA : TileB,
                      vec3(2.f * static_cast<float>(x), -0.05f, 2.f * static_cast<float>(z)),
                      vec3(2.f, 0.1f, 2.f));
        // Back and left walls; the camera looks in from the open corner.
        g.Box(WallSub, vec3(0.f, WallHeight * 0.5f, -RoomHalf), vec3(RoomHalf * 2.f, WallHeight, 0.3f));
        g.Box(WallSub, vec3(-RoomHalf, WallHeight * 0.5f, 0.f), vec3(0.3f, WallHeight, RoomHalf * 2.f));
        // The walls' inner faces are 0.15 in front of their centres. Bands and the door start at
        // that face, and the door's slats start at the door's front, so no two surfaces coincide.
        g.Box(Band, vec3(0.f, 1.0f, -RoomHalf + 0.17f), vec3(RoomHalf * 2.f, 0.4f, 0.04f));
        g.Box(Band, vec3(-RoomHalf + 0.17f, 1.0f, 0.f), vec3(0.04f, 0.4f, RoomHalf * 2.f));
        // A roller door in the back wall.
        g.Box(Metal, vec3(2.5f, 1.8f, -RoomHalf + 0.18f), vec3(4.2f, 3.6f, 0.06f));
        // Slats run from 0.3 to 3.5 in steps of 0.4, nine in all, within the door's height of 3.6.
        for (float y = 0.3f; y < 3.6f; y += 0.4f)
            g.Box(Dark, vec3(2.5f, y, -RoomHalf + 0.22f), vec3(4.2f, 0.04f, 0.02f));
        // Shelves of tyres and a tool board on the left wall, a work bench.
        for (float y : {1.0f, 2.2f}) g.Box(Dark, vec3(-RoomHalf + 0.5f, y, -2.5f), vec3(0.8f, 0.08f, 3.f));
        // The heights pair with the shelves at 1.0 and 2.2: a tyre of radius 0.38 centred at 1.45
        // has its underside at 1.07, just over the shelf top at 1.04.
        for (int i = 0; i < 3; ++i)
            for (float y : {1.45f, 2.65f})
                g.Cylinder(Dark, vec3(-RoomHalf + 0.5f, y, -3.5f + static_cast<float>(i)), 0.38f, 0.3f,
                           vec3(90.f, 0.f, 0.f), 10);
        g.Box(Band, vec3(-RoomHalf + 0.2f, 2.4f, 2.f), vec3(0.04f, 1.6f, 3.f));
        for (float z : {1.f, 1.6f, 2.2f, 2.8f})
            g.Box(Metal, vec3(-RoomHalf + 0.25f, 2.5f, z), vec3(0.06f, 0.7f, 0.1f), vec3(15.f, 0.f, 0.f));
        g.Box(Dark, vec3(-3.f, 0.9f, -RoomHalf + 0.7f), vec3(3.f, 0.1f, 1.f));
        for (float x : {-4.3f, -1.7f}) g.Box(Metal, vec3(x, 0.45f, -RoomHalf + 0.7f), vec3(0.1f, 0.9f, 0.9f));
        // Two hanging lamps.
        for (float x : {-2.f, 2.f}) {
            // The cord spans y 3.8 to 5.0, from the shade up to WallHeight.
            g.Box(Dark, vec3(x, 4.4f, -1.f), vec3(0.04f, 1.2f, 0.04f));
            g.Box(Dark, vec3(x, 3.8f, -1.f), vec3(1.2f, 0.14f, 0.5f));
            g.Box(Lamp, vec3(x, 3.72f, -1.f), vec3(1.1f, 0.04f, 0.4f));
        }
        return g.Build();
    });
}

std::shared_ptr<Mesh> StandMesh() {
    return ModelKit::Cached("GarageStand", [] {
        ModelGeo g("GarageStand");
        g.Cylinder(Dark, vec3(0.f, 0.1f, 0.f), 3.4f, 0.2f, vec3(0.f), 16);
        g.Cylinder(Metal, vec3(0.f, 0.21f, 0.f), 3.2f, 0.04f, vec3(0.f), 16);
        // The next disc is higher but narrower, so this one shows as a ring between radius 2.9 and
        // 3.25.
        g.Cylinder(Accent, vec3(0.f, 0.235f, 0.f), 3.25f, 0.02f, vec3(0.f), 16);
        g.Cylinder(Metal, vec3(0.f, 0.24f, 0.f), 2.9f, 0.02f, vec3(0.f), 16);
        // Marks on the rim show the stand turning.
        for (int i = 0; i < 8; ++i)
            g.Box(Accent, vec3(0.f, 0.255f, 3.05f), vec3(0.3f, 0.02f, 0.3f),
                  vec3(0.f, 45.f * static_cast<float>(i), 0.f));
        return g.Build();
    });
}

}  // namespace

GarageModel BuildGarageModel(GameObject* root) {
    GarageModel m;
    m.Root = root;
    // The order must follow Sub, since the meshes refer to materials by slot number. The stand
    // uses just some of them but needs the whole list for its numbers to hold.
    const std::vector<std::shared_ptr<Material>> mats = {
        ModelKit::Shared("GarageTileA", ModelKit::Hex(0x4a4e5a)),
        ModelKit::Shared("GarageTileB", ModelKit::Hex(0x5c6170)),
        ModelKit::Shared("GarageWall", ModelKit::Hex(0x8a93a8)),
        ModelKit::Shared("GarageBand", ModelKit::Hex(0xf2c230)),
        ModelKit::Shared("GarageMetal", ModelKit::Hex(0xb0b4bc)),
        ModelKit::Shared("GarageDark", ModelKit::Hex(0x26272e)),
        ModelKit::SharedFlat("GarageLamp", ModelKit::Hex(0xfff4c8)),
        ModelKit::Shared("GarageAccent", ModelKit::Hex(0xa742ff))};
    ModelKit::MeshObject(root, "GarageRoom", Room(), mats);
    GameObject* stand = ModelKit::MeshObject(root, "GarageStand", StandMesh(), mats, vec3(0.f));
    m.Stand = &stand->GetTransform();
    // Being a child of the stand, the car's mount turns with it. Its height of 0.26 is just above
    // the stand's upper plate at 0.25.
    m.CarRoot = &ModelKit::Anchor(stand, "GarageCarRoot", vec3(0.f, 0.26f, 0.f))->GetTransform();
    // A spare wheel and an engine on the floor, from the decor parts.
    const auto decor = DecorMaterials("GaragePaint", {ModelKit::Hex(0xa742ff), ModelKit::Hex(0xf4f4f4)});
    GameObject* wheel =
        ModelKit::MeshObject(root, "GarageWheel", DecorPartMesh(CarDecorType::Wheels, "Wheels_Sport"), decor,
                             vec3(-5.2f, 0.25f, 3.2f), vec3(0.f, 0.f, 0.f));
    // Unrotated, the wheel lies flat. Its width becomes 0.5, so the centre height of 0.25 puts it
    // exactly on the floor.
    wheel->GetTransform().SetLocalScale(vec3(0.6f, 0.5f, 0.6f));
    // This is the work bench's centre in x and z, and 0.96 is just above its top at 0.95.
    ModelKit::MeshObject(root, "GarageEngine", DecorPartMesh(CarDecorType::Engine, "Engine_V8"), decor,
                         vec3(-3.f, 0.96f, -RoomHalf + 0.7f), vec3(0.f, 20.f, 0.f));
    // The camera stands outside the room on the +x, +z side, so a wall added on either of those
    // sides would block the view.
    m.CameraPosition = vec3(9.f, 7.f, 16.f);
    m.CameraTarget = vec3(0.f, 1.1f, 0.f);
    return m;
}

}  // namespace lf
