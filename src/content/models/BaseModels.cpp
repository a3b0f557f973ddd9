/*
 * Builds a roadside base from simple solids. A build call picks a family, which sets the colours
 * and some of the shapes, and one of three layouts. The layout places its pieces through one kit
 * object, which creates them under the root and records parts, crew slots, gun mounts, supplies
 * and the two zone volumes in the returned model. Slots refer to parts and gun mounts, so those
 * must be built first. In a layout, x grows towards the road and z runs along it from entry to
 * exit.
 */
#include "content/models/BaseModels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "content/models/ModelGeo.h"
#include "content/models/ModelKit.h"
#include "content/models/SupplyDropModels.h"
#include "platform/core/GameObject.h"

namespace lf {

namespace {

using glm::vec3;

// Material slots of the kit: main wall colour, second colour, wood, metal, dark, the flag's
// colour and a cap (snow, sand bags, hazard paint, moss).
enum Sub { Main = 0, Second = 1, Wood = 2, Metal = 3, Dark = 4, Flag = 5, Cap = 6 };

// Colors is indexed by the slot enum above: entry 0 is Main, 5 is Flag and 6 is Cap. A new slot
// needs a colour in each row and a longer loop in the kit's constructor.
struct Family {
    LocationType Type;
    const char* Name;
    uint32_t Colors[7];
};

// A row's position is the family index, which also picks the row of TemplateNames, so both tables
// must keep the same order.
constexpr Family Families[] = {
    {LocationType::Location1,
     "Desert",
     {0xd9a066, 0xb8834a, 0x8a5a34, 0x8f949c, 0x3a2e26, 0xd8402a, 0xf0d8a8}},
    {LocationType::Location2,
     "Wasteland",
     {0x8a5a3a, 0x6f7a5a, 0x5a4030, 0x9a9080, 0x2a2624, 0xe0c030, 0xc8b890}},
    {LocationType::Location3, "City", {0x9a9aa6, 0x3f6a8a, 0x6a5040, 0xb0b4bc, 0x26262e, 0xff4fd8, 0xf2c230}},
    {LocationType::Location4, "Snow", {0x7a5a44, 0xb8c4d0, 0x5a4032, 0x9aa0a8, 0x2a2e36, 0x2a6cff, 0xf4f8fc}},
    {LocationType::Location5,
     "Forest",
     {0x7a5230, 0x4f7a3a, 0x5a3a22, 0x8a8f96, 0x263020, 0xe07a1f, 0x6fae4f}},
};

// Columns follow the variant number that BuildBaseModel switches on: 0 outpost, 1 camp, 2 fort.
constexpr std::string_view TemplateNames[5][3] = {
    {"Desert_Outpost", "Desert_Camp", "Desert_Fort"},
    {"Wasteland_Outpost", "Wasteland_Camp", "Wasteland_Fort"},
    {"City_Outpost", "City_Camp", "City_Fort"},
    {"Snow_Outpost", "Snow_Camp", "Snow_Fort"},
    {"Forest_Outpost", "Forest_Camp", "Forest_Fort"},
};

// Returns -1 for a type without a row. Callers must deal with that before indexing a table: the
// name lookup returns an empty view, and the builder falls back to row 0.
int FamilyIndex(LocationType t) {
    for (int i = 0; i < 5; ++i)
        if (Families[i].Type == t) return i;
    return -1;
}

constexpr float WallHeight = 1.5f;
constexpr float WallThickness = 0.6f;

// Places pieces for the layouts and fills `model` on the way, with positions relative to the
// base's root. Names and indices come from running counts, so changing the order of calls in a
// layout renumbers objects, slots and gun sockets.
class BaseKit {
public:
    // `family` indexes the table unchecked and must be 0 to 4. `fam` refers to the constant table,
    // which outlives the kit.
    BaseKit(GameObject* root, int family, int variant) : fam(Families[family]) {
        model.Family = fam.Type;
        model.Variant = variant;
        model.Root = root;
        model.PartsRoot = root->CreateChild("BaseParts");
        statics = root->CreateChild("BaseStatic");
        // Pushed in slot order, so that mats[Flag] is the flag's colour. The name joins family and
        // slot, as in BaseDesert0, so bases of one family ask for the same materials.
        for (int i = 0; i < 7; ++i)
            mats.push_back(ModelKit::Shared(std::string("Base") + fam.Name + std::to_string(i),
                                            ModelKit::Hex(fam.Colors[i])));
        // Gun mounts read the car kit's slots: paint, stripe, trim, metal.
        mountMats = {mats[Second], mats[Flag], mats[Dark], mats[Metal]};
    }

    LocationType Type() const { return fam.Type; }

    // A shared mesh per family, kind and size: the same wall on every base is one batch.
    std::shared_ptr<Mesh> Shape(const std::string& kind, const std::function<void(ModelGeo&)>& make) {
        // Whatever else the builder depends on must be part of `kind`, or two different shapes
        // would ask for the same mesh. A desert wall piece 3.5 long gets the key
        // Base_Desert_Wall35.
        const std::string key = std::string("Base_") + fam.Name + "_" + kind;
        return ModelKit::Cached(key, [&] {
            ModelGeo g(key);
            make(g);
            return g.Build();
        });
    }

    // Numbers run per kind from 1 through the whole base: the outpost's first wall line makes
    // BasePart_Wall_1 to 3 and its second goes on with 4.
    GameObject* Part(const std::string& kind, const std::shared_ptr<Mesh>& mesh, vec3 pos, float yaw = 0.f) {
        const std::string name = "BasePart_" + kind + "_" + std::to_string(++partCount[kind]);
        GameObject* g = ModelKit::MeshObject(model.PartsRoot, name, mesh, mats, pos, vec3(0.f, yaw, 0.f));
        model.Parts.push_back(g);
        return g;
    }

    // Goes under the other child and is not listed in model.Parts, so a piece that a slot waits
    // for has to be made with Part instead.
    GameObject* Static(const std::string& kind, const std::shared_ptr<Mesh>& mesh, vec3 pos,
                       float yaw = 0.f) {
        return ModelKit::MeshObject(statics, kind + "_" + std::to_string(++staticCount[kind]), mesh, mats,
                                    pos, vec3(0.f, yaw, 0.f));
    }

    // One wall piece, its base on y = 0, running along z.
    std::shared_ptr<Mesh> WallMesh(float len) {
        // The length in tenths, cut to a whole number: 3.5 gives 35 and 2.25 gives 22.
        const int tag = static_cast<int>(len * 10.f);
        return Shape("Wall" + std::to_string(tag), [this, len](ModelGeo& g) {
            const float h = WallHeight, t = WallThickness;
            switch (fam.Type) {
                case LocationType::Location1:  // adobe with crenellations
                    g.Box(Main, vec3(0.f, h * 0.5f, 0.f), vec3(t, h, len));
                    g.Box(Second, vec3(0.f, 0.15f, 0.f), vec3(t + 0.08f, 0.3f, len + 0.02f));
                    // Blocks 0.4 long, one every 0.9. A piece of 3.5 starts at z = -1.4 and gets
                    // four, centred at -1.2, -0.3, 0.6 and 1.5.
                    for (float z = -len * 0.5f + 0.35f; z < len * 0.5f - 0.2f; z += 0.9f)
                        g.Box(Main, vec3(0.f, h + 0.2f, z + 0.2f), vec3(t, 0.4f, 0.4f));
                    break;
                case LocationType::Location2:  // scrap panels with spikes on top
                    // Three panels of a third each. The middle one is 0.1 taller and leans the
                    // other way, and 0.05 of extra length makes neighbours overlap.
                    for (int i = 0; i < 3; ++i) {
                        const float seg = len / 3.f;
                        const float z = -len * 0.5f + seg * (static_cast<float>(i) + 0.5f);
                        g.Box(i % 2 ? Second : Main,
                              vec3(0.f, h * 0.5f + 0.05f * static_cast<float>(i % 2), z),
                              vec3(t * 0.5f, h + 0.1f * static_cast<float>(i % 2), seg + 0.05f),
                              vec3(0.f, 0.f, i % 2 ? 3.f : -2.f));
                        g.Box(Dark, vec3(t * 0.26f, h * 0.5f, z - seg * 0.3f), vec3(0.04f, h * 0.8f, 0.08f));
                    }
                    for (float z = -len * 0.5f + 0.3f; z < len * 0.5f; z += 0.6f)
                        g.Spike(Metal, vec3(0.f, h + 0.05f, z), 0.08f, 0.45f);
                    break;
                case LocationType::Location3:  // stacked barriers with hazard stripes
                    g.Box(Main, vec3(0.f, 0.25f, 0.f), vec3(t * 0.5f, 0.5f, len));
                    g.Box(Main, vec3(0.f, 0.95f, 0.f), vec3(t * 0.4f, 0.9f, len));
                    g.Box(Second, vec3(0.f, 1.65f, 0.f), vec3(t * 0.9f, 0.5f, len));
                    // The stripes are centred at x = 0.126, just outside the barrier's face at
                    // 0.12; any further in and the barrier would hide them.
                    for (float z = -len * 0.5f + 0.3f; z < len * 0.5f; z += 0.7f)
                        g.Box(Cap, vec3(t * 0.21f, 0.95f, z), vec3(0.02f, 0.2f, 0.3f), vec3(45.f, 0.f, 0.f));
                    break;
                case LocationType::Location4:  // logs laid flat under snow
                    for (int i = 0; i < 4; ++i)
                        g.Cylinder(Main, vec3(0.f, 0.24f + 0.45f * static_cast<float>(i), 0.f), 0.24f, len,
                                   vec3(90.f, 0.f, 0.f), 6);
                    g.Box(Cap, vec3(0.f, h + 0.05f, 0.f), vec3(t + 0.1f, 0.22f, len + 0.1f));
                    break;
                default:  // forest palisade: pointed stakes
                    for (float z = -len * 0.5f + 0.2f; z < len * 0.5f; z += 0.4f) {
                        // Between 1.35 and 1.5, worked out from the stake's z and not at random,
                        // so the cached mesh comes out the same whichever base builds it first.
                        const float hh = h - 0.15f * std::abs(std::sin(z * 3.1f));
                        g.Cylinder(Main, vec3(0.f, hh * 0.5f, z), 0.2f, hh, vec3(0.f), 6);
                        g.Spike(Wood, vec3(0.f, hh, z), 0.2f, 0.35f, vec3(0.f, 45.f, 0.f));
                    }
                    g.Box(Wood, vec3(0.22f, h * 0.6f, 0.f), vec3(0.08f, 0.14f, len));
                    break;
            }
        });
    }

    // A wall line along z at depth x, in pieces of at most 4, each a part that can be shot down.
    std::vector<GameObject*> Wall(float x, float z0, float z1) {
        std::vector<GameObject*> pieces;
        const float total = z1 - z0;
        // Rounding up keeps a piece at 4 or less: the outpost's line from -9 to 1.5 is 10.5 long
        // and gives three pieces of 3.5, centred at -7.25, -3.75 and -0.25. The lower bound of 1
        // keeps the division below from being by zero.
        const int n = std::max(1, static_cast<int>(std::ceil(total / 4.f)));
        const float len = total / static_cast<float>(n);
        for (int i = 0; i < n; ++i)
            pieces.push_back(
                Part("Wall", WallMesh(len), vec3(x, 0.f, z0 + len * (static_cast<float>(i) + 0.5f))));
        return pieces;
    }

    // A look-out on four legs; returns the deck top. Its rail (towards the road) and roof are
    // parts; the rail shields whoever stands there.
    vec3 Tower(vec3 base, float height, GameObject** rail) {
        // Of the tower's meshes only the legs depend on the height, so only their key holds it:
        // 3.2 gives TowerLegs32.
        auto legs =
            Shape("TowerLegs" + std::to_string(static_cast<int>(height * 10.f)), [height](ModelGeo& g) {
                for (float sx : {-1.f, 1.f})
                    for (float sz : {-1.f, 1.f})
                        g.Box(Wood, vec3(sx * 0.9f, height * 0.5f, sz * 0.9f), vec3(0.2f, height, 0.2f));
                for (float sz : {-1.f, 1.f})
                    g.Box(Wood, vec3(0.f, height * 0.45f, sz * 0.9f), vec3(1.9f, 0.12f, 0.12f),
                          vec3(0.f, 0.f, 35.f));
                g.Box(Dark, vec3(0.f, height - 0.08f, 0.f), vec3(2.3f, 0.16f, 2.3f));
                g.Box(Wood, vec3(-1.1f, height + 0.45f, 0.f), vec3(0.1f, 0.9f, 2.3f));
            });
        Static("TowerLegs", legs, base);
        const vec3 deck = base + vec3(0.f, height, 0.f);
        // Centred on its own origin and 0.9 high, so placing it 0.45 above the deck makes it stand
        // on the boards. The caller gets the part through `rail`, which must point to a variable,
        // and passes it to the slot on the deck.
        auto railMesh = Shape("TowerRail", [this](ModelGeo& g) {
            g.Box(Second, vec3(0.f), vec3(0.14f, 0.9f, 2.3f));
            g.Box(Flag, vec3(0.08f, 0.15f, 0.f), vec3(0.02f, 0.2f, 2.0f));
            if (fam.Type == LocationType::Location2)
                for (float z : {-0.8f, 0.f, 0.8f}) g.Spike(Metal, vec3(0.f, 0.45f, z), 0.07f, 0.35f);
        });
        *rail = Part("TowerRail", railMesh, deck + vec3(1.1f, 0.45f, 0.f));
        auto roof = Shape("TowerRoof", [this](ModelGeo& g) {
            for (float sx : {-1.f, 1.f}) g.Box(Wood, vec3(sx * 1.0f, -0.8f, 1.0f), vec3(0.1f, 1.6f, 0.1f));
            const bool pitched = fam.Type == LocationType::Location4 || fam.Type == LocationType::Location5;
            if (pitched) {
                // The two halves slope down from the middle: their inner edges rise to about y =
                // 0.67 near x = 0, where the cap at 0.68 covers the joint.
                for (float s : {-1.f, 1.f})
                    g.Box(Second, vec3(s * 0.62f, 0.3f, 0.f), vec3(1.4f, 0.12f, 2.6f),
                          vec3(0.f, 0.f, -s * 32.f));
                g.Box(Cap, vec3(0.f, 0.68f, 0.f), vec3(0.3f, 0.1f, 2.6f));
            } else {
                g.Box(Second, vec3(0.f, 0.f, 0.f), vec3(2.6f, 0.14f, 2.6f), vec3(0.f, 0.f, -8.f));
                g.Box(Flag, vec3(1.25f, -0.14f, 0.f), vec3(0.1f, 0.2f, 2.6f));
            }
        });
        Part("TowerRoof", roof, deck + vec3(0.f, 2.3f, 0.f));
        return deck;
    }

    // A ring of sand bags (or the family's like) round a gun; its front is a part that shields
    // the gunner. Adds the gunner's slot.
    void Nest(vec3 at, GunMountStyle style, AnimationType kind = AnimationType::Gunner, bool rolled = false) {
        auto ring = Shape("NestRing", [](ModelGeo& g) {
            for (float sz : {-1.f, 1.f})
                for (int i = 0; i < 2; ++i)
                    g.Box(Cap, vec3(-0.4f, 0.2f + 0.38f * static_cast<float>(i), sz * 1.0f),
                          vec3(1.5f, 0.38f, 0.5f), vec3(0.f, 5.f * sz, 0.f));
            g.Box(Cap, vec3(-1.2f, 0.2f, 0.f), vec3(0.5f, 0.38f, 2.4f));
        });
        Static("NestRing", ring, at);
        auto front = Shape("NestFront", [this](ModelGeo& g) {
            // Three courses of two bags. The middle course is shifted by 0.2 and turned the other
            // way, so that the joints don't line up.
            for (int i = 0; i < 3; ++i)
                for (float z : {-0.45f, 0.45f})
                    g.Box(Cap, vec3(0.f, 0.19f + 0.36f * static_cast<float>(i), z + (i % 2 ? 0.2f : 0.f)),
                          vec3(0.55f, 0.36f, 0.9f), vec3(0.f, i % 2 ? 6.f : -4.f, 0.f));
            g.Box(fam.Type == LocationType::Location3 ? Flag : Dark, vec3(0.28f, 0.9f, 0.f),
                  vec3(0.02f, 0.08f, 1.6f));
        });
        GameObject* shield = Part("NestFront", front, at + vec3(0.55f, 0.f, 0.f));
        // Taken before the push, so the first gun has socket 0 though its name is BaseGun_1. The
        // slot below stores this index.
        const int socket = static_cast<int>(model.GunSockets.size());
        model.GunSockets.push_back(BuildGunMount(statics, "BaseGun_" + std::to_string(socket + 1),
                                                 at + vec3(-0.1f, 0.45f, 0.f), style, mountMats));
        // Seen from the road come the front at x 0.55, the gun at -0.1 and the gunner at -0.85,
        // which puts the front between him and the road.
        Slot(kind, rolled, at + vec3(-0.85f, 0.f, 0.f), shield, socket);
    }

    // A plain block to stand on, behind cover.
    void Step(vec3 at) {
        auto step = Shape("Step", [](ModelGeo& g) {
            g.Box(Wood, vec3(0.f, 0.3f, 0.f), vec3(1.0f, 0.6f, 1.2f));
            g.Box(Dark, vec3(0.f, 0.61f, 0.f), vec3(0.9f, 0.02f, 1.1f));
        });
        Static("Step", step, at);
    }

    // The piece of a wall line nearest to z.
    static GameObject* PieceAt(const std::vector<GameObject*>& wall, float z) {
        // On a tie the earlier piece stays, and an empty line gives null. For z = -0.6 on the
        // outpost's wall the distances are 6.65, 3.15 and 0.35, so the third piece is chosen.
        GameObject* best = nullptr;
        for (GameObject* g : wall)
            if (!best || std::abs(g->GetTransform().LocalPosition().z - z) <
                             std::abs(best->GetTransform().LocalPosition().z - z))
                best = g;
        return best;
    }

    void Crates(vec3 at, int count, float yaw) {
        auto crate = Shape("Crate", [](ModelGeo& g) {
            g.Box(Wood, vec3(0.f, 0.45f, 0.f), vec3(0.9f, 0.9f, 0.9f));
            for (float y : {0.08f, 0.82f}) g.Box(Metal, vec3(0.f, y, 0.f), vec3(0.94f, 0.08f, 0.94f));
            g.Box(Dark, vec3(0.46f, 0.45f, 0.f), vec3(0.02f, 0.5f, 0.1f), vec3(45.f, 0.f, 0.f));
        });
        // The first two stand side by side, 0.95 apart. From the third on they go 0.9 higher and
        // 0.45 along, so the third rests across the first two and its top is at 1.8. The layouts
        // place money boxes by these numbers.
        for (int i = 0; i < count; ++i) {
            const vec3 p = at + vec3(0.f, i >= 2 ? 0.9f : 0.f,
                                     static_cast<float>(i % 2) * 0.95f - (i >= 2 ? -0.45f : 0.f));
            Part("Crate", crate, p, yaw + 7.f * static_cast<float>(i));
        }
    }

    void Barrels(vec3 at, int count) {
        auto barrel = Shape("Barrel", [](ModelGeo& g) {
            g.Cylinder(Second, vec3(0.f, 0.5f, 0.f), 0.38f, 1.0f, vec3(0.f), 10);
            for (float y : {0.2f, 0.8f}) g.Cylinder(Dark, vec3(0.f, y, 0.f), 0.4f, 0.07f, vec3(0.f), 10);
            g.Cylinder(Flag, vec3(0.f, 0.5f, 0.f), 0.395f, 0.2f, vec3(0.f), 10);
        });
        // The first barrel stands at `at` itself, since i > 0 is then 0. The others go round it at
        // 0.45, each 2.1 radians (about 120 degrees) further.
        for (int i = 0; i < count; ++i) {
            const float a = static_cast<float>(i) * 2.1f;
            Part("Barrel", barrel,
                 at + vec3(std::cos(a) * 0.45f * static_cast<float>(i > 0), 0.f,
                           std::sin(a) * 0.45f * static_cast<float>(i > 0)));
        }
    }

    // The family's hut behind the line: canvas tent, scrap shack, container, cabin.
    void Shack(vec3 at, float yaw) {
        auto shack = Shape("Shack", [this](ModelGeo& g) {
            switch (fam.Type) {
                case LocationType::Location1:
                case LocationType::Location5:  // tent
                    // Each side is 2.4 tall and leans 40 degrees inwards, so the tops nearly meet
                    // at a height of about 1.92, just under the ridge bar at 1.95.
                    for (float s : {-1.f, 1.f})
                        g.Box(Second, vec3(s * 0.85f, 1.0f, 0.f), vec3(0.12f, 2.4f, 3.4f),
                              vec3(0.f, 0.f, s * 40.f));
                    g.Wedge(Dark, vec3(0.f, 0.7f, 1.72f), vec3(1.2f, 1.4f, 0.04f));
                    g.Box(Flag, vec3(0.f, 1.95f, 0.f), vec3(0.2f, 0.1f, 3.5f));
                    break;
                case LocationType::Location3:  // container
                    g.Box(Second, vec3(0.f, 1.2f, 0.f), vec3(2.4f, 2.4f, 5.0f));
                    // Nine ribs from -2.2 to 2.2; the bound of 2.21 leaves room for rounding in
                    // the repeated additions, which could otherwise drop the last one.
                    for (float z = -2.2f; z <= 2.21f; z += 0.55f)
                        g.Box(Dark, vec3(1.21f, 1.2f, z), vec3(0.02f, 2.2f, 0.1f));
                    g.Box(Flag, vec3(1.22f, 1.9f, 0.f), vec3(0.02f, 0.3f, 3.6f));
                    break;
                case LocationType::Location4:  // cabin under snow
                    g.Box(Main, vec3(0.f, 1.0f, 0.f), vec3(2.6f, 2.0f, 3.2f));
                    for (float s : {-1.f, 1.f})
                        g.Box(Cap, vec3(s * 0.8f, 2.4f, 0.f), vec3(1.9f, 0.2f, 3.5f),
                              vec3(0.f, 0.f, -s * 30.f));
                    g.Box(Dark, vec3(1.31f, 0.8f, 0.5f), vec3(0.02f, 1.4f, 0.8f));
                    break;
                default:  // scrap shack
                    g.Box(Main, vec3(0.f, 1.1f, 0.f), vec3(2.6f, 2.2f, 3.0f), vec3(0.f, 0.f, 2.f));
                    g.Box(Second, vec3(0.1f, 2.3f, 0.f), vec3(3.0f, 0.12f, 3.4f), vec3(0.f, 0.f, -10.f));
                    g.Box(Dark, vec3(1.32f, 0.8f, -0.4f), vec3(0.02f, 1.5f, 0.9f));
                    break;
            }
        });
        Static("Shack", shack, at, yaw);
    }

    void FlagPole(vec3 at) {
        auto pole = Shape("FlagPole", [](ModelGeo& g) {
            g.Cylinder(Metal, vec3(0.f, 2.5f, 0.f), 0.06f, 5.f, vec3(0.f), 6);
            g.Box(Flag, vec3(0.f, 4.4f, -0.6f), vec3(0.04f, 0.8f, 1.2f));
            g.Box(Dark, vec3(0.f, 4.4f, -0.6f), vec3(0.05f, 0.2f, 0.5f));
        });
        Static("FlagPole", pole, at);
    }

    // A raised keep at the back with a platform for the big boss, shielded by its parapet.
    void Keep(vec3 at) {
        auto keep = Shape("Keep", [](ModelGeo& g) {
            g.Box(Main, vec3(0.f, 1.3f, 0.f), vec3(3.2f, 2.6f, 3.6f));
            g.Box(Second, vec3(0.f, 0.4f, 0.f), vec3(3.3f, 0.3f, 3.7f));
            g.Box(Dark, vec3(-0.5f, 2.65f, 0.f), vec3(2.4f, 0.1f, 3.2f));
            for (float z : {-1.6f, 1.6f}) g.Box(Wood, vec3(-1.55f, 3.1f, z), vec3(0.1f, 0.9f, 0.4f));
        });
        Static("Keep", keep, at);
        auto parapet = Shape("KeepParapet", [](ModelGeo& g) {
            g.Box(Second, vec3(0.f), vec3(0.3f, 0.9f, 3.6f));
            for (float z = -1.5f; z <= 1.51f; z += 0.75f)
                g.Box(Second, vec3(0.f, 0.6f, z), vec3(0.3f, 0.3f, 0.4f));
            g.Box(Flag, vec3(0.16f, 0.f, 0.f), vec3(0.02f, 0.2f, 3.2f));
        });
        // The platform's top is at 2.7 and the parapet is 0.9 high around its centre, hence 3.15.
        // The boss and his gas can are placed at 2.7 as well, so a change to the keep's height has
        // to move all three.
        GameObject* shield = Part("KeepParapet", parapet, at + vec3(1.45f, 3.15f, 0.f));
        Slot(AnimationType::BigBoss, true, at + vec3(0.2f, 2.7f, 0.f), shield, -1);
        // Behind the parapet at the boss's side: once the parapet is down, one shot halves him.
        Gas(at + vec3(0.8f, 2.7f, 1.2f), true);
    }

    // `at` is the surface the can stands on; the lift of 0.28 is added here. The number in the
    // name counts all supplies so far, so in the outpost three cans are followed by
    // Supply_MoneyBox_4.
    void Gas(vec3 at, bool forced) {
        model.Supplies.push_back(
            {BuildGasCan(model.PartsRoot, "Supply_GasCan_" + std::to_string(model.Supplies.size() + 1),
                         at + vec3(0.f, 0.28f, 0.f), 0.f),
             forced});
    }

    // As with the can, the caller gives the surface below and the lift, here 0.21, is added.
    void Money(vec3 at, bool forced) {
        model.Supplies.push_back(
            {BuildMoneyBox(model.PartsRoot, "Supply_MoneyBox_" + std::to_string(model.Supplies.size() + 1),
                           at + vec3(0.f, 0.21f, 0.f), 0.f),
             forced});
    }

    // `waitFor` is the part that shields this place, or null for none, and `socket` an index into
    // model.GunSockets, or -1 for no mounted gun. The quarter turn points the anchor's z axis
    // along x, towards the road.
    void Slot(AnimationType kind, bool rolled, vec3 at, GameObject* waitFor, int socket) {
        const std::string name = "Slot_" + EnumText(kind) + "_" + std::to_string(model.CrewSlots.size() + 1);
        GameObject* g = ModelKit::Anchor(model.Root, name, at, vec3(0.f, 90.f, 0.f));
        model.CrewSlots.push_back({kind, rolled, &g->GetTransform(), waitFor, socket});
    }

    // The zone starts a little before the first wall and ends past the last, across the road.
    void Volumes(float length) {
        model.Length = length;
        // Centred at x = 13 and 26 wide, a volume covers x from 0 to 26. With a length of 20 the
        // entry is centred at z = -14 and the exit at z = 12.
        const vec3 size(26.f, 4.f, 2.f);
        auto make = [&](const char* name, float z) {
            const vec3 center(13.f, 2.f, z);
            return BaseVolumeModel{ModelKit::Anchor(model.Root, name, center), center, size};
        };
        model.Enter = make("BaseEnter", -length * 0.5f - 4.f);
        model.Exit = make("BaseExit", length * 0.5f + 2.f);
    }

    // Filled by the helpers and copied out by BuildBaseModel. It points to objects under the root,
    // which don't go away with the kit.
    BaseModel model;

private:
    const Family& fam;
    GameObject* statics = nullptr;
    std::vector<std::shared_ptr<Material>> mats;
    std::vector<std::shared_ptr<Material>> mountMats;
    // Parts and statics are counted apart, so adding a static piece leaves the part names as they
    // are.
    std::map<std::string, int> partCount;
    std::map<std::string, int> staticCount;
};

// A wall along the front with a gap for one nest, a tower, crates, a barrel stack.
void Outpost(BaseKit& k) {
    // The two lines leave a gap from 1.5 to 4.5, with the nest at 3 in its middle. Only this
    // line's pieces are kept, as the rifleman's slot needs one of them.
    const std::vector<GameObject*> wall = k.Wall(-1.6f, -9.f, 1.5f);
    k.Wall(-1.6f, 4.5f, 9.f);
    k.Nest(vec3(-0.6f, 0.f, 3.f), GunMountStyle::Pedestal);
    GameObject* rail = nullptr;
    const vec3 deck = k.Tower(vec3(-4.2f, 0.f, -6.f), 3.2f, &rail);
    k.Slot(AnimationType::Provoker, true, deck + vec3(0.2f, 0.f, 0.3f), rail, -1);
    // A rifleman on a step behind the wall: the wall piece in front of him must go first.
    k.Step(vec3(-2.5f, 0.f, -0.6f));
    // Stands at 0.6, the height of the step's block, so the two have to change together.
    k.Slot(AnimationType::Gunner, false, vec3(-2.5f, 0.6f, -0.6f), BaseKit::PieceAt(wall, -0.6f), -1);
    k.Crates(vec3(-0.4f, 0.f, -6.2f), 3, 0.f);
    k.Barrels(vec3(-0.5f, 0.f, 6.5f), 3);
    // Two cans stacked at the foot of the wall, close enough to set each other off: one by the
    // rifleman, one by the nest's gunner.
    k.Gas(vec3(-0.9f, 0.f, -0.4f), true);
    k.Gas(vec3(-1.f, 0.f, 1.4f), true);
    k.Gas(vec3(-0.6f, 0.f, -4.2f), false);
    // On top of the third crate, which the pile above puts at z = -6.2 + 0.45 = -5.75 with its top
    // at 1.8.
    k.Money(vec3(-0.4f, 1.8f, -5.75f), true);
    k.Shack(vec3(-7.5f, 0.f, 1.5f), 0.f);
    k.FlagPole(vec3(-6.f, 0.f, -8.5f));
    k.Volumes(20.f);
}

// Two nests in the open, a tower with a mounted gun, low cover, more barrels and supplies.
void Camp(BaseKit& k) {
    k.Nest(vec3(-0.6f, 0.f, -6.f), GunMountStyle::Twin);
    k.Nest(vec3(-0.6f, 0.f, 5.5f), GunMountStyle::Pedestal, AnimationType::Gunner, true);
    k.Wall(-1.2f, -3.5f, 3.f);
    GameObject* rail = nullptr;
    const vec3 deck = k.Tower(vec3(-5.f, 0.f, 0.f), 3.6f, &rail);
    k.Slot(AnimationType::Provoker, false, deck + vec3(0.2f, 0.f, 0.f), rail, -1);
    // No part shields this one, so the slot has nothing to wait for.
    k.Slot(AnimationType::Provoker, true, vec3(-2.5f, 0.f, 2.f), nullptr, -1);
    k.Crates(vec3(-2.4f, 0.f, -2.5f), 2, 12.f);
    k.Barrels(vec3(-2.2f, 0.f, 8.5f), 2);
    k.Barrels(vec3(-3.2f, 0.f, -8.5f), 3);
    // Each by a nest's gunner.
    k.Gas(vec3(-0.9f, 0.f, -4.4f), false);
    k.Gas(vec3(-1.6f, 0.f, 7.f), false);
    // On the first crate of the pair, whose top is at 0.9.
    k.Money(vec3(-2.4f, 0.9f, -2.5f), false);
    k.Money(vec3(-4.f, 0.f, 3.5f), false);
    k.Shack(vec3(-8.f, 0.f, -5.f), 10.f);
    k.Shack(vec3(-8.5f, 0.f, 5.f), -8.f);
    k.FlagPole(vec3(-5.5f, 0.f, 8.f));
    k.Volumes(22.f);
}

// A wall between two towers, a nest at the gate and the keep behind with the big boss.
void Fort(BaseKit& k) {
    k.Wall(-1.6f, -11.f, -2.f);
    k.Wall(-1.6f, 2.f, 11.f);
    k.Nest(vec3(-0.6f, 0.f, 0.f), GunMountStyle::Twin);
    // The towers stand just past the wall's ends at -11 and 11. The one nearer the entry comes
    // first and gets `rolled` false, the other true.
    for (float z : {-12.5f, 12.5f}) {
        GameObject* rail = nullptr;
        const vec3 deck = k.Tower(vec3(-2.f, 0.f, z), 3.4f, &rail);
        k.Slot(AnimationType::Gunner, z > 0.f, deck + vec3(0.2f, 0.f, 0.f), rail, -1);
    }
    // Also adds the boss's slot and a gas can, so that can is the fort's first supply and the cans
    // below count on from 2.
    k.Keep(vec3(-6.5f, 0.f, 0.f));
    k.Crates(vec3(-0.3f, 0.f, 5.f), 3, -6.f);
    k.Barrels(vec3(-0.4f, 0.f, -5.5f), 3);
    // A pair beside the gate's nest: the one by the gunner sets off the one by the wall.
    k.Gas(vec3(-1.f, 0.f, -1.5f), true);
    k.Gas(vec3(-0.6f, 0.f, -2.9f), true);
    k.Gas(vec3(-0.5f, 0.f, 3.4f), false);
    // Again on the third crate: 5 + 0.45 = 5.45 along and 1.8 up.
    k.Money(vec3(-0.3f, 1.8f, 5.45f), true);
    k.Money(vec3(-5.f, 0.f, -3.f), false);
    k.Shack(vec3(-8.f, 0.f, -8.f), 0.f);
    k.FlagPole(vec3(-6.5f, 3.f, 1.4f));
    // Half of 28 is 14, which takes in the towers, whose decks end at 12.5 + 1.15 = 13.65.
    k.Volumes(28.f);
}

}  // namespace

// Built on the first call and kept for the rest of the run, so the reference stays valid.
const std::vector<LocationType>& BaseFamilies() {
    static const std::vector<LocationType> all = {LocationType::Location1, LocationType::Location2,
                                                  LocationType::Location3, LocationType::Location4,
                                                  LocationType::Location5};
    return all;
}

// Variants from 0 up to this count have a name; an unknown family has none.
int BaseTemplateCount(LocationType family) {
    return FamilyIndex(family) < 0 ? 0 : 3;
}

std::string_view BaseTemplateName(LocationType family, int variant) {
    const int f = FamilyIndex(family);
    if (f < 0 || variant < 0 || variant >= 3) return {};
    return TemplateNames[f][variant];
}

BaseModel BuildBaseModel(LocationType family, int variant, GameObject* root) {
    // An unknown family is built as row 0 of the table instead of failing, so the index is in
    // range for the kit.
    const int f = std::max(FamilyIndex(family), 0);
    // Wraps any variant into 0 to 2, negative ones too: 4 gives 1, and -1 gives 2, the fort.
    // BaseTemplateName does not wrap and returns an empty name for both.
    const int v = ((variant % 3) + 3) % 3;
    BaseKit k(root, f, v);
    switch (v) {
        case 0:
            Outpost(k);
            break;
        case 1:
            Camp(k);
            break;
        default:
            Fort(k);
            break;
    }
    return k.model;
}

}  // namespace lf
