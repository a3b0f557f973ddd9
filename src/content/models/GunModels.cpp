/*
 * Turns a gun kind into a small object tree: a root carrying the gun's mesh, anchors at the barrel
 * ends and, for the minigun, a separate barrel cluster that can spin. Colours, parts, muzzle
 * points and names each come from a switch on the kind, and BuildGunModel joins them. Meshes and
 * materials go through ModelKit's caches under keys that include the gun's name where guns differ,
 * so later guns of a kind reuse the first one's geometry. A new kind therefore needs a case in
 * each switch, an entry in the list of kinds and a name of its own.
 */
#include "content/models/GunModels.h"

#include <cmath>
#include <string>

#include "content/models/ModelGeo.h"
#include "content/models/ModelKit.h"
#include "platform/core/GameObject.h"

namespace lf {

namespace {

using glm::vec3;

// Material slots: the gun's own colour, dark parts, metal, and a flat glow.
enum Sub { Body = 0, Dark = 1, Metal = 2, Glow = 3 };

const vec3 AlongZ(90.f, 0.f, 0.f);  // cylinders are built along y

// The two colours that vary by gun, written as 0xRRGGBB; the dark and metal slots look the same on
// all guns.
struct GunLook {
    uint32_t body;
    uint32_t glow;
};

// A kind without a case gets a grey body and a white glow, so it still has usable materials.
GunLook LookOf(GunType k) {
    switch (k) {
        case GunType::MachineGun:
            return {0x6b7355, 0xffd040};
        case GunType::BoomR:
            return {0xe07a1f, 0xff3020};
        case GunType::FlameThrower:
            return {0xc8321e, 0xffa020};
        case GunType::Minigun:
            return {0x5a5f6a, 0xffe070};
        case GunType::HawkX2:
            return {0x3f7fd0, 0xbfe8ff};
        case GunType::RX4:
            return {0x3a4a3a, 0xff5a30};
        case GunType::ModelG:
            return {0x3c9a4a, 0xd8ff60};
        case GunType::MrRed:
            return {0xd01e2e, 0xffe0a0};
        case GunType::Plasmagun:
            return {0x7a3ad0, 0x5ef0ff};
        case GunType::LightningGun:
            return {0x2a3a6a, 0x9fd8ff};
        case GunType::Pulse:
            return {0x1f9a9a, 0x7fffe0};
        case GunType::ZBeam:
            return {0x2e2e36, 0xff3af0};
        default:
            break;
    }
    return {0x808080, 0xffffff};
}

// Adds the fixed parts of one gun in its root's space, with z as the firing direction. The barrel
// ends here and the points in MuzzlesOf are separate hand-kept numbers: moving or lengthening a
// barrel means changing both. A kind without a case adds no parts.
void Shape(GunType k, ModelGeo& g) {
    switch (k) {
        case GunType::MachineGun:
            g.Box(Body, vec3(0.f, 0.2f, 0.05f), vec3(0.3f, 0.28f, 0.7f));
            g.Cylinder(Metal, vec3(0.f, 0.22f, 0.75f), 0.05f, 0.9f, AlongZ, 8);
            g.Cylinder(Dark, vec3(0.f, 0.22f, 0.6f), 0.1f, 0.5f, AlongZ, 8);
            g.Box(Dark, vec3(0.2f, 0.12f, 0.05f), vec3(0.12f, 0.26f, 0.3f));
            g.Box(Dark, vec3(0.f, 0.36f, -0.05f), vec3(0.06f, 0.06f, 0.3f));
            g.Box(Dark, vec3(0.f, 0.05f, 0.f), vec3(0.2f, 0.12f, 0.2f));
            break;
        case GunType::BoomR:
            g.Cylinder(Body, vec3(0.f, 0.3f, 0.2f), 0.22f, 1.4f, AlongZ, 10);
            g.Cylinder(Dark, vec3(0.f, 0.3f, 0.92f), 0.26f, 0.12f, AlongZ, 10);
            g.Cylinder(Dark, vec3(0.f, 0.3f, -0.52f), 0.25f, 0.1f, AlongZ, 10);
            // The spike stands on its base, unlike the centred cylinders: from z = 0.75 and 0.28
            // long, its tip reaches 1.03, just past the front ring, which ends at 0.98.
            g.Spike(Glow, vec3(0.f, 0.3f, 0.75f), 0.12f, 0.28f, AlongZ);
            g.Box(Dark, vec3(0.f, 0.06f, 0.1f), vec3(0.16f, 0.14f, 0.3f));
            g.Box(Metal, vec3(0.18f, 0.42f, 0.3f), vec3(0.06f, 0.12f, 0.3f));
            break;
        case GunType::FlameThrower:
            g.Box(Dark, vec3(0.f, 0.18f, 0.1f), vec3(0.26f, 0.22f, 0.7f));
            g.Cylinder(Body, vec3(-0.24f, 0.3f, -0.05f), 0.17f, 0.7f, AlongZ, 10);
            g.Cylinder(Body, vec3(0.24f, 0.3f, -0.05f), 0.17f, 0.7f, AlongZ, 10);
            g.Cylinder(Metal, vec3(0.f, 0.24f, 0.75f), 0.07f, 0.7f, AlongZ, 8);
            g.Cylinder(Dark, vec3(0.f, 0.24f, 1.12f), 0.11f, 0.12f, AlongZ, 8);
            g.Box(Glow, vec3(0.f, 0.16f, 1.12f), vec3(0.05f, 0.05f, 0.08f));
            break;
        // Only the housing, side drum and top handle are built here. The barrels are a mesh of
        // their own in BuildGunModel, because they must turn while this part stays still.
        case GunType::Minigun:
            g.Box(Body, vec3(0.f, 0.24f, -0.1f), vec3(0.36f, 0.36f, 0.5f));
            // A turn of 90 degrees about z lays the drum's axis along x, so it sticks out of the
            // side of the housing, from x = 0.14 to 0.34.
            g.Cylinder(Dark, vec3(0.24f, 0.22f, -0.1f), 0.16f, 0.2f, vec3(0.f, 0.f, 90.f), 10);
            g.Box(Dark, vec3(0.f, 0.46f, -0.2f), vec3(0.08f, 0.1f, 0.3f));
            break;
        case GunType::HawkX2:
            g.Box(Body, vec3(0.f, 0.22f, 0.f), vec3(0.56f, 0.26f, 0.7f));
            for (float x : {-0.18f, 0.18f}) {
                g.Cylinder(Metal, vec3(x, 0.24f, 0.7f), 0.07f, 0.8f, AlongZ, 8);
                g.Cylinder(Dark, vec3(x, 0.24f, 1.06f), 0.1f, 0.12f, AlongZ, 8);
            }
            g.Box(Glow, vec3(0.f, 0.36f, 0.1f), vec3(0.3f, 0.03f, 0.4f));
            g.Wedge(Body, vec3(0.f, 0.42f, -0.1f), vec3(0.4f, 0.14f, 0.4f));
            break;
        case GunType::RX4:
            g.Box(Body, vec3(0.f, 0.36f, 0.1f), vec3(0.66f, 0.62f, 0.9f));
            for (float x : {-0.16f, 0.16f})
                for (float y : {0.21f, 0.51f}) {
                    g.Cylinder(Dark, vec3(x, y, 0.56f), 0.12f, 0.04f, AlongZ, 10);
                    g.Spike(Glow, vec3(x, y, 0.5f), 0.07f, 0.12f, AlongZ);
                }
            g.Box(Metal, vec3(0.f, 0.36f, -0.36f), vec3(0.7f, 0.66f, 0.06f));
            break;
        case GunType::ModelG:
            g.Box(Body, vec3(0.f, 0.2f, -0.15f), vec3(0.3f, 0.26f, 0.5f));
            g.Cylinder(Dark, vec3(0.f, 0.26f, 0.22f), 0.24f, 0.36f, AlongZ, 8);
            // Six discs at 60 degree steps on a circle of radius 0.15 around the drum's axis at y
            // = 0.26. The drum's front face is at z = 0.4, so each 0.02 thick disc stands out by
            // 0.01 and stays visible.
            for (int i = 0; i < 6; ++i) {
                float a = glm::radians(60.f * static_cast<float>(i));
                g.Cylinder(Body, vec3(std::cos(a) * 0.15f, 0.26f + std::sin(a) * 0.15f, 0.4f), 0.05f, 0.02f,
                           AlongZ, 6);
            }
            g.Cylinder(Metal, vec3(0.f, 0.26f, 0.62f), 0.11f, 0.5f, AlongZ, 10);
            g.Cylinder(Body, vec3(0.f, 0.26f, 0.88f), 0.14f, 0.08f, AlongZ, 10);
            break;
        case GunType::MrRed:
            g.Ball(Body, vec3(0.f, 0.34f, -0.05f), vec3(0.6f, 0.56f, 0.7f));
            g.Cylinder(Body, vec3(0.f, 0.34f, 0.5f), 0.16f, 0.6f, AlongZ, 10);
            g.Cylinder(Dark, vec3(0.f, 0.34f, 0.86f), 0.26f, 0.16f, AlongZ, 10);
            g.Box(Glow, vec3(0.f, 0.62f, -0.05f), vec3(0.2f, 0.06f, 0.2f));
            g.Box(Dark, vec3(0.f, 0.06f, -0.05f), vec3(0.2f, 0.12f, 0.2f));
            break;
        case GunType::Plasmagun:
            g.Box(Body, vec3(0.f, 0.22f, -0.15f), vec3(0.34f, 0.3f, 0.6f));
            g.Ball(Glow, vec3(0.f, 0.3f, 0.25f), vec3(0.32f, 0.32f, 0.32f));
            g.Cylinder(Metal, vec3(0.f, 0.3f, 0.65f), 0.06f, 0.7f, AlongZ, 8);
            for (float z : {0.5f, 0.7f, 0.9f}) g.Cylinder(Body, vec3(0.f, 0.3f, z), 0.13f, 0.06f, AlongZ, 10);
            g.Cylinder(Glow, vec3(0.f, 0.3f, 1.02f), 0.08f, 0.04f, AlongZ, 8);
            break;
        case GunType::LightningGun:
            g.Box(Body, vec3(0.f, 0.22f, -0.1f), vec3(0.36f, 0.3f, 0.6f));
            g.Cylinder(Metal, vec3(0.f, 0.28f, 0.45f), 0.09f, 0.6f, AlongZ, 8);
            for (float z : {0.3f, 0.45f, 0.6f})
                g.Cylinder(Glow, vec3(0.f, 0.28f, z), 0.12f, 0.04f, AlongZ, 10);
            // Three prongs around the barrel axis at y = 0.28. The same angle places each prong
            // and rolls it about z, so all three show the same side to the axis. It is in degrees
            // for the Euler angle but in radians for cos and sin.
            for (float a : {0.f, 120.f, 240.f}) {
                float r = glm::radians(a);
                g.Box(Dark, vec3(std::cos(r) * 0.14f, 0.28f + std::sin(r) * 0.14f, 0.85f),
                      vec3(0.05f, 0.05f, 0.3f), vec3(0.f, 0.f, a));
            }
            g.Ball(Glow, vec3(0.f, 0.28f, 0.92f), vec3(0.14f, 0.14f, 0.14f));
            break;
        case GunType::Pulse:
            g.Box(Body, vec3(0.f, 0.22f, -0.15f), vec3(0.4f, 0.3f, 0.5f));
            g.Cylinder(Dark, vec3(0.f, 0.3f, 0.45f), 0.07f, 0.9f, AlongZ, 8);
            for (int i = 0; i < 3; ++i) {
                // The rings grow towards the front: z = 0.3, 0.55, 0.8 with radii 0.16, 0.2, 0.24.
                // Each glow disc is 70% as wide and centred 0.04 further on, so it emerges from
                // the ring's front face instead of being buried in it.
                float z = 0.3f + 0.25f * static_cast<float>(i), r = 0.16f + 0.04f * static_cast<float>(i);
                g.Cylinder(Body, vec3(0.f, 0.3f, z), r, 0.06f, AlongZ, 12);
                g.Cylinder(Glow, vec3(0.f, 0.3f, z + 0.04f), r * 0.7f, 0.03f, AlongZ, 12);
            }
            break;
        case GunType::ZBeam:
            g.Box(Body, vec3(0.f, 0.22f, -0.2f), vec3(0.3f, 0.28f, 0.7f));
            g.Box(Body, vec3(0.f, 0.26f, 0.6f), vec3(0.18f, 0.16f, 1.0f));
            for (float x : {-0.16f, 0.16f}) g.Box(Dark, vec3(x, 0.26f, 0.5f), vec3(0.03f, 0.3f, 0.6f));
            g.Cylinder(Glow, vec3(0.f, 0.26f, 1.12f), 0.07f, 0.04f, AlongZ, 10);
            g.Cylinder(Metal, vec3(0.f, 0.44f, -0.05f), 0.06f, 0.4f, AlongZ, 8);
            g.Box(Glow, vec3(0.f, 0.36f, 0.6f), vec3(0.04f, 0.02f, 0.8f));
            break;
        default:
            break;
    }
}

// Muzzle points in the root's space, at or slightly ahead of the barrel ends set in Shape. For the
// machine gun the barrel is centred at z = 0.75 and 0.9 long, so it ends at 1.2 and the muzzle
// sits at 1.22. The order decides the numbering of the anchors, and the fallback keeps the list
// from being empty.
std::vector<vec3> MuzzlesOf(GunType k) {
    switch (k) {
        case GunType::MachineGun:
            return {{0.f, 0.22f, 1.22f}};
        case GunType::BoomR:
            return {{0.f, 0.3f, 0.98f}};
        case GunType::FlameThrower:
            return {{0.f, 0.24f, 1.2f}};
        case GunType::Minigun:
            return {{0.f, 0.24f, 1.05f}};
        case GunType::HawkX2:
            return {{-0.18f, 0.24f, 1.12f}, {0.18f, 0.24f, 1.12f}};
        case GunType::RX4:
            return {{-0.16f, 0.51f, 0.6f}, {0.16f, 0.51f, 0.6f}, {-0.16f, 0.21f, 0.6f}, {0.16f, 0.21f, 0.6f}};
        case GunType::ModelG:
            return {{0.f, 0.26f, 0.94f}};
        case GunType::MrRed:
            return {{0.f, 0.34f, 0.96f}};
        case GunType::Plasmagun:
            return {{0.f, 0.3f, 1.05f}};
        case GunType::LightningGun:
            return {{0.f, 0.28f, 1.0f}};
        case GunType::Pulse:
            return {{0.f, 0.3f, 0.92f}};
        case GunType::ZBeam:
            return {{0.f, 0.26f, 1.16f}};
        default:
            break;
    }
    return {{0.f, 0.2f, 1.f}};
}

}  // namespace

// The returned pointers refer to objects in the tree under parent, so they are of use only while
// that tree exists.
GunModel BuildGunModel(GunType kind, GameObject* parent) {
    GunModel m;
    m.Kind = kind;
    std::string name(GunModelName(kind));
    GunLook look = LookOf(kind);
    // The order must follow Sub, since a part's slot number picks its material here. Body and glow
    // names include the gun's name because the cache goes by name alone; the dark and metal
    // materials are single objects shared by all guns, so altering one alters it everywhere.
    std::vector<std::shared_ptr<Material>> mats = {
        ModelKit::Shared("Gun" + name, ModelKit::Hex(look.body)),
        ModelKit::Shared("GunDark", ModelKit::Hex(0x26272c)),
        ModelKit::Shared("GunMetal", ModelKit::Hex(0xa7adb5)),
        ModelKit::SharedFlat("GunGlow" + name, ModelKit::Hex(look.glow))};
    auto mesh = ModelKit::Cached("Gun" + name, [kind] {
        ModelGeo g("Gun");
        Shape(kind, g);
        return g.Build();
    });
    m.Root = ModelKit::MeshObject(parent, name, mesh, mats);
    if (kind == GunType::Minigun) {
        // The barrels are built around the z axis through their own origin, so spinning the object
        // about z keeps them on their circle of radius 0.1. They use the same slot numbers as the
        // body and can take the same material list.
        auto barrels = ModelKit::Cached("GunMinigunBarrels", [] {
            ModelGeo g("MinigunBarrels");
            for (int i = 0; i < 6; ++i) {
                float a = glm::radians(60.f * static_cast<float>(i));
                g.Cylinder(Metal, vec3(std::cos(a) * 0.1f, std::sin(a) * 0.1f, 0.45f), 0.035f, 0.9f, AlongZ,
                           6);
            }
            g.Cylinder(Dark, vec3(0.f, 0.f, 0.3f), 0.16f, 0.08f, AlongZ, 10);
            g.Cylinder(Dark, vec3(0.f, 0.f, 0.75f), 0.15f, 0.06f, AlongZ, 10);
            return g.Build();
        });
        // The offset puts the spin axis at y = 0.24 and the barrels from z = 0.15 to 1.05, which
        // is where MuzzlesOf places the minigun's muzzle. The muzzle anchor hangs from the root,
        // so it does not turn with the barrels.
        m.Spinner = ModelKit::MeshObject(m.Root, name + "_Barrels", barrels, mats, vec3(0.f, 0.24f, 0.15f));
    }
    std::vector<vec3> muzzles = MuzzlesOf(kind);
    for (size_t i = 0; i < muzzles.size(); ++i) {
        // A lone muzzle has no number; several count from 1, so HawkX2 gets Muzzle_1 at x = -0.18
        // and Muzzle_2 at x = 0.18.
        std::string mn = muzzles.size() == 1 ? "Muzzle" : "Muzzle_" + std::to_string(i + 1);
        m.Muzzles.push_back(&ModelKit::Anchor(m.Root, mn, muzzles[i])->GetTransform());
    }
    return m;
}

// The list is written by hand and kept for the whole run, so callers may hold on to the reference.
const std::vector<GunType>& AllGunModelKinds() {
    static const std::vector<GunType> all = {GunType::MachineGun,   GunType::BoomR,  GunType::FlameThrower,
                                             GunType::Minigun,      GunType::HawkX2, GunType::RX4,
                                             GunType::ModelG,       GunType::MrRed,  GunType::Plasmagun,
                                             GunType::LightningGun, GunType::Pulse,  GunType::ZBeam};
    return all;
}

// The name is also part of the mesh and material keys, so two kinds with one name would share
// whichever look was built first. The views point at string literals and do not expire.
std::string_view GunModelName(GunType kind) {
    switch (kind) {
        case GunType::MachineGun:
            return "MachineGun";
        case GunType::BoomR:
            return "BoomR";
        case GunType::FlameThrower:
            return "FlameThrower";
        case GunType::Minigun:
            return "Minigun";
        case GunType::HawkX2:
            return "HawkX2";
        case GunType::RX4:
            return "RX4";
        case GunType::ModelG:
            return "ModelG";
        case GunType::MrRed:
            return "MrRed";
        case GunType::Plasmagun:
            return "Plasmagun";
        case GunType::LightningGun:
            return "LightningGun";
        case GunType::Pulse:
            return "Pulse";
        case GunType::ZBeam:
            return "ZBeam";
        default:
            break;
    }
    return "Gun";
}

// Counts the same list BuildGunModel makes its anchors from, so the two agree without a gun having
// to be built.
int GunMuzzleCount(GunType kind) {
    return static_cast<int>(MuzzlesOf(kind).size());
}

}  // namespace lf
