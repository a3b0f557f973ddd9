/*
 * Models the scenery beside the road from simple solids and hands it out as scene objects. One
 * table gives each location its name, sign colours and prop kinds; another gives each kind its
 * name and whether it is tall. The road builder reads kinds, heights and mesh bounds to choose and
 * space props, then asks for the objects and places them. Both steps find the mesh by a name made
 * of location and kind, so the measured size is the drawn one. Shapes name colours by slot number;
 * materials fill the slots when the object is built.
 */
#include "content/models/RoadsideProps.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "content/models/ModelGeo.h"
#include "content/models/ModelKit.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"

namespace lf {

namespace {

using glm::vec3;

// Material slots: the palette's three prop colours, a light (snow caps; lit windows and lamps in
// the city), a dark, and two sign colours of the location.
enum Sub { A = 0, B = 1, C = 2, Light = 3, Dark = 4, Hue = 5, Hue2 = 6 };

// What sets one location's props apart. Name goes into both the object names and the mesh cache
// names, while the two hues fill the sign colour slots that the palette does not cover.
struct ThemeLook {
    RoadTheme Theme;
    const char* Name;
    uint32_t Hue;
    uint32_t Hue2;
    // The road builder walks this list as a cycle, so reordering it changes which props a given
    // seed produces. A location needs low kinds for the near side and tall ones for the skyline,
    // because a row that finds no fitting kind stays empty.
    std::vector<PropKind> Kinds;
};

// Built on the first call and kept until the program ends, so references into it can be handed out
// freely.
const std::vector<ThemeLook>& Looks() {
    static const std::vector<ThemeLook> all = {
        {RoadTheme::DesertCanyon,
         "Desert",
         0xf2c230,
         0xe86a8a,
         {PropKind::Mesa, PropKind::RockSpire, PropKind::Boulders, PropKind::Saguaro, PropKind::BarrelCactus,
          PropKind::DeadTree, PropKind::WoodSign, PropKind::Arch}},
        {RoadTheme::Wasteland,
         "Wasteland",
         0xe0c030,
         0xd8402a,
         {PropKind::WreckCar, PropKind::WreckBus, PropKind::TyrePile, PropKind::BarrelStack,
          PropKind::ScrapFence, PropKind::RustySign, PropKind::Pylon, PropKind::Shack}},
        {RoadTheme::CityHighway,
         "City",
         0xff4fd8,
         0xff8a24,
         {PropKind::Building, PropKind::Tower, PropKind::StreetLight, PropKind::Billboard, PropKind::Barrier,
          PropKind::Cones, PropKind::BusStop, PropKind::GantrySign}},
        {RoadTheme::SnowyPass,
         "Snow",
         0xf08a24,
         0xd8282a,
         {PropKind::SnowPine, PropKind::SnowBank, PropKind::SnowRock, PropKind::Cabin, PropKind::MarkerPole,
          PropKind::IceCliff, PropKind::WarningSign}},
        {RoadTheme::Forest,
         "Forest",
         0xf2c230,
         0xd8402a,
         {PropKind::Pine, PropKind::Oak, PropKind::Bush, PropKind::Log, PropKind::MossRock, PropKind::Fence,
          PropKind::Signpost, PropKind::Mushrooms}},
    };
    return all;
}

// An unknown theme falls back to the first entry, the desert, so the result always refers to a
// real look.
const ThemeLook& LookOf(RoadTheme theme) {
    for (const ThemeLook& l : Looks())
        if (l.Theme == theme) return l;
    return Looks()[0];
}

// Facts about a kind that hold in every location.
struct KindInfo {
    PropKind Kind;
    const char* Name;
    // Set by hand, not measured from the shape: MarkerPole, 2 units high, counts as low and
    // Signpost, 2.4 high, as tall. Revisit it when a shape changes height, since tall props are
    // kept off the near side and low ones out of the skyline row.
    bool Tall;
};

// Looked up by kind, so the order is free except that the first row doubles as the fallback. A new
// kind needs a row here, a case in Shape and a place in some location's list.
constexpr KindInfo Kinds[] = {
    {PropKind::Mesa, "Mesa", true},
    {PropKind::RockSpire, "RockSpire", true},
    {PropKind::Boulders, "Boulders", false},
    {PropKind::Saguaro, "Saguaro", true},
    {PropKind::BarrelCactus, "BarrelCactus", false},
    {PropKind::DeadTree, "DeadTree", true},
    {PropKind::WoodSign, "WoodSign", false},
    {PropKind::Arch, "Arch", true},
    {PropKind::WreckCar, "WreckCar", false},
    {PropKind::WreckBus, "WreckBus", true},
    {PropKind::TyrePile, "TyrePile", false},
    {PropKind::BarrelStack, "BarrelStack", false},
    {PropKind::ScrapFence, "ScrapFence", false},
    {PropKind::RustySign, "RustySign", true},
    {PropKind::Pylon, "Pylon", true},
    {PropKind::Shack, "Shack", true},
    {PropKind::Building, "Building", true},
    {PropKind::Tower, "Tower", true},
    {PropKind::StreetLight, "StreetLight", true},
    {PropKind::Billboard, "Billboard", true},
    {PropKind::Barrier, "Barrier", false},
    {PropKind::Cones, "Cones", false},
    {PropKind::BusStop, "BusStop", true},
    {PropKind::GantrySign, "GantrySign", true},
    {PropKind::SnowPine, "SnowPine", true},
    {PropKind::SnowBank, "SnowBank", false},
    {PropKind::SnowRock, "SnowRock", false},
    {PropKind::Cabin, "Cabin", true},
    {PropKind::MarkerPole, "MarkerPole", false},
    {PropKind::IceCliff, "IceCliff", true},
    {PropKind::WarningSign, "WarningSign", true},
    {PropKind::Pine, "Pine", true},
    {PropKind::Oak, "Oak", true},
    {PropKind::Bush, "Bush", false},
    {PropKind::Log, "Log", false},
    {PropKind::MossRock, "MossRock", false},
    {PropKind::Fence, "Fence", false},
    {PropKind::Signpost, "Signpost", true},
    {PropKind::Mushrooms, "Mushrooms", false},
};

// A kind without a row is answered with the Mesa's. Its mesh name would then equal that of the
// location's Mesa, and the two would share one cache entry.
const KindInfo& InfoOf(PropKind k) {
    for (const KindInfo& i : Kinds)
        if (i.Kind == k) return i;
    return Kinds[0];
}

// Two upright posts standing on y = 0, set evenly about the centre along z, which runs beside the
// road once the prop is turned to face it. With apart = 1.4 they stand at z = -0.7 and 0.7.
void Posts(ModelGeo& g, int sub, float height, float apart, float radius = 0.08f) {
    for (float s : {-0.5f, 0.5f})
        g.Cylinder(sub, vec3(0.f, height * 0.5f, s * apart), radius, height, vec3(0.f), 6);
}

// Adds the solids of one kind to g in local space, with the ground at y = 0 and the front towards
// +x. The road builder leaves far side props unturned and turns near side ones by 180 degrees, so
// +x meets the road on both. The footprint drawn here also decides spacing and which rows accept
// the prop. A kind without a case adds nothing.
void Shape(PropKind kind, ModelGeo& g) {
    switch (kind) {
        case PropKind::Mesa:
            // Boxes are given by centre and full size, so this one fills y 0 to 3. The cap reaches
            // from 2.95 to 3.25 and covers the seam with the next block, which starts at 3.2; the
            // top block goes from 5.6 to 6.8.
            g.Box(A, vec3(0.f, 1.5f, 0.f), vec3(7.f, 3.f, 6.f));
            g.Box(C, vec3(0.f, 3.1f, 0.f), vec3(7.1f, 0.3f, 6.1f));
            g.Box(A, vec3(-0.5f, 4.4f, 0.3f), vec3(5.f, 2.4f, 4.4f), vec3(0.f, 10.f, 0.f));
            g.Box(A, vec3(-0.8f, 6.2f, 0.f), vec3(3.f, 1.2f, 2.6f), vec3(0.f, -8.f, 0.f));
            g.Wedge(C, vec3(3.8f, 0.6f, 0.f), vec3(5.f, 1.2f, 1.4f), vec3(0.f, 90.f, 0.f));
            break;
        case PropKind::RockSpire:
            g.Box(A, vec3(0.f, 1.5f, 0.f), vec3(2.2f, 3.f, 2.f));
            g.Box(C, vec3(0.1f, 3.6f, 0.f), vec3(1.6f, 1.4f, 1.5f), vec3(0.f, 20.f, 0.f));
            g.Box(A, vec3(0.f, 5.3f, 0.1f), vec3(1.2f, 2.2f, 1.1f), vec3(0.f, -15.f, 4.f));
            // A spike is placed by its base, not its centre: 6.4 is the top of the box below, 5.3
            // + 1.1.
            g.Spike(A, vec3(0.f, 6.4f, 0.f), 0.55f, 1.0f, vec3(0.f, 30.f, 0.f));
            break;
        case PropKind::Boulders:
            g.Ball(A, vec3(0.f, 0.6f, 0.f), vec3(2.2f, 1.4f, 1.8f));
            g.Ball(C, vec3(1.2f, 0.35f, 0.7f), vec3(1.1f, 0.8f, 1.f));
            break;
        case PropKind::Saguaro:
            g.Cylinder(B, vec3(0.f, 1.7f, 0.f), 0.35f, 3.4f, vec3(0.f), 8);
            // Turned 90 degrees about z, the cylinder lies along x from -1.05 to -0.15, so its
            // inner end is buried in the trunk of radius 0.35. The upright part of the arm starts
            // at y = 1.6, the height of this piece's axis. The other arm is joined the same way.
            g.Cylinder(B, vec3(-0.6f, 1.6f, 0.f), 0.22f, 0.9f, vec3(0.f, 0.f, 90.f), 6);
            g.Cylinder(B, vec3(-0.95f, 2.25f, 0.f), 0.22f, 1.3f, vec3(0.f), 6);
            g.Cylinder(B, vec3(0.55f, 2.3f, 0.f), 0.2f, 0.7f, vec3(0.f, 0.f, 90.f), 6);
            g.Cylinder(B, vec3(0.8f, 2.7f, 0.f), 0.2f, 0.9f, vec3(0.f), 6);
            break;
        case PropKind::BarrelCactus:
            g.Cylinder(B, vec3(0.f, 0.35f, 0.f), 0.45f, 0.7f, vec3(0.f), 8);
            g.Cylinder(B, vec3(0.75f, 0.25f, 0.3f), 0.3f, 0.5f, vec3(0.f), 8);
            g.Box(Hue2, vec3(0.f, 0.76f, 0.f), vec3(0.25f, 0.12f, 0.25f), vec3(0.f, 45.f, 0.f));
            break;
        case PropKind::DeadTree:
            g.Cylinder(C, vec3(0.f, 1.4f, 0.f), 0.18f, 2.8f, vec3(0.f), 6);
            g.Box(C, vec3(0.45f, 2.4f, 0.f), vec3(0.12f, 1.2f, 0.12f), vec3(0.f, 0.f, -40.f));
            g.Box(C, vec3(-0.4f, 2.0f, 0.1f), vec3(0.1f, 1.0f, 0.1f), vec3(20.f, 0.f, 45.f));
            g.Box(C, vec3(0.1f, 3.0f, -0.3f), vec3(0.08f, 0.8f, 0.08f), vec3(-35.f, 0.f, 0.f));
            break;
        case PropKind::WoodSign:
            Posts(g, C, 1.6f, 1.4f);
            // The board's front lies at x = 0.05 + 0.04 = 0.09, exactly where the dark stripe
            // begins. Flat details elsewhere are raised in the same way, because faces in one
            // plane would flicker against each other.
            g.Box(Hue, vec3(0.05f, 1.45f, 0.f), vec3(0.08f, 0.7f, 1.8f));
            g.Box(Dark, vec3(0.1f, 1.45f, 0.f), vec3(0.02f, 0.12f, 1.3f));
            break;
        case PropKind::Arch:
            g.Box(A, vec3(0.f, 2.2f, -2.2f), vec3(1.8f, 4.4f, 1.6f));
            g.Box(A, vec3(0.f, 2.f, 2.2f), vec3(1.6f, 4.f, 1.8f), vec3(0.f, 8.f, 0.f));
            g.Box(A, vec3(0.f, 4.9f, 0.f), vec3(1.7f, 1.2f, 6.2f), vec3(4.f, 0.f, 0.f));
            g.Box(C, vec3(0.f, 4.3f, 0.f), vec3(1.75f, 0.25f, 5.8f));
            break;
        case PropKind::WreckCar:
            // On its roof, wheels in the air.
            g.Box(C, vec3(0.f, 0.3f, -0.2f), vec3(1.5f, 0.6f, 2.f), vec3(0.f, 0.f, 4.f));
            // The body sits above the cabin: the cabin fills about y 0 to 0.6 and the body 0.6 to
            // 1.3. Both share the 4 degree tilt, so the wreck leans as one piece.
            g.Box(A, vec3(0.f, 0.95f, 0.f), vec3(1.9f, 0.7f, 4.f), vec3(0.f, 0.f, 4.f));
            g.Box(Dark, vec3(0.f, 0.3f, 0.81f), vec3(1.3f, 0.4f, 0.04f), vec3(0.f, 0.f, 4.f));
            // The wheels' axles run along x, and their centres at y = 1.45 lie above the upturned
            // underside at about 1.3.
            for (float x : {-0.85f, 0.85f})
                for (float z : {-1.3f, 1.3f})
                    g.Cylinder(Dark, vec3(x, 1.45f, z), 0.4f, 0.3f, vec3(0.f, 0.f, 90.f), 8);
            break;
        case PropKind::WreckBus:
            g.Box(B, vec3(0.f, 1.3f, 0.f), vec3(2.5f, 2.6f, 8.f), vec3(0.f, 0.f, -12.f));
            g.Box(Dark, vec3(1.05f, 1.8f, 0.f), vec3(0.05f, 0.8f, 7.f), vec3(0.f, 0.f, -12.f));
            g.Box(A, vec3(0.25f, 0.65f, 0.f), vec3(2.55f, 0.4f, 8.05f), vec3(0.f, 0.f, -12.f));
            break;
        case PropKind::TyrePile:
            // Each tyre is 0.28 thick and sits 0.3 above the last, which leaves a thin gap. The
            // growing x offset and the 6 degree tilt of every second tyre make the pile look
            // uneven.
            for (int i = 0; i < 4; ++i)
                g.Cylinder(Dark,
                           vec3(0.06f * static_cast<float>(i), 0.16f + 0.3f * static_cast<float>(i), 0.f),
                           0.65f, 0.28f, vec3(0.f, 0.f, 6.f * static_cast<float>(i % 2)), 8);
            // Stands on its tread beside the pile: turned upright, with its centre as high as its
            // radius, 0.6, it just touches the ground.
            g.Cylinder(Dark, vec3(1.1f, 0.6f, 0.4f), 0.6f, 0.28f, vec3(90.f, 30.f, 0.f), 8);
            break;
        case PropKind::BarrelStack:
            // Barrels stand at x = -0.8, 0 and 0.8, the middle one moved 0.5 along z. The dark
            // band has radius 0.38 against the barrel's 0.36, so it shows all round.
            for (int i = 0; i < 3; ++i) {
                const vec3 c(static_cast<float>(i) * 0.8f - 0.8f, 0.5f, static_cast<float>(i % 2) * 0.5f);
                g.Cylinder(i == 1 ? B : A, c, 0.36f, 1.f, vec3(0.f), 8);
                g.Cylinder(Dark, c + vec3(0.f, 0.3f, 0.f), 0.38f, 0.07f, vec3(0.f), 8);
            }
            // Lies on top of the standing barrels: they end at y = 1 and its radius is 0.36, hence
            // the centre at 1.36.
            g.Cylinder(Hue, vec3(-0.4f, 1.36f, 0.2f), 0.36f, 1.f, vec3(90.f, 20.f, 0.f), 8);
            break;
        case PropKind::ScrapFence:
            // Four posts at z = -2.1, -0.7, 0.7 and 2.1 hold three panels centred halfway between
            // them. The check on i keeps a panel from hanging past the last post, and neighbouring
            // panels lean opposite ways.
            for (int i = 0; i < 4; ++i) {
                const float z = -2.1f + 1.4f * static_cast<float>(i);
                g.Box(C, vec3(0.f, 0.9f, z), vec3(0.12f, 1.8f, 0.12f));
                if (i < 3)
                    g.Box(i % 2 ? B : A, vec3(0.05f, 0.85f, z + 0.7f), vec3(0.06f, 1.3f, 1.35f),
                          vec3(0.f, 0.f, i % 2 ? 4.f : -5.f));
            }
            break;
        case PropKind::RustySign:
            g.Box(C, vec3(0.f, 1.6f, 0.f), vec3(0.14f, 3.2f, 0.14f), vec3(0.f, 0.f, 8.f));
            g.Box(Hue, vec3(-0.05f, 2.9f, 0.4f), vec3(0.06f, 1.f, 1.8f), vec3(0.f, 0.f, 8.f));
            g.Box(Hue2, vec3(0.f, 2.9f, 0.4f), vec3(0.07f, 0.3f, 1.4f), vec3(0.f, 0.f, 8.f));
            break;
        case PropKind::Pylon:
            // The signs of the two tilts follow the corner, so all four legs lean inwards as they
            // rise, from about 1.2 off the axis at the feet to about 0.2 at the top.
            for (float sx : {-1.f, 1.f})
                for (float sz : {-1.f, 1.f})
                    g.Box(C, vec3(sx * 0.7f, 3.6f, sz * 0.7f), vec3(0.14f, 7.4f, 0.14f),
                          vec3(sz * -8.f, 0.f, sx * 8.f));
            // Crosspieces shorten with height to follow the narrowing legs: 1.84 long at y = 2 and
            // 1.39 at y = 4.5.
            for (float y : {2.f, 4.5f}) g.Box(C, vec3(0.f, y, 0.f), vec3(0.1f, 0.1f, 2.2f - y * 0.18f));
            g.Box(C, vec3(0.f, 6.8f, 0.f), vec3(0.14f, 0.14f, 3.8f), vec3(12.f, 0.f, 0.f));
            break;
        case PropKind::Shack:
            g.Box(A, vec3(0.f, 1.2f, 0.f), vec3(2.6f, 2.4f, 3.f), vec3(0.f, 0.f, 3.f));
            g.Box(B, vec3(0.1f, 2.55f, 0.f), vec3(3.1f, 0.12f, 3.5f), vec3(0.f, 0.f, -9.f));
            g.Box(Dark, vec3(1.32f, 0.9f, -0.4f), vec3(0.04f, 1.6f, 0.9f));
            break;
        case PropKind::Building:
            g.Box(A, vec3(0.f, 6.f, 0.f), vec3(7.f, 12.f, 7.f));
            // Five window bands at y = 2, 4, 6, 8 and 10, on the front wall only. The wall ends at
            // x = 3.5 and the bands reach 3.545, so they stand out slightly.
            for (int i = 0; i < 5; ++i)
                g.Box(Light, vec3(3.52f, 2.f + 2.f * static_cast<float>(i), 0.f), vec3(0.05f, 0.7f, 5.6f));
            g.Box(Dark, vec3(0.f, 12.15f, 0.f), vec3(7.2f, 0.3f, 7.2f));
            break;
        case PropKind::Tower:
            g.Box(B, vec3(0.f, 10.f, 0.f), vec3(5.f, 20.f, 5.f));
            // Upright window strips, again on the front only, 18 high on a 20 high tower so that a
            // plain margin of 1 stays at top and bottom.
            for (float z : {-1.6f, -0.55f, 0.55f, 1.6f})
                g.Box(Light, vec3(2.52f, 10.f, z), vec3(0.05f, 18.f, 0.4f));
            g.Box(Dark, vec3(0.f, 20.3f, 0.f), vec3(3.f, 0.6f, 3.f));
            g.Box(Hue, vec3(0.f, 21.2f, 0.f), vec3(0.2f, 1.2f, 0.2f));
            break;
        case PropKind::StreetLight:
            g.Cylinder(C, vec3(0.f, 2.75f, 0.f), 0.1f, 5.5f, vec3(0.f), 6);
            // The arm reaches out over +x, towards the road, which is why this kind must be turned
            // to face it. The lamp hangs directly beneath: its top and the arm's underside are
            // both at y = 5.39.
            g.Box(C, vec3(0.8f, 5.45f, 0.f), vec3(1.6f, 0.12f, 0.12f));
            g.Box(Light, vec3(1.5f, 5.3f, 0.f), vec3(0.6f, 0.18f, 0.3f));
            g.Box(Dark, vec3(0.f, 0.2f, 0.f), vec3(0.4f, 0.4f, 0.4f));
            break;
        case PropKind::Billboard:
            Posts(g, C, 4.f, 3.f, 0.15f);
            // Three layers build up towards +x, each starting where the last one ends: the panel's
            // front is at 0.15, the coloured sheet's at 0.17 and the bright strip's at 0.19.
            g.Box(Dark, vec3(0.f, 4.6f, 0.f), vec3(0.3f, 2.4f, 5.f));
            g.Box(Hue, vec3(0.16f, 4.6f, 0.f), vec3(0.02f, 2.1f, 4.7f));
            g.Box(Light, vec3(0.18f, 4.3f, -0.8f), vec3(0.02f, 0.5f, 2.4f));
            break;
        case PropKind::Barrier:
            g.Box(C, vec3(0.f, 0.25f, 0.f), vec3(0.8f, 0.5f, 3.f));
            g.Box(C, vec3(0.f, 0.7f, 0.f), vec3(0.4f, 0.4f, 3.f));
            g.Box(Hue2, vec3(0.21f, 0.7f, 0.f), vec3(0.02f, 0.15f, 2.8f));
            break;
        case PropKind::Cones:
            for (int i = 0; i < 3; ++i) {
                const vec3 c(0.f, 0.f, -1.f + static_cast<float>(i));
                // The pad is 0.06 thick and the cone's base is set at that height, so it stands on
                // the pad.
                g.Box(Dark, c + vec3(0.f, 0.03f, 0.f), vec3(0.5f, 0.06f, 0.5f));
                g.Spike(Hue2, c + vec3(0.f, 0.06f, 0.f), 0.2f, 0.7f);
            }
            break;
        case PropKind::BusStop:
            for (float z : {-1.2f, 1.2f}) g.Box(C, vec3(-0.5f, 1.2f, z), vec3(0.1f, 2.4f, 0.1f));
            g.Box(B, vec3(0.f, 2.45f, 0.f), vec3(1.4f, 0.12f, 2.8f));
            // The wall is at the back, x = -0.55, with the bench in front of it, which leaves the
            // shelter open towards the road.
            g.Box(Light, vec3(-0.55f, 1.3f, 0.f), vec3(0.05f, 1.6f, 2.2f));
            g.Box(Dark, vec3(-0.2f, 0.45f, 0.f), vec3(0.4f, 0.08f, 2.f));
            break;
        case PropKind::GantrySign:
            Posts(g, C, 5.f, 3.6f, 0.14f);
            g.Box(B, vec3(0.05f, 5.1f, 0.f), vec3(0.12f, 1.6f, 4.2f));
            for (float y : {4.8f, 5.3f}) g.Box(Light, vec3(0.12f, y, -0.3f), vec3(0.02f, 0.16f, 2.6f));
            g.Box(Light, vec3(0.12f, 5.1f, 1.5f), vec3(0.02f, 0.7f, 0.4f));
            break;
        case PropKind::SnowPine:
            g.Cylinder(C, vec3(0.f, 0.5f, 0.f), 0.22f, 1.f, vec3(0.f), 6);
            g.Spike(A, vec3(0.f, 0.8f, 0.f), 1.5f, 2.1f, vec3(0.f, 45.f, 0.f));
            g.Spike(Light, vec3(0.f, 2.35f, 0.f), 1.0f, 0.5f, vec3(0.f, 45.f, 0.f));
            g.Spike(A, vec3(0.f, 2.0f, 0.f), 1.15f, 2.0f, vec3(0.f, 20.f, 0.f));
            // The snow cap starts at 3.4, partway up the top green tier, and ends at 4.9, well
            // above that tier's tip at 4.0, so the tree finishes in white.
            g.Spike(Light, vec3(0.f, 3.4f, 0.f), 0.75f, 1.5f, vec3(0.f, 45.f, 0.f));
            break;
        case PropKind::SnowBank:
            g.Ball(B, vec3(0.f, 0.4f, 0.f), vec3(3.f, 1.1f, 4.f));
            g.Ball(B, vec3(0.8f, 0.25f, 1.5f), vec3(1.8f, 0.7f, 2.f));
            break;
        case PropKind::SnowRock:
            g.Ball(C, vec3(0.f, 0.8f, 0.f), vec3(2.4f, 1.8f, 2.2f));
            g.Ball(Light, vec3(0.f, 1.55f, 0.f), vec3(1.9f, 0.6f, 1.8f));
            break;
        case PropKind::Cabin:
            g.Box(C, vec3(0.f, 1.1f, 0.f), vec3(3.f, 2.2f, 4.f));
            // Two roof slabs slope down to either side. The inner end of each lies at about 0.9 -
            // 1.1 * cos(32°) = -0.03 from the middle on its own side, so they overlap a little at
            // the ridge and leave no slit.
            for (float s : {-1.f, 1.f})
                g.Box(Light, vec3(s * 0.9f, 2.65f, 0.f), vec3(2.2f, 0.25f, 4.4f), vec3(0.f, 0.f, -s * 32.f));
            g.Box(Dark, vec3(0.9f, 3.2f, 1.2f), vec3(0.4f, 1.2f, 0.4f));
            g.Box(Hue, vec3(1.51f, 1.2f, -0.8f), vec3(0.03f, 0.6f, 0.7f));
            break;
        case PropKind::MarkerPole:
            g.Cylinder(Hue, vec3(0.f, 1.f, 0.f), 0.06f, 2.f, vec3(0.f), 6);
            g.Cylinder(Dark, vec3(0.f, 1.7f, 0.f), 0.07f, 0.25f, vec3(0.f), 6);
            break;
        case PropKind::IceCliff:
            g.Box(C, vec3(0.f, 2.f, 0.f), vec3(4.f, 4.f, 5.f), vec3(0.f, 12.f, 6.f));
            // Uses the same angles as the block it covers, as the upper snow layer does with its
            // own block; change both together or the snow will no longer lie along the ice.
            g.Box(Light, vec3(0.3f, 4.3f, -0.4f), vec3(3.6f, 0.8f, 4.4f), vec3(0.f, 12.f, 6.f));
            g.Box(C, vec3(0.5f, 5.f, -0.6f), vec3(2.4f, 2.f, 2.6f), vec3(10.f, -20.f, -8.f));
            g.Box(Light, vec3(0.55f, 6.05f, -0.6f), vec3(2.f, 0.4f, 2.2f), vec3(10.f, -20.f, -8.f));
            g.Wedge(Light, vec3(2.2f, 0.5f, 0.f), vec3(4.f, 1.f, 1.4f), vec3(0.f, 90.f, 0.f));
            break;
        case PropKind::WarningSign:
            g.Cylinder(C, vec3(0.f, 1.f, 0.f), 0.06f, 2.f, vec3(0.f), 6);
            // Turning the square 45 degrees about x stands it on a corner as a diamond. The light
            // inner square needs the same turn to stay parallel to its edge.
            g.Box(Hue2, vec3(0.04f, 2.1f, 0.f), vec3(0.04f, 0.9f, 0.9f), vec3(45.f, 0.f, 0.f));
            g.Box(Light, vec3(0.07f, 2.1f, 0.f), vec3(0.02f, 0.6f, 0.6f), vec3(45.f, 0.f, 0.f));
            break;
        case PropKind::Pine:
            g.Cylinder(C, vec3(0.f, 0.8f, 0.f), 0.25f, 1.6f, vec3(0.f), 6);
            g.Spike(A, vec3(0.f, 1.2f, 0.f), 1.3f, 2.6f, vec3(0.f, 45.f, 0.f));
            g.Spike(A, vec3(0.f, 2.8f, 0.f), 1.0f, 2.4f, vec3(0.f, 10.f, 0.f));
            break;
        case PropKind::Oak:
            g.Cylinder(C, vec3(0.f, 1.3f, 0.f), 0.3f, 2.6f, vec3(0.f), 6);
            g.Ball(A, vec3(0.f, 3.4f, 0.f), vec3(3.2f, 2.6f, 3.2f));
            g.Ball(B, vec3(0.9f, 2.8f, 0.6f), vec3(1.8f, 1.5f, 1.8f));
            break;
        case PropKind::Bush:
            g.Ball(B, vec3(0.f, 0.5f, 0.f), vec3(1.8f, 1.1f, 1.6f));
            g.Ball(A, vec3(0.7f, 0.4f, 0.5f), vec3(1.2f, 0.9f, 1.1f));
            break;
        case PropKind::Log:
            // Laid along z with its centre one radius up, so it rests on the ground. It ends at z
            // = 1.5, where the thin disc of the cut face begins.
            g.Cylinder(C, vec3(0.f, 0.3f, 0.f), 0.3f, 3.f, vec3(90.f, 0.f, 0.f), 8);
            g.Cylinder(Hue, vec3(0.f, 0.3f, 1.51f), 0.25f, 0.02f, vec3(90.f, 0.f, 0.f), 8);
            g.Cylinder(C, vec3(1.1f, 0.25f, -0.8f), 0.45f, 0.5f, vec3(0.f), 8);
            break;
        case PropKind::MossRock:
            g.Ball(Dark, vec3(0.f, 0.6f, 0.f), vec3(2.f, 1.3f, 1.7f));
            g.Ball(B, vec3(-0.1f, 1.1f, 0.f), vec3(1.5f, 0.45f, 1.3f));
            break;
        case PropKind::Fence:
            for (int i = 0; i < 4; ++i)
                g.Box(C, vec3(0.f, 0.55f, -1.8f + 1.2f * static_cast<float>(i)), vec3(0.14f, 1.1f, 0.14f));
            // The rails are 3.8 long and so pass the outer posts at z = -1.8 and 1.8 by 0.1 at
            // each end.
            for (float y : {0.45f, 0.9f}) g.Box(C, vec3(0.f, y, 0.f), vec3(0.08f, 0.12f, 3.8f));
            break;
        case PropKind::Signpost:
            g.Box(C, vec3(0.f, 1.2f, 0.f), vec3(0.14f, 2.4f, 0.14f));
            g.Box(Hue, vec3(0.08f, 2.0f, 0.35f), vec3(0.05f, 0.3f, 0.9f), vec3(6.f, 0.f, 0.f));
            g.Box(Hue, vec3(0.08f, 1.6f, -0.3f), vec3(0.05f, 0.3f, 0.8f), vec3(-5.f, 0.f, 0.f));
            break;
        case PropKind::Mushrooms:
            for (int i = 0; i < 3; ++i) {
                const vec3 c(0.3f * static_cast<float>(i % 2), 0.f, -0.4f + 0.4f * static_cast<float>(i));
                // Heights grow along the row: 0.35, 0.5 and 0.65. Stem, cap and spot all derive
                // from h, and the spot starts at h + 0.06, the top of the cap.
                const float h = 0.35f + 0.15f * static_cast<float>(i);
                g.Cylinder(Light, c + vec3(0.f, h * 0.5f, 0.f), 0.07f, h, vec3(0.f), 6);
                g.Cylinder(Hue2, c + vec3(0.f, h, 0.f), 0.22f, 0.12f, vec3(0.f), 8);
                g.Box(Light, c + vec3(0.f, h + 0.07f, 0.f), vec3(0.08f, 0.02f, 0.08f));
            }
            break;
    }
}

// The key joins slot name and colour, so props of equal colour share a material. Channels are cut
// down to whole bytes: red 0.75, green 0.42 and blue 0.28 in slot A give "RoadsideAbf6b47". Alpha
// is not part of the key, so colours that differ only there get the same one.
std::shared_ptr<Material> Mat(const char* what, glm::vec4 c, bool flat = false) {
    char key[64];
    std::snprintf(key, sizeof(key), "Roadside%s%02x%02x%02x", what, static_cast<int>(c.r * 255.f),
                  static_cast<int>(c.g * 255.f), static_cast<int>(c.b * 255.f));
    return flat ? ModelKit::SharedFlat(key, c) : ModelKit::Shared(key, c);
}

}  // namespace

// The reference points into the static table, so the caller may keep it.
const std::vector<PropKind>& RoadsidePropKinds(RoadTheme theme) {
    return LookOf(theme).Kinds;
}

// The view covers a string literal and stays valid for the whole run.
std::string_view PropKindName(PropKind kind) {
    return InfoOf(kind).Name;
}

bool RoadsidePropIsTall(PropKind kind) {
    return InfoOf(kind).Tall;
}

// The palette is left out of the name because colour comes from the materials; recolouring a
// location reuses its meshes. The location is included, so a kind listed in two locations would
// get a mesh for each, though the shape is the same.
std::shared_ptr<Mesh> RoadsidePropMesh(RoadTheme theme, PropKind kind) {
    const std::string name = std::string("Roadside_") + LookOf(theme).Name + "_" + InfoOf(kind).Name;
    // The builder captures name and kind by reference, so it is usable only while this call is
    // running.
    return ModelKit::Cached(name, [&] {
        ModelGeo g(name);
        Shape(kind, g);
        return g.Build();
    });
}

// Returns the prop as placed by MeshObject under parent; position, turn and scale are the caller's
// task. Its name is location and kind, such as "Desert_Mesa", to which the road builder adds side
// and index.
GameObject* BuildRoadsideProp(GameObject* parent, RoadTheme theme, PropKind kind, const RoadPalette& p) {
    const ThemeLook& look = LookOf(theme);
    const bool city = theme == RoadTheme::CityHighway;
    // Dusk in the city: windows and lamps glow; elsewhere the light slot is snow and stone.
    const glm::vec4 light = city ? ModelKit::Hex(0xffe9a0) : ModelKit::Hex(0xf4f7fb);
    // The order must match the Sub slots, because the shapes refer to materials by position. All
    // seven are passed for every kind, even for SnowBank, which uses only slot B. In the city,
    // Light and the first hue take the flat variant, while Hue2 stays an ordinary material
    // everywhere.
    std::vector<std::shared_ptr<Material>> mats = {Mat("A", p.PropA),
                                                   Mat("B", p.PropB),
                                                   Mat("C", p.PropC),
                                                   Mat("Light", light, city),
                                                   Mat("Dark", ModelKit::Hex(0x2a2a2e)),
                                                   Mat("Hue", ModelKit::Hex(look.Hue), city),
                                                   Mat("Hue2", ModelKit::Hex(look.Hue2))};
    return ModelKit::MeshObject(parent, std::string(look.Name) + "_" + InfoOf(kind).Name,
                                RoadsidePropMesh(theme, kind), std::move(mats));
}

}  // namespace lf
