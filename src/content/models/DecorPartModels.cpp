/*
 * Holds the catalogue of bolt-on car parts and builds their meshes and material lists.
 * DecorPartMesh checks a type and name against the catalogue, then hands the name to the shape
 * function for that type, which picks a branch by comparing strings. Shapes are written into
 * numbered submeshes, and DecorMaterials lays out materials in the same numbering, so the two must
 * change together. The catalogue's order also decides the menu pages and the default part of each
 * type.
 */
#include "content/models/DecorPartModels.h"

#include <cmath>
#include <string>

#include "content/models/CarBuilder.h"
#include "content/models/ModelGeo.h"
#include "content/models/ModelKit.h"
#include "platform/core/Log.h"
#include "platform/render/Mesh.h"

namespace lf {

namespace {

using glm::vec3;
using namespace carkit;

const vec3 AlongZ(90.f, 0.f, 0.f);  // cylinders are built along y
constexpr float PipeLength = 1.4f;

// The dressing moves a slot's anchors to the first vertex of the part's mesh. Part meshes
// start with a tiny pin in the first submesh, so that vertex is where effects belong.
void Pin(ModelGeo& g, vec3 at) {
    // The box is only 0.002 across, so its first vertex lies within about 0.001 of the wanted
    // point on each axis. Call this before adding any other Paint shape, or that shape's vertex
    // would come first.
    g.Box(Paint, at, vec3(0.002f));
}

// Tyre and rim shared by most wheels: rubber, rim and tread blocks whose tops reach radius 1,
// so every wheel stands on the ground at the same height.
void Tyre(ModelGeo& g, float rimRadius, int treads, float treadDepth) {
    // The body stops short of radius 1 and the blocks sink into it. With a depth of 0.22 the
    // rubber ends at 0.868, while a block spans 0.78 to 1.
    g.Cylinder(DecorTyre, vec3(0.f), 1.f - treadDepth * 0.6f, 1.f, vec3(0.f), 12);
    g.Cylinder(DecorRim, vec3(0.f), rimRadius, 1.04f, vec3(0.f), 12);
    for (int i = 0; i < treads; ++i) {
        const float a = 360.f * static_cast<float>(i) / static_cast<float>(treads);
        const float r = glm::radians(a);
        // The minus sign is needed because a positive turn about y carries +x towards -z, while
        // the position moves towards +z. At a = 90 the block sits at +z, and a turn of -90 points
        // its depth that way.
        g.Box(DecorTyre, vec3(std::cos(r), 0.f, std::sin(r)) * (1.f - treadDepth * 0.5f),
              vec3(treadDepth, 0.9f, 0.26f), vec3(0.f, -a, 0.f));
    }
}

// Boxes pass through the centre, so each one makes two arms and half a turn is enough: a count of
// 3 gives angles 0, 60 and 120 and six arms. Length is therefore a diameter. Width runs along the
// axle and has to exceed the disc behind, or the arms vanish inside it.
void Spokes(ModelGeo& g, int sub, int count, float length, float thickness, float width = 1.08f) {
    for (int i = 0; i < count; ++i)
        g.Box(sub, vec3(0.f), vec3(length, width, thickness),
              vec3(0.f, 180.f * static_cast<float>(i) / static_cast<float>(count), 0.f));
}

// Wheels have radius 1 and their axle along y. Layers nearer the centre are usually wider, so they
// show from the side: the stock wheel steps from tyre 1 to rim 1.04, spokes 1.08 and hub 1.12.
void WheelShape(std::string_view name, ModelGeo& g) {
    if (name == "Wheels_Stock") {
        Tyre(g, 0.55f, 8, 0.22f);
        Spokes(g, DecorHub, 3, 0.95f, 0.16f);
        g.Cylinder(DecorHub, vec3(0.f), 0.2f, 1.12f, vec3(0.f), 8);
    } else if (name == "Wheels_Sport") {
        // Low profile: a thin tyre round a big star rim.
        g.Cylinder(DecorTyre, vec3(0.f), 1.f, 0.9f, vec3(0.f), 12);
        g.Cylinder(DecorHub, vec3(0.f), 0.8f, 0.94f, vec3(0.f), 12);
        Spokes(g, DecorRim, 5, 1.5f, 0.16f, 1.0f);
        g.Cylinder(DecorRim, vec3(0.f), 0.78f, 0.2f, vec3(0.f), 12);
        g.Cylinder(Stripe, vec3(0.f), 0.18f, 1.06f, vec3(0.f), 8);
    } else if (name == "Wheels_Offroad") {
        Tyre(g, 0.45f, 12, 0.34f);
        g.Cylinder(Trim, vec3(0.f), 0.47f, 1.02f, vec3(0.f), 8);
        // Six lugs on a circle of radius 0.3; at 1.08 wide they stand 0.02 out of the rim on both
        // sides.
        for (int i = 0; i < 6; ++i) {
            const float r = glm::radians(60.f * static_cast<float>(i));
            g.Box(DecorRim, vec3(std::cos(r) * 0.3f, 0.f, std::sin(r) * 0.3f), vec3(0.08f, 1.08f, 0.08f));
        }
    } else if (name == "Wheels_Dish") {
        // A solid dish in the car's own paint.
        Tyre(g, 0.6f, 8, 0.2f);
        g.Cylinder(Paint, vec3(0.f), 0.58f, 1.08f, vec3(0.f), 12);
        g.Cylinder(DecorRim, vec3(0.f), 0.3f, 1.12f, vec3(0.f), 10);
        g.Cylinder(Trim, vec3(0.f), 0.1f, 1.16f, vec3(0.f), 6);
    } else if (name == "Wheels_Spiked") {
        Tyre(g, 0.55f, 8, 0.22f);
        Spokes(g, Trim, 4, 1.0f, 0.14f);
        // Spikes point along +y by default, so the one on the negative side is turned half a
        // circle about x.
        for (float s : {-1.f, 1.f})
            g.Spike(Metal, vec3(0.f, s * 0.5f, 0.f), 0.22f, 0.75f, vec3(s < 0.f ? 180.f : 0.f, 0.f, 0.f));
        // Blades on the tread read from the side.
        for (int i = 0; i < 6; ++i) {
            const float a = 60.f * static_cast<float>(i) + 30.f;
            const float r = glm::radians(a);
            // The -90 about z lays the spike from +y onto +x, and -a then swings it outwards like
            // the tread blocks. Radius 0.84 plus the length of 0.16 adds up to the wheel's radius
            // of 1.
            g.Spike(Metal, vec3(std::cos(r), 0.f, std::sin(r)) * 0.84f, 0.1f, 0.16f, vec3(0.f, -a, -90.f));
        }
    } else {  // Wheels_Gold: wire wheels
        Tyre(g, 0.62f, 10, 0.18f);
        g.Cylinder(DecorGold, vec3(0.f), 0.62f, 1.05f, vec3(0.f), 12);
        Spokes(g, DecorRim, 8, 1.2f, 0.05f, 1.1f);
        g.Cylinder(DecorGold, vec3(0.f), 0.22f, 1.16f, vec3(0.f), 8);
        g.Cylinder(Trim, vec3(0.f), 0.08f, 1.2f, vec3(0.f), 6);
    }
}

// A pipe starts at its mount at the origin and runs back along -z. The pin goes to the mouth, so a
// shape that ends elsewhere needs its own pin position, as the zoomie has.
void PipeShape(std::string_view name, ModelGeo& g) {
    const float L = PipeLength;
    const vec3 outlet(0.f, 0.f, -L);
    if (name == "Pipes_Stock") {
        Pin(g, outlet);
        g.Cylinder(Metal, vec3(0.f, 0.f, -L * 0.5f), 0.09f, L, AlongZ, 8);
        // Tips are centred half their length before the outlet to end flush with the pipe: -1.35
        // minus 0.05 is -1.4.
        g.Cylinder(Trim, vec3(0.f, 0.f, -L + 0.05f), 0.11f, 0.1f, AlongZ, 8);
        g.Box(Trim, vec3(0.f, 0.f, -0.1f), vec3(0.26f, 0.26f, 0.12f));
    } else if (name == "Pipes_Twin") {
        Pin(g, outlet);
        for (float x : {-0.1f, 0.1f}) {
            g.Cylinder(DecorRim, vec3(x, 0.f, -L * 0.5f), 0.07f, L, AlongZ, 8);
            g.Cylinder(Trim, vec3(x, 0.f, -L + 0.04f), 0.085f, 0.08f, AlongZ, 8);
        }
        for (float z : {-0.3f, -1.0f}) g.Box(Trim, vec3(0.f, 0.f, z), vec3(0.34f, 0.1f, 0.08f));
    } else if (name == "Pipes_Turbo") {
        Pin(g, outlet);
        g.Cylinder(Metal, vec3(0.f, 0.f, -L * 0.5f), 0.08f, L, AlongZ, 8);
        g.Cylinder(Trim, vec3(0.f, 0.f, -0.65f), 0.2f, 0.7f, AlongZ, 10);
        // Slightly wider than the drum it circles, 0.21 against 0.2, or the stripe would be
        // buried.
        g.Cylinder(Stripe, vec3(0.f, 0.f, -0.65f), 0.21f, 0.12f, AlongZ, 10);
        g.Cylinder(DecorRim, vec3(0.f, 0.f, -L + 0.08f), 0.15f, 0.16f, AlongZ, 10);
    } else if (name == "Pipes_Flame") {
        Pin(g, outlet);
        // The gold pipe covers nine tenths of the length, from 0 to -1.26, and runs into the
        // mouth, which spans -1.2 to -1.4.
        g.Cylinder(DecorGold, vec3(0.f, 0.f, -L * 0.45f), 0.09f, L * 0.9f, AlongZ, 8);
        // A flared, glowing mouth: the pipe looks hot before it fires.
        g.Cylinder(DecorHeat, vec3(0.f, 0.f, -L + 0.1f), 0.17f, 0.2f, AlongZ, 8);
        g.Cylinder(DecorHeat, vec3(0.f, 0.f, -L + 0.25f), 0.12f, 0.1f, AlongZ, 8);
        g.Spike(DecorHeat, vec3(0.f, 0.f, -L + 0.3f), 0.1f, 0.3f, vec3(-90.f, 0.f, 0.f));
    } else if (name == "Pipes_Zoomie") {
        // Runs straight, then kicks up at the end.
        Pin(g, vec3(0.f, 0.46f, -1.4f));
        g.Cylinder(Metal, vec3(0.f, 0.f, -0.5f), 0.1f, 1.0f, AlongZ, 8);
        // Tilting by -40 about x leans the segment's +y end towards -z. Half its length, 0.275,
        // moves the ends by 0.21 in y and 0.18 in z, so it starts near y -0.01, z -0.99, where the
        // straight part stops, and ends near y 0.41, z -1.35. Changing the angle means moving the
        // centre, the tip and the pin as well.
        g.Cylinder(Metal, vec3(0.f, 0.2f, -1.17f), 0.1f, 0.55f, vec3(-40.f, 0.f, 0.f), 8);
        g.Cylinder(DecorGold, vec3(0.f, 0.42f, -1.36f), 0.13f, 0.12f, vec3(-40.f, 0.f, 0.f), 8);
    } else {  // Pipes_Stack: three pipes bundled, black tips
        Pin(g, outlet);
        // Offsets of a triangle around the axis, which leaves the single pin between the three
        // mouths.
        const vec3 at[3] = {vec3(-0.1f, -0.06f, 0.f), vec3(0.1f, -0.06f, 0.f), vec3(0.f, 0.1f, 0.f)};
        for (const vec3& a : at) {
            g.Cylinder(DecorRim, a + vec3(0.f, 0.f, -L * 0.5f), 0.065f, L, AlongZ, 6);
            g.Cylinder(Trim, a + vec3(0.f, 0.f, -L + 0.06f), 0.08f, 0.12f, AlongZ, 6);
        }
        g.Box(Stripe, vec3(0.f, 0.f, -0.6f), vec3(0.36f, 0.32f, 0.1f));
    }
}

// Engines stand on y = 0 and grow upwards, with the pin at or near the top, so a change of height
// should move the pin too.
void EngineShape(std::string_view name, ModelGeo& g) {
    if (name == "Engine_Stock") {
        Pin(g, vec3(0.f, 0.42f, 0.f));
        g.Box(Metal, vec3(0.f, 0.12f, 0.f), vec3(0.7f, 0.24f, 0.6f));
        g.Cylinder(Trim, vec3(0.f, 0.32f, 0.f), 0.3f, 0.16f, vec3(0.f), 10);
        g.Cylinder(Metal, vec3(0.f, 0.41f, 0.f), 0.12f, 0.04f, vec3(0.f), 8);
    } else if (name == "Engine_Blower") {
        Pin(g, vec3(0.f, 0.78f, -0.05f));
        g.Box(Metal, vec3(0.f, 0.12f, 0.f), vec3(0.76f, 0.24f, 0.7f));
        // The layers stack: the block ends at 0.24, this case spans 0.23 to 0.49, the scoop 0.49
        // to 0.75, and the hot plate rests on top of that.
        g.Box(Trim, vec3(0.f, 0.36f, 0.f), vec3(0.5f, 0.26f, 0.56f));
        g.Cylinder(DecorRim, vec3(0.f, 0.36f, 0.33f), 0.12f, 0.06f, AlongZ, 8);  // pulley
        g.Box(Paint, vec3(0.f, 0.62f, -0.05f), vec3(0.4f, 0.26f, 0.44f));        // scoop
        g.Box(Trim, vec3(0.f, 0.64f, 0.18f), vec3(0.32f, 0.16f, 0.02f));
        g.Box(DecorHeat, vec3(0.f, 0.76f, -0.05f), vec3(0.3f, 0.02f, 0.3f));
    } else if (name == "Engine_V8") {
        Pin(g, vec3(0.f, 0.6f, 0.f));
        g.Box(Trim, vec3(0.f, 0.14f, 0.f), vec3(0.72f, 0.28f, 0.76f));
        g.Box(Paint, vec3(0.f, 0.32f, 0.f), vec3(0.5f, 0.1f, 0.7f));
        // Two rows of four stacks at z -0.27, -0.09, 0.09 and 0.27. They start at 0.33, inside the
        // painted cover that ends at 0.37, so no gap shows.
        for (float x : {-0.14f, 0.14f})
            for (int i = 0; i < 4; ++i)
                g.Cylinder(DecorRim, vec3(x, 0.46f, -0.27f + 0.18f * static_cast<float>(i)), 0.06f, 0.26f,
                           vec3(0.f), 8);
    } else if (name == "Engine_Turbo") {
        Pin(g, vec3(0.f, 0.74f, 0.f));
        g.Box(Metal, vec3(0.f, 0.12f, 0.f), vec3(0.7f, 0.24f, 0.66f));
        // The snail on its side, and its pipe into the block.
        g.Cylinder(DecorRim, vec3(0.f, 0.5f, 0.f), 0.26f, 0.3f, vec3(0.f, 0.f, 90.f), 12);
        g.Cylinder(Trim, vec3(0.f, 0.5f, 0.f), 0.14f, 0.34f, vec3(0.f, 0.f, 90.f), 8);
        g.Cylinder(Metal, vec3(0.f, 0.3f, 0.28f), 0.07f, 0.3f, vec3(0.f), 8);
        g.Box(DecorGold, vec3(0.f, 0.77f, 0.f), vec3(0.08f, 0.06f, 0.26f));
    } else if (name == "Engine_Scoop") {
        Pin(g, vec3(0.f, 0.62f, 0.3f));
        g.Box(Paint, vec3(0.f, 0.16f, -0.05f), vec3(0.66f, 0.32f, 0.8f));
        g.Wedge(Paint, vec3(0.f, 0.46f, -0.05f), vec3(0.6f, 0.3f, 0.8f), vec3(0.f, 180.f, 0.f));
        g.Box(Trim, vec3(0.f, 0.46f, 0.36f), vec3(0.5f, 0.26f, 0.04f));
        g.Box(Stripe, vec3(0.f, 0.33f, -0.05f), vec3(0.68f, 0.06f, 0.82f));
    } else {  // Engine_Jet: a turbine laid along the car
        Pin(g, vec3(0.f, 0.76f, 0.f));
        g.Box(Trim, vec3(0.f, 0.08f, 0.f), vec3(0.5f, 0.16f, 0.6f));
        // The drum reaches 0.43 both ways along z. The dark intake disc at 0.44 and the hot
        // exhaust disc at -0.44 straddle its end faces, so they stay visible.
        g.Cylinder(Metal, vec3(0.f, 0.42f, 0.f), 0.32f, 0.86f, AlongZ, 12);
        g.Cylinder(Trim, vec3(0.f, 0.42f, 0.44f), 0.26f, 0.04f, AlongZ, 12);
        g.Spike(DecorRim, vec3(0.f, 0.42f, 0.42f), 0.14f, 0.22f, AlongZ);
        g.Cylinder(DecorHeat, vec3(0.f, 0.42f, -0.44f), 0.24f, 0.04f, AlongZ, 12);
        g.Box(Stripe, vec3(0.f, 0.75f, 0.f), vec3(0.06f, 0.02f, 0.7f));
    }
}

// Bumpers are centred on the mount with their front towards +z, and they carry no pin.
void BumperShape(std::string_view name, ModelGeo& g) {
    if (name == "Bumper_Stock") {
        g.Box(Trim, vec3(0.f), vec3(2.f, 0.26f, 0.26f));
        for (float x : {-0.9f, 0.9f}) g.Box(Metal, vec3(x, 0.f, 0.02f), vec3(0.2f, 0.3f, 0.28f));
    } else if (name == "Bumper_Bull") {
        for (float s : {-1.f, 1.f}) g.Cylinder(Metal, vec3(s * 0.55f, 0.2f, 0.f), 0.07f, 0.8f, vec3(0.f), 8);
        g.Cylinder(Metal, vec3(0.f, 0.55f, 0.f), 0.07f, 1.3f, vec3(0.f, 0.f, 90.f), 8);
        g.Cylinder(Metal, vec3(0.f, -0.05f, 0.f), 0.08f, 2.f, vec3(0.f, 0.f, 90.f), 8);
        for (float x : {-0.2f, 0.2f}) g.Box(Trim, vec3(x, 0.25f, 0.f), vec3(0.07f, 0.6f, 0.07f));
        g.Box(Trim, vec3(0.f, -0.05f, -0.06f), vec3(1.9f, 0.22f, 0.14f));
    } else if (name == "Bumper_Plow") {
        // A wedge blade in the car's paint with dark chevrons.
        g.Wedge(Paint, vec3(0.f, 0.1f, 0.1f), vec3(2.1f, 0.6f, 0.5f), vec3(0.f, 0.f, 0.f));
        g.Box(Trim, vec3(0.f, -0.18f, 0.1f), vec3(2.14f, 0.08f, 0.54f));
        for (float x : {-0.6f, 0.f, 0.6f})
            g.Box(Stripe, vec3(x, 0.12f, 0.1f), vec3(0.16f, 0.05f, 0.52f), vec3(-48.f, 0.f, 0.f));
    } else if (name == "Bumper_Spiked") {
        g.Box(Trim, vec3(0.f), vec3(2.f, 0.3f, 0.24f));
        for (float x : {-0.8f, -0.4f, 0.f, 0.4f, 0.8f})
            g.Spike(Metal, vec3(x, 0.f, 0.1f), 0.1f, 0.5f, AlongZ);
        g.Box(Stripe, vec3(0.f, 0.16f, 0.f), vec3(2.f, 0.04f, 0.26f));
    } else if (name == "Bumper_Ram") {
        // The slab's front face is at 0.325, the plate's at 0.37 and the bolts' at 0.38, so each
        // layer shows over the one before. The two bolt rows lie 0.17 above and below the plate's
        // centre at 0.05.
        g.Box(Metal, vec3(0.f, 0.05f, 0.1f), vec3(1.8f, 0.5f, 0.45f));
        g.Box(Trim, vec3(0.f, 0.05f, 0.34f), vec3(1.5f, 0.36f, 0.06f));
        for (float x : {-0.7f, -0.35f, 0.f, 0.35f, 0.7f})
            for (float y : {-0.12f, 0.22f}) g.Box(DecorRim, vec3(x, y, 0.34f), vec3(0.07f, 0.07f, 0.08f));
    } else {  // Bumper_Lights: a grille cage with a row of lamps
        g.Box(Trim, vec3(0.f), vec3(2.f, 0.22f, 0.22f));
        g.Box(Trim, vec3(0.f, 0.42f, 0.f), vec3(1.6f, 0.1f, 0.1f));
        // Bars span y 0.02 to 0.42, from inside the bumper up to the middle of the top rail. The
        // lamps then sit against the rail's front face at z 0.05.
        for (float x : {-0.75f, -0.45f, -0.15f, 0.15f, 0.45f, 0.75f})
            g.Box(Metal, vec3(x, 0.22f, 0.f), vec3(0.05f, 0.4f, 0.05f));
        for (float x : {-0.6f, -0.2f, 0.2f, 0.6f})
            g.Box(Lamp, vec3(x, 0.42f, 0.07f), vec3(0.24f, 0.14f, 0.04f));
    }
}

}  // namespace

// The last number is the menu page. Order matters: the first entry of a type is its default, and
// names on a page keep this order. A new name also needs its own branch in the shape function,
// since a name without one gets the shape of the final else.
const std::vector<DecorPartInfo>& DecorPartCatalogue() {
    static const std::vector<DecorPartInfo> all = {
        {CarDecorType::Wheels, "Wheels_Stock", 0},   {CarDecorType::Wheels, "Wheels_Sport", 0},
        {CarDecorType::Wheels, "Wheels_Offroad", 1}, {CarDecorType::Wheels, "Wheels_Dish", 1},
        {CarDecorType::Wheels, "Wheels_Spiked", 2},  {CarDecorType::Wheels, "Wheels_Gold", 2},
        {CarDecorType::Pipes, "Pipes_Stock", 0},     {CarDecorType::Pipes, "Pipes_Twin", 0},
        {CarDecorType::Pipes, "Pipes_Turbo", 1},     {CarDecorType::Pipes, "Pipes_Zoomie", 1},
        {CarDecorType::Pipes, "Pipes_Stack", 2},     {CarDecorType::Pipes, "Pipes_Flame", 2},
        {CarDecorType::Engine, "Engine_Stock", 0},   {CarDecorType::Engine, "Engine_Scoop", 0},
        {CarDecorType::Engine, "Engine_V8", 1},      {CarDecorType::Engine, "Engine_Turbo", 1},
        {CarDecorType::Engine, "Engine_Blower", 2},  {CarDecorType::Engine, "Engine_Jet", 2},
        {CarDecorType::Bumper, "Bumper_Stock", 0},   {CarDecorType::Bumper, "Bumper_Bull", 0},
        {CarDecorType::Bumper, "Bumper_Lights", 1},  {CarDecorType::Bumper, "Bumper_Spiked", 1},
        {CarDecorType::Bumper, "Bumper_Ram", 2},     {CarDecorType::Bumper, "Bumper_Plow", 2},
    };
    return all;
}

const std::vector<CarDecorType>& DecorTypesInSlotOrder() {
    static const std::vector<CarDecorType> types = {CarDecorType::Wheels, CarDecorType::Pipes,
                                                    CarDecorType::Engine, CarDecorType::Bumper};
    return types;
}

// Groups the names of one type by page number, growing the list when a higher page turns up; a
// number that no entry uses would leave an empty page. Wheels give three pages of two, with
// Offroad and Dish on page 1. The returned views stay valid because the catalogue is static.
std::vector<std::vector<std::string_view>> DecorPages(CarDecorType type) {
    std::vector<std::vector<std::string_view>> pages;
    for (const DecorPartInfo& p : DecorPartCatalogue()) {
        if (p.Type != type) continue;
        if (pages.size() <= static_cast<size_t>(p.Page)) pages.resize(static_cast<size_t>(p.Page) + 1);
        pages[static_cast<size_t>(p.Page)].push_back(p.Name);
    }
    return pages;
}

// Yields the first entry of the type, such as Wheels_Stock, or an empty view if the type has none.
std::string_view DefaultDecorPart(CarDecorType type) {
    for (const DecorPartInfo& p : DecorPartCatalogue())
        if (p.Type == type) return p.Name;
    return {};
}

// Type and name have to match in the same entry: Wheels with "Pipes_Twin" is logged and gives
// null. Without this check an unknown name would quietly build the last shape of its type.
std::shared_ptr<Mesh> DecorPartMesh(CarDecorType type, std::string_view name) {
    bool known = false;
    for (const DecorPartInfo& p : DecorPartCatalogue()) known = known || (p.Type == type && p.Name == name);
    if (!known) {
        Log::Error("no decor part mesh for " + EnumText(type) + " | " + std::string(name));
        return nullptr;
    }
    const std::string key(name);
    // The key is the name without the type, so names must differ across types. The builder holds
    // key by reference and therefore has to run before this function returns.
    return ModelKit::Cached(key, [type, &key] {
        ModelGeo g(key);
        switch (type) {
            case CarDecorType::Wheels:
                WheelShape(key, g);
                break;
            case CarDecorType::Pipes:
                PipeShape(key, g);
                break;
            case CarDecorType::Engine:
                EngineShape(key, g);
                break;
            default:
                BumperShape(key, g);
                break;
        }
        return g.Build();
    });
}

// A material's position is its submesh number. The resize makes the car's own list exactly
// DecorTyre long, cutting extra entries or padding with null pointers, so the first one pushed
// lands at index DecorTyre. The pushes must follow the order of the Decor submesh numbers.
std::vector<std::shared_ptr<Material>> DecorMaterials(const std::vector<std::shared_ptr<Material>>& carMats) {
    std::vector<std::shared_ptr<Material>> m = carMats;
    m.resize(DecorTyre);
    m.push_back(ModelKit::Shared("Tyre", ModelKit::Hex(0x1d1d20)));
    m.push_back(ModelKit::Shared("Rim", ModelKit::Hex(0xc8ccd2)));
    m.push_back(ModelKit::Shared("Hub", ModelKit::Hex(0x3a3c44)));
    m.push_back(ModelKit::Shared("DecorGold", ModelKit::Hex(0xf0b830)));
    m.push_back(ModelKit::SharedFlat("DecorHeat", ModelKit::Hex(0xff7a24)));
    return m;
}

// For callers without a finished car list: makes the car's materials from the paint, then extends
// them through the overload above.
std::vector<std::shared_ptr<Material>> DecorMaterials(const std::string& paintName, const CarPaint& paint) {
    return DecorMaterials(CarMaterials(paintName, paint));
}

}  // namespace lf
