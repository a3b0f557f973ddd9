/*
 * Builds the nine player cars out of code-made geometry and keeps the table of their looks and
 * default paints. BuildPlayerCar picks a table row and calls its function, which fixes a Frame of
 * body measurements, creates a CarBuilder on the root and adds the body panels. That function then
 * fills a DecorLayout with the places for wheels, pipes, engine and bumper and passes it to
 * Finish, which creates the swappable parts, gun, driver slot and effect points. Finish copies the
 * builder's model into the result as its last step, so body parts have to be added before it runs.
 * ShowDecorPart can later change the mesh in a slot without rebuilding the car.
 */
#include "content/models/PlayerCarModels.h"

#include <cmath>
#include <string>

#include "content/models/CarBuilder.h"
#include "content/models/DecorPartModels.h"
#include "content/models/ModelGeo.h"
#include "content/models/ModelKit.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace lf {

namespace {

using glm::vec3;
using namespace carkit;

// Where one decor holder sits, car-local (or under Parent when set).
struct Placement {
    vec3 Pos{0.f};
    vec3 Euler{0.f};
    vec3 Scale{1.f};
    // When set, Pos and Euler are relative to this object instead of the slot root, and the holder
    // moves with it.
    GameObject* Parent = nullptr;
};

constexpr vec3 Upright(90.f, 0.f, 0.f);  // a pipe holder turned to rise along +y

// One car's places for the swappable parts, in body coordinates unless a Placement names a Parent.
// Finish turns each Placement into a holder object, while Axles go to CarBuilder, which makes the
// wheel holders itself.
struct DecorLayout {
    std::vector<WheelAxle> Axles;
    std::vector<Placement> SpareWheels;  // extra holders of the wheel part: spare tyres
    std::vector<Placement> Pipes;
    Placement Engine;
    Placement Bumper;
};

// Body-local points that differ from car to car. The cars pass them as an unnamed braced list, so
// the field order here is part of the call: swapping two fields would still compile, all four
// being vec3.
struct Rig {
    vec3 Gun;   // base of the gun pedestal
    vec3 Seat;  // driver's seat surface
    vec3 Smoke;
    vec3 Sparks;
};

// A straight tube between two points.
void Tube(ModelGeo& g, int sub, vec3 a, vec3 b, float radius) {
    // The two points must differ, since the direction is found by dividing by their distance.
    const vec3 d = b - a;
    const float len = glm::length(d);
    const vec3 n = d / len;
    // The cylinder stands along +y before it is turned, so pitch is the angle away from vertical
    // and yaw the heading around y. A tube along +x has n = (1, 0, 0), giving pitch 90 and yaw 90;
    // a vertical one gets 0 and 0. The clamp catches a normalised y that rounds to just above 1,
    // where acos would return NaN.
    const float pitch = glm::degrees(std::acos(glm::clamp(n.y, -1.f, 1.f)));
    const float yaw = glm::degrees(std::atan2(n.x, n.z));
    g.Cylinder(sub, (a + b) * 0.5f, radius, len, vec3(pitch, yaw, 0.f), 6);
}

// A fender over a wheel of its own size (the frame's wheel size is the front one).
void FenderOver(CarBuilder& b, DropType side, bool front, float length, float radius, float width) {
    // Fender takes its wheel size from the builder's frame, so the size is swapped in for one call
    // and the whole frame put back. Without the restore, later panels and the other axle would be
    // built for this wheel.
    const Frame keep = b.f;
    b.f.WheelRadius = radius;
    b.f.WheelWidth = width;
    b.Fender(side, front, length);
    b.f = keep;
}

// Two side walls and a tailgate standing on the body top. zFront has to be the larger value, since
// the length is zFront - zBack. For Pickup that is -0.55 and -2.35: walls 1.8 long, centred at z
// -1.45, with the gate at -2.35.
void BedWalls(CarBuilder& b, float zFront, float zBack, float height) {
    const Frame& f = b.f;
    const float len = zFront - zBack;
    for (DropType side : {DropType::LeftPart, DropType::RightPart}) {
        const float s = CarBuilder::Sign(side);
        ModelGeo g("BedWall");
        g.Box(Paint, vec3(0.f), vec3(0.1f, height, len));
        g.Box(Trim, vec3(0.f, height * 0.5f + 0.03f, 0.f), vec3(0.14f, 0.06f, len + 0.04f));
        // Ribs stand out from the wall so their faces do not coincide with it: the wall face lies
        // at 0.05, and a rib 0.02 thick centred on 0.055 reaches 0.065. The sign puts them on the
        // outer side.
        for (float z : {-len * 0.3f, 0.f, len * 0.3f})
            g.Box(Stripe, vec3(s * 0.055f, 0.f, z), vec3(0.02f, height * 0.7f, 0.08f));
        b.Part("Part" + CarBuilder::SideName(side) + "_BedWall", side, g,
               vec3(s * (f.HalfW() - 0.05f), f.BodyTop + height * 0.5f, (zFront + zBack) * 0.5f));
    }
    ModelGeo gate("Tailgate");
    gate.Box(Paint, vec3(0.f), vec3(f.Width - 0.2f, height, 0.1f));
    gate.Box(Stripe, vec3(0.f, 0.f, -0.055f), vec3(f.Width - 0.6f, 0.1f, 0.02f));
    gate.Box(Trim, vec3(0.f, height * 0.5f + 0.03f, 0.f), vec3(f.Width - 0.16f, 0.06f, 0.14f));
    b.Part("PartCentre_Tailgate", DropType::CentrePart, gate, vec3(0.f, f.BodyTop + height * 0.5f, zBack));
}

// Cab, doors, fenders, hood and roof ahead of an open bed.
void PickupBody(CarBuilder& b) {
    // Shared by Pickup and Monster, whose frames alone make the two bodies differ.
    b.Shell();
    StandardSides(b);
    b.Hood(false);
    b.Roof(false);
    // The bed starts 0.25 behind the cabin. Both cars that use this body stand their pipes 0.15
    // behind the cabin, inside that gap, so shrinking it would push the wall into the pipes.
    BedWalls(b, b.f.CabinBack - 0.25f, -b.f.Length * 0.5f + 0.05f, 0.4f);
}

GameObject* Holder(CarBuilder& b, GameObject* parent, const std::string& name,
                   const std::shared_ptr<Mesh>& mesh, const std::vector<std::shared_ptr<Material>>& mats,
                   const Placement& p) {
    GameObject* g = ModelKit::MeshObject(p.Parent ? p.Parent : parent, name, mesh, mats, p.Pos, p.Euler);
    g->GetTransform().SetLocalScale(p.Scale);
    // Recorded here so that every holder made through this function is in the paint list; wheel
    // holders come from DecorWheels and are added separately in Finish.
    b.model.PaintRenderers.push_back(g->GetComponent<MeshRenderer>());
    return g;
}

// Wheels, the decor slots with their default parts, the gun rig, the driver and effect points.
void Finish(CarBuilder& b, PlayerCarModel& pm, const DecorLayout& d, const Rig& rig) {
    const auto mats = DecorMaterials(b.mats);
    // slot returns a reference into pm.Decor, which a reallocation would leave dangling. The
    // reserve prevents growth while the type list is at least as long as the slots made here, and
    // each reference is also finished with before the next slot call.
    pm.Decor.reserve(DecorTypesInSlotOrder().size());
    auto slot = [&](CarDecorType type, const char* rootName) -> DecorSlotModel& {
        DecorSlotModel s;
        s.Type = type;
        // Every root sits at the body origin without rotation, so the placements in a DecorLayout
        // can be read directly as body coordinates.
        s.Root = ModelKit::Anchor(b.model.Body, rootName, vec3(0.f));
        b.model.Decor.push_back(s.Root);
        pm.Decor.push_back(s);
        return pm.Decor.back();
    };
    // Creates one holder with the slot's default part. Anchors are made for all holders of a slot
    // or for none, which keeps Anchors[i] belonging to Holders[i] as ShowDecorPart expects.
    auto add = [&](DecorSlotModel& s, const std::string& name, const Placement& p, const char* anchor) {
        GameObject* h = Holder(b, s.Root, name, DecorPartMesh(s.Type, DefaultDecorPart(s.Type)), mats, p);
        s.Holders.push_back(h->GetComponent<MeshFilter>());
        if (anchor) s.Anchors.push_back(&ModelKit::Anchor(h, name + anchor, vec3(0.f))->GetTransform());
    };

    DecorSlotModel& wheels = slot(CarDecorType::Wheels, "Decor_Wheels");
    // These holders do not pass through Holder, so their mesh filters and renderers are recorded
    // by hand. They get no anchors.
    for (GameObject* h : b.DecorWheels(
             d.Axles, DecorPartMesh(CarDecorType::Wheels, DefaultDecorPart(CarDecorType::Wheels)), mats)) {
        wheels.Holders.push_back(h->GetComponent<MeshFilter>());
        b.model.PaintRenderers.push_back(h->GetComponent<MeshRenderer>());
    }
    // Spares join the same slot as the road wheels, so changing the wheel part changes them too.
    for (size_t i = 0; i < d.SpareWheels.size(); ++i)
        add(wheels, "Decor_Wheels_Spare" + std::to_string(i + 1), d.SpareWheels[i], nullptr);

    DecorSlotModel& pipes = slot(CarDecorType::Pipes, "Decor_Pipes");
    for (size_t i = 0; i < d.Pipes.size(); ++i)
        add(pipes, "Decor_Pipes_" + std::to_string(i + 1), d.Pipes[i], "_Outlet");
    DecorSlotModel& engine = slot(CarDecorType::Engine, "Decor_Engine");
    add(engine, "Decor_Engine_1", d.Engine, "_Intake");
    DecorSlotModel& bumper = slot(CarDecorType::Bumper, "Decor_Bumper");
    add(bumper, "Decor_Bumper_1", d.Bumper, nullptr);
    // The holders already carry these meshes. This pass is what moves the pipe outlets and engine
    // intake from the holder origin, where they were created, to the point given by the part.
    for (const DecorSlotModel& s : pm.Decor)
        ShowDecorPart(s, DecorPartMesh(s.Type, DefaultDecorPart(s.Type)));

    b.PlayerGunRig(rig.Gun);
    b.Slot(AnimationType::CarDriver, "Slot_Driver", rig.Seat);
    b.EffectPoints(rig.Smoke, rig.Sparks);
    // On the -x flank, 0.1 outside the body, opposite rig.Sparks, which each car here puts on the
    // +x flank.
    b.PushSparksAt(vec3(-(b.f.HalfW() + 0.1f), b.f.BodyBottom + 0.3f, 0.f));
    // Taken last because the calls above are still adding to b.model; anything added to the
    // builder afterwards would not be in the result.
    pm.Car = b.model;
}

vec3 DriverSeat(const Frame& f) {
    // Height and depth come from the frame, but the sideways offset is fixed at 0.45 on the +x
    // side, so a narrower cabin has to leave room for it.
    return vec3(0.45f, f.SeatY, f.SeatZ);
}

Placement FrontBumper(const Frame& f, float width, float lift = 0.16f) {
    // Half the wanted width becomes the x scale, so scale 1 stands for a width of 2. For Rig,
    // width 2.6 and lift 0.2 give scale 1.3 at height 0.8 + 0.2 = 1.0 and z 2.9 + 0.26 = 3.16.
    return {vec3(0.f, f.BodyBottom + lift, f.Length * 0.5f + 0.26f), vec3(0.f), vec3(width * 0.5f, 1.f, 1.f)};
}

std::vector<Placement> PipePair(vec3 rightPos, vec3 euler, vec3 scale = vec3(1.f)) {
    // The -x pipe comes first and so becomes Decor_Pipes_1. Only the position is mirrored, while
    // both pipes share one rotation; that looks symmetric for turns about x, the only kind passed
    // here. A yaw or roll would lean both pipes the same way.
    return {{vec3(-rightPos.x, rightPos.y, rightPos.z), euler, scale}, {rightPos, euler, scale}};
}

void Spoiler(CarBuilder& b, float width, float height) {
    const Frame& f = b.f;
    ModelGeo g("Spoiler");
    // The part's origin is the wing, so the posts hang down by the full height to meet the body.
    // With Muscle's 0.3 the wing is at 1.4 and the posts run down to the body top at 1.1.
    for (float s : {-1.f, 1.f})
        g.Box(Trim, vec3(s * width * 0.35f, -height * 0.5f, 0.f), vec3(0.08f, height, 0.2f));
    g.Box(Paint, vec3(0.f), vec3(width, 0.08f, 0.5f), vec3(-8.f, 0.f, 0.f));
    g.Box(Stripe, vec3(0.f, 0.05f, 0.f), vec3(0.3f, 0.02f, 0.48f), vec3(-8.f, 0.f, 0.f));
    for (float s : {-1.f, 1.f}) g.Box(Trim, vec3(s * width * 0.5f, 0.06f, 0.f), vec3(0.04f, 0.22f, 0.5f));
    b.Part("PartCentre_Spoiler", DropType::CentrePart, g,
           vec3(0.f, f.BodyTop + height, -f.Length * 0.5f + 0.3f));
}

PlayerCarModel Muscle(GameObject* root, const CarPaint& paint) {
    // Width is not given and keeps the Frame default. The frame has room for one wheel radius, and
    // 0.63 lies halfway between the 0.6 front and 0.66 rear wheels set per axle below.
    const Frame f{.Length = 4.7f,
                  .BodyBottom = 0.5f,
                  .BodyTop = 1.1f,
                  .WheelRadius = 0.63f,
                  .WheelWidth = 0.55f,
                  .AxleFront = 1.5f,
                  .AxleRear = -1.5f,
                  .CabinFront = 0.15f,
                  .CabinBack = -1.05f,
                  .RoofY = 1.85f,
                  .SeatY = 0.72f,
                  .SeatZ = -0.45f};
    CarBuilder b(root, CarType::Player, paint, f);
    PlayerCarModel pm;
    b.Shell();
    StandardSides(b);
    b.Hood(false);
    b.Roof(false);
    // Has to stay clear of the gun, which stands on the same rear deck at z -1.75, while the
    // spoiler is at -2.35 + 0.3 = -2.05.
    Spoiler(b, f.Width - 0.1f, 0.3f);
    DecorLayout d;
    d.Axles = {{"F", f.AxleFront, 0.6f, 0.55f}, {"R", f.AxleRear, 0.66f, 0.6f}};
    // Side pipes under the doors.
    d.Pipes = PipePair(vec3(f.HalfW() + 0.14f, f.BodyBottom + 0.02f, 0.55f), vec3(0.f));
    d.Engine = {vec3(0.f, f.BodyTop + 0.1f, 1.35f)};
    d.Bumper = FrontBumper(f, f.Width + 0.2f);
    Finish(b, pm, d,
           {vec3(0.f, f.BodyTop, -1.75f), DriverSeat(f), vec3(0.f, f.BodyTop + 0.2f, 1.6f),
            vec3(f.HalfW(), f.BodyBottom + 0.2f, 0.f)});
    return pm;
}

PlayerCarModel Buggy(GameObject* root, const CarPaint& paint) {
    const Frame f{.Length = 3.9f,
                  .Width = 1.8f,
                  .BodyBottom = 0.55f,
                  .BodyTop = 1.0f,
                  .WheelRadius = 0.55f,
                  .WheelWidth = 0.45f,
                  .AxleFront = 1.3f,
                  .AxleRear = -1.2f,
                  .CabinFront = 0.55f,
                  .CabinBack = -0.65f,
                  .RoofY = 2.0f,
                  .SeatY = 0.72f,
                  .SeatZ = -0.1f};
    CarBuilder b(root, CarType::Player, paint, f);
    PlayerCarModel pm;
    b.Shell(false);
    // The cage is the buggy: hoops over the seats, struts down to the tail.
    {
        ModelGeo g("Cage");
        const float x = f.HalfW() - 0.1f;
        // The front hoop leans back: its foot is at z 0.55 on the body top and its head at 0.2
        // under the roof.
        const float topFront = f.CabinFront - 0.35f;
        for (float s : {-1.f, 1.f}) {
            Tube(g, Metal, vec3(s * x, f.BodyTop, f.CabinFront), vec3(s * x, f.RoofY, topFront), 0.06f);
            Tube(g, Metal, vec3(s * x, f.BodyTop, f.CabinBack), vec3(s * x, f.RoofY, f.CabinBack), 0.06f);
            Tube(g, Metal, vec3(s * x, f.RoofY, topFront), vec3(s * x, f.RoofY, f.CabinBack), 0.06f);
            // Struts run from the rear hoop down and inwards to x 0.5, z -1.75, with their ends
            // 0.1 above the body top.
            Tube(g, Metal, vec3(s * x, f.RoofY, f.CabinBack),
                 vec3(s * 0.5f, f.BodyTop + 0.1f, -f.Length * 0.5f + 0.2f), 0.05f);
        }
        // The crossbars span both sides, so they are added once, outside the loop.
        Tube(g, Metal, vec3(-x, f.RoofY, f.CabinBack), vec3(x, f.RoofY, f.CabinBack), 0.06f);
        Tube(g, Metal, vec3(-x, f.RoofY, topFront), vec3(x, f.RoofY, topFront), 0.06f);
        // The tubes are already in body coordinates, hence the zero offset. The cage goes in
        // through b.Mesh and has no DropType, unlike the pods, fenders and nose made with b.Part.
        b.Mesh(b.model.Body, "RollCage", g, vec3(0.f));
    }
    for (DropType side : {DropType::LeftPart, DropType::RightPart}) {
        const float s = CarBuilder::Sign(side);
        ModelGeo g("SidePod");
        g.Box(Paint, vec3(0.f), vec3(0.3f, 0.36f, 1.3f));
        g.Box(Stripe, vec3(s * 0.16f, 0.04f, 0.f), vec3(0.02f, 0.1f, 1.2f));
        g.Box(Trim, vec3(0.f, -0.2f, 0.f), vec3(0.34f, 0.06f, 1.34f));
        b.Part("Part" + CarBuilder::SideName(side) + "_SidePod", side, g,
               vec3(s * (f.HalfW() + 0.12f), f.BodyBottom + 0.26f, -0.05f));
        // The radius and width of each fender repeat the numbers in d.Axles below. Change both
        // together, or the arch no longer fits its wheel.
        FenderOver(b, side, true, 1.3f, 0.55f, 0.45f);
        FenderOver(b, side, false, 1.8f, 0.78f, 0.7f);
    }
    {
        ModelGeo g("Nose");
        g.Wedge(Paint, vec3(0.f), vec3(f.Width - 0.2f, 0.36f, 1.1f));
        g.Box(Stripe, vec3(0.f, -0.05f, -0.1f), vec3(0.3f, 0.3f, 0.9f), vec3(-17.f, 0.f, 0.f));
        // Raised by half the wedge's 0.36 height so that it rests on the body top. Centred at z
        // 1.35 and 1.1 long, it covers 0.8 to 1.9, ending just short of the front at 1.95.
        b.Part("PartCentre_Nose", DropType::CentrePart, g,
               vec3(0.f, f.BodyTop + 0.18f, f.Length * 0.5f - 0.6f));
    }
    b.Roof(false);
    DecorLayout d;
    d.Axles = {{"F", f.AxleFront, 0.55f, 0.45f}, {"R", f.AxleRear, 0.78f, 0.7f}};
    // The engine sits bare on the tail, its pipes rising out of it.
    d.Engine = {vec3(0.f, f.BodyTop, -1.5f)};
    d.Pipes = PipePair(vec3(0.28f, f.BodyTop + 0.3f, -1.85f), vec3(30.f, 0.f, 0.f), vec3(0.8f));
    d.Bumper = FrontBumper(f, 1.4f, 0.1f);
    // Replaces the whole scale that FrontBumper computed. The x value is unchanged, 1.4 * 0.5 =
    // 0.7; only height and depth shrink.
    d.Bumper.Scale = vec3(0.7f, 0.9f, 0.9f);
    // The gun at z -0.8 stands between the cabin back at -0.65 and the engine at -1.5. The smoke
    // point shares the engine's z, so moving the engine means moving both.
    Finish(b, pm, d,
           {vec3(0.f, f.BodyTop, -0.8f), DriverSeat(f), vec3(0.f, f.BodyTop + 0.4f, -1.5f),
            vec3(f.HalfW(), f.BodyBottom + 0.2f, 0.f)});
    return pm;
}

PlayerCarModel Pickup(GameObject* root, const CarPaint& paint) {
    const Frame f{.Length = 4.8f,
                  .BodyBottom = 0.6f,
                  .BodyTop = 1.25f,
                  .WheelRadius = 0.64f,
                  .WheelWidth = 0.55f,
                  .AxleFront = 1.6f,
                  .AxleRear = -1.5f,
                  .CabinFront = 0.9f,
                  .CabinBack = -0.3f,
                  .RoofY = 2.1f,
                  .SeatY = 0.88f,
                  .SeatZ = 0.25f};
    CarBuilder b(root, CarType::Player, paint, f);
    PlayerCarModel pm;
    PickupBody(b);
    {
        ModelGeo l("LightBar");
        l.Box(Trim, vec3(0.f), vec3(1.4f, 0.14f, 0.14f));
        for (float x : {-0.45f, -0.15f, 0.15f, 0.45f})
            l.Box(Lamp, vec3(x, 0.f, 0.075f), vec3(0.2f, 0.1f, 0.02f));
        // The bar is a plain mesh on the body with no DropType of its own, so it is listed in
        // DisableOnBlow explicitly.
        b.model.DisableOnBlow.push_back(
            b.Mesh(b.model.Body, "LightBar", l, vec3(0.f, f.RoofY + 0.22f, f.CabinFront - 0.3f)));
    }
    DecorLayout d;
    d.Axles = {{"F", f.AxleFront, 0.64f, 0.55f}, {"R", f.AxleRear, 0.64f, 0.55f}};
    // Stacks rise behind the cab.
    d.Pipes = PipePair(vec3(f.HalfW() - 0.22f, f.BodyTop, f.CabinBack - 0.15f), Upright);
    d.Engine = {vec3(0.f, f.BodyTop + 0.12f, 1.75f)};
    d.Bumper = FrontBumper(f, f.Width + 0.2f);
    // The gun stands at z -1.45, the middle of the bed that BedWalls encloses between -0.55 and
    // -2.35.
    Finish(b, pm, d,
           {vec3(0.f, f.BodyTop, -1.45f), DriverSeat(f), vec3(0.f, f.BodyTop + 0.2f, 1.8f),
            vec3(f.HalfW(), f.BodyBottom + 0.2f, 0.f)});
    return pm;
}

PlayerCarModel Van(GameObject* root, const CarPaint& paint) {
    const Frame f{.Length = 4.9f,
                  .Width = 2.1f,
                  .BodyBottom = 0.55f,
                  .BodyTop = 1.2f,
                  .WheelRadius = 0.6f,
                  .WheelWidth = 0.5f,
                  .AxleFront = 1.65f,
                  .AxleRear = -1.55f,
                  .CabinFront = 1.35f,
                  .CabinBack = 0.3f,
                  .RoofY = 2.4f,
                  .SeatY = 0.85f,
                  .SeatZ = 0.8f};
    CarBuilder b(root, CarType::Player, paint, f);
    PlayerCarModel pm;
    b.Shell();
    // The box fills the space from the cabin back to the tail: 0.3 + 2.45 = 2.75 long, centred at
    // (0.3 - 2.45) / 2 = -1.075.
    const float boxLen = f.CabinBack + f.Length * 0.5f;
    const float boxMid = (f.CabinBack - f.Length * 0.5f) * 0.5f;
    {
        ModelGeo g("VanBox");
        const float h = f.RoofY - f.BodyTop;
        // The mesh origin lies on the body top, so the box is lifted by half its height to stand
        // on it and end at RoofY.
        g.Box(Paint, vec3(0.f, h * 0.5f, 0.f), vec3(f.Width, h, boxLen));
        g.Box(Stripe, vec3(0.f, h * 0.4f, 0.f), vec3(f.Width + 0.02f, 0.24f, boxLen - 0.1f));
        g.Box(Trim, vec3(0.f, h + 0.03f, 0.f), vec3(f.Width - 0.1f, 0.06f, boxLen - 0.1f));
        b.Mesh(b.model.Body, "VanBox", g, vec3(0.f, f.BodyTop, boxMid));
    }
    for (DropType side : {DropType::LeftPart, DropType::RightPart}) {
        const float s = CarBuilder::Sign(side);
        // Both axles carry the frame's own 0.6 by 0.5 wheel, so the fenders need no size override
        // as they do on Buggy and Hotrod.
        b.Fender(side, true);
        b.Fender(side, false);
        b.Door(side, f.CabinBack + 0.05f, f.CabinFront - 0.05f);
        ModelGeo g("SlidingDoor");
        g.Box(Paint, vec3(0.f), vec3(0.1f, 1.0f, 1.1f));
        g.Box(Trim, vec3(s * 0.055f, 0.25f, 0.f), vec3(0.02f, 0.36f, 0.8f));
        g.Box(Metal, vec3(s * 0.06f, -0.1f, 0.45f), vec3(0.04f, 0.06f, 0.16f));
        // The box's stripe stands 0.01 out from the body side. At an offset of 0.06 the 0.1 thick
        // door begins right there and covers the stripe instead of cutting through it.
        b.Part("Part" + CarBuilder::SideName(side) + "_SlidingDoor", side, g,
               vec3(s * (f.HalfW() + 0.06f), f.BodyTop + 0.5f, -0.45f));
    }
    {
        ModelGeo g("RearDoors");
        g.Box(Paint, vec3(0.f), vec3(f.Width - 0.3f, 1.1f, 0.08f));
        g.Box(Trim, vec3(0.f, 0.f, -0.05f), vec3(0.04f, 1.1f, 0.02f));
        for (float x : {-0.45f, 0.45f}) g.Box(Trim, vec3(x, 0.25f, -0.05f), vec3(0.6f, 0.32f, 0.02f));
        b.Part("PartCentre_RearDoors", DropType::CentrePart, g,
               vec3(0.f, f.BodyTop + 0.6f, -f.Length * 0.5f - 0.04f));
    }
    b.Hood(false);
    b.Roof(false);
    {
        ModelGeo g("RoofRack");
        for (float s : {-1.f, 1.f})
            g.Box(Trim, vec3(s * (f.HalfW() - 0.15f), 0.12f, 0.f), vec3(0.07f, 0.07f, 0.9f));
        g.Box(Seat, vec3(0.3f, 0.2f, 0.05f), vec3(0.6f, 0.36f, 0.5f), vec3(0.f, 10.f, 0.f));
        g.Cylinder(Trim, vec3(-0.4f, 0.12f, 0.f), 0.32f, 0.16f);
        // Centred at z -0.3 with rails 0.9 long, the rack ends at -0.75. The gun stands on the
        // same roof at -1.35, so the rack cannot grow far backwards.
        b.Part("PartRoof_Rack", DropType::CentrePart, g, vec3(0.f, f.RoofY + 0.06f, f.CabinBack - 0.6f),
               true);
    }
    DecorLayout d;
    d.Axles = {{"F", f.AxleFront, 0.6f, 0.5f}, {"R", f.AxleRear, 0.6f, 0.5f}};
    d.Pipes =
        PipePair(vec3(0.65f, f.BodyBottom + 0.05f, -f.Length * 0.5f + 0.6f), vec3(0.f), vec3(1.f, 1.f, 0.7f));
    // Scaled down to 0.8 for the short nose, which has only 1.1 between the cabin front at 1.35
    // and the front end at 2.45.
    d.Engine = {vec3(0.f, f.BodyTop + 0.1f, 1.95f), vec3(0.f), vec3(0.8f)};
    d.Bumper = FrontBumper(f, f.Width + 0.2f);
    // The gun rides on the box roof.
    Finish(b, pm, d,
           {vec3(0.f, f.RoofY, -1.35f), DriverSeat(f), vec3(0.f, f.BodyTop + 0.2f, 2.1f),
            vec3(f.HalfW(), f.BodyBottom + 0.2f, 0.f)});
    return pm;
}

PlayerCarModel Jeep(GameObject* root, const CarPaint& paint) {
    const Frame f{.Length = 4.3f,
                  .BodyBottom = 0.75f,
                  .BodyTop = 1.4f,
                  .WheelRadius = 0.7f,
                  .WheelWidth = 0.6f,
                  .AxleFront = 1.4f,
                  .AxleRear = -1.35f,
                  .CabinFront = 0.5f,
                  .CabinBack = -0.85f,
                  .RoofY = 2.3f,
                  .SeatY = 1.0f,
                  .SeatZ = -0.2f};
    CarBuilder b(root, CarType::Player, paint, f);
    PlayerCarModel pm;
    b.Shell();
    StandardSides(b, true);
    b.Hood(false);
    {
        ModelGeo g("Canvas");
        const float len = f.CabinLen() + 0.2f;
        g.Box(Seat, vec3(0.f), vec3(f.Width - 0.04f, 0.1f, len));
        for (float z : {-len * 0.35f, 0.f, len * 0.35f})
            g.Box(Trim, vec3(0.f, 0.06f, z), vec3(f.Width, 0.05f, 0.06f));
        // Takes the place of b.Roof, which this car does not call. The canvas is a part with a
        // DropType, whereas the roll bar below is a fixed body mesh.
        b.Part("PartRoof_Canvas", DropType::CentrePart, g, vec3(0.f, f.RoofY + 0.06f, f.CabinMid()), true);
    }
    // An open top: a roll bar stands over the seats.
    {
        ModelGeo g("RollBar");
        const float x = f.HalfW() - 0.12f;
        for (float s : {-1.f, 1.f})
            Tube(g, Metal, vec3(s * x, f.BodyTop, f.CabinBack + 0.1f),
                 vec3(s * x, f.RoofY, f.CabinBack + 0.1f), 0.06f);
        Tube(g, Metal, vec3(-x, f.RoofY, f.CabinBack + 0.1f), vec3(x, f.RoofY, f.CabinBack + 0.1f), 0.06f);
        b.Mesh(b.model.Body, "RollBar", g, vec3(0.f));
    }
    // Declared outside the block because the spare wheel's Placement names the carrier as its
    // Parent. The wheel's position is therefore relative to the carrier: 0.25 behind it, at z
    // -2.25 - 0.25 = -2.5 on the car.
    GameObject* carrier = nullptr;
    {
        ModelGeo g("SpareCarrier");
        g.Box(Trim, vec3(0.f, 0.f, 0.04f), vec3(0.5f, 0.5f, 0.08f));
        for (float x : {-0.3f, 0.3f}) g.Box(Metal, vec3(x, -0.1f, 0.1f), vec3(0.08f, 0.6f, 0.12f));
        carrier = b.Part("PartCentre_Spare", DropType::CentrePart, g,
                         vec3(0.f, f.BodyTop + 0.05f, -f.Length * 0.5f - 0.1f));
    }
    DecorLayout d;
    d.Axles = {{"F", f.AxleFront, 0.7f, 0.6f}, {"R", f.AxleRear, 0.7f, 0.6f}};
    // The spare on the tail wears the same wheels, facing back.
    d.SpareWheels = {{vec3(0.f, 0.f, -0.25f), vec3(90.f, 0.f, 0.f), vec3(0.58f, 0.45f, 0.58f), carrier}};
    // Set outside the body at HalfW + 0.06 and near the tail, since the body ends at z -2.15.
    d.Pipes = PipePair(vec3(f.HalfW() + 0.06f, f.BodyTop - 0.3f, -1.9f), Upright, vec3(0.75f));
    d.Engine = {vec3(0.f, f.BodyTop + 0.12f, 1.5f)};
    d.Bumper = FrontBumper(f, f.Width + 0.3f, 0.12f);
    Finish(b, pm, d,
           {vec3(0.f, f.BodyTop, -1.45f), DriverSeat(f), vec3(0.f, f.BodyTop + 0.2f, 1.5f),
            vec3(f.HalfW(), f.BodyBottom + 0.2f, 0.f)});
    return pm;
}

PlayerCarModel Hotrod(GameObject* root, const CarPaint& paint) {
    const Frame f{.Length = 4.4f,
                  .Width = 1.9f,
                  .BodyBottom = 0.5f,
                  .BodyTop = 1.05f,
                  .WheelRadius = 0.48f,
                  .WheelWidth = 0.4f,
                  .AxleFront = 1.55f,
                  .AxleRear = -1.3f,
                  .CabinFront = -0.05f,
                  .CabinBack = -1.05f,
                  .RoofY = 1.75f,
                  .SeatY = 0.7f,
                  .SeatZ = -0.5f};
    CarBuilder b(root, CarType::Player, paint, f);
    PlayerCarModel pm;
    b.Shell();
    // Flames licking back from the nose, in the stripe colour.
    {
        ModelGeo g("Flames");
        for (float s : {-1.f, 1.f})
            for (int i = 0; i < 3; ++i) {
                // Each higher flame is shorter, but all start at z 1.5: half the length is taken
                // off the centre, so lengths 1.0, 0.8 and 0.6 are centred at 1.0, 1.1 and 1.2.
                // Their heights are 0.65, 0.79 and 0.93.
                const float y = f.BodyBottom + 0.15f + 0.14f * static_cast<float>(i);
                const float len = 1.0f - 0.2f * static_cast<float>(i);
                g.Wedge(Stripe, vec3(s * (f.HalfW() + 0.01f), y, f.Length * 0.5f - 0.7f - len * 0.5f),
                        vec3(0.02f, 0.1f, len), vec3(0.f, 180.f, 0.f));
            }
        b.Mesh(b.model.Body, "Flames", g, vec3(0.f));
    }
    for (DropType side : {DropType::LeftPart, DropType::RightPart}) {
        // Front and rear wheels differ widely, 0.48 against 0.8, so each fender gets its own size.
        // These must match d.Axles below.
        FenderOver(b, side, true, 1.1f, 0.48f, 0.4f);
        FenderOver(b, side, false, 1.9f, 0.8f, 0.75f);
        b.Door(side, f.CabinBack + 0.05f, f.CabinFront - 0.05f);
    }
    {
        ModelGeo g("Grille");
        g.Box(Metal, vec3(0.f), vec3(0.9f, 0.75f, 0.2f));
        for (float x : {-0.3f, -0.15f, 0.f, 0.15f, 0.3f})
            g.Box(Trim, vec3(x, 0.f, 0.105f), vec3(0.06f, 0.62f, 0.02f));
        g.Box(Paint, vec3(0.f, 0.4f, -0.1f), vec3(0.95f, 0.08f, 0.4f));
        b.Part("PartCentre_Grille", DropType::CentrePart, g,
               vec3(0.f, f.BodyTop + 0.2f, f.Length * 0.5f - 0.2f));
    }
    b.Roof(false);
    DecorLayout d;
    d.Axles = {{"F", f.AxleFront, 0.48f, 0.4f}, {"R", f.AxleRear, 0.8f, 0.75f}};
    // No hood: the engine stands bare ahead of the cabin, its pipes running down the flanks.
    d.Engine = {vec3(0.f, f.BodyTop, 0.75f), vec3(0.f), vec3(1.25f)};
    d.Pipes = PipePair(vec3(f.HalfW() + 0.1f, f.BodyTop - 0.12f, 1.15f), vec3(0.f), vec3(0.9f));
    d.Bumper = FrontBumper(f, 1.4f, 0.1f);
    // Overwrites FrontBumper's scale, keeping x at 1.4 * 0.5 = 0.7 and reducing the other two
    // axes.
    d.Bumper.Scale = vec3(0.7f, 0.8f, 0.8f);
    Finish(b, pm, d,
           {vec3(0.f, f.BodyTop, -1.65f), DriverSeat(f), vec3(0.f, f.BodyTop + 0.7f, 0.75f),
            vec3(f.HalfW(), f.BodyBottom + 0.2f, 0.f)});
    return pm;
}

// From here on the plain name Rig means this function and hides the struct. Finish was declared
// earlier and the cars pass unnamed braced lists, so neither is affected; code below that needs
// the type has to write struct Rig.
PlayerCarModel Rig(GameObject* root, const CarPaint& paint) {
    const Frame f{.Length = 5.8f,
                  .Width = 2.3f,
                  .BodyBottom = 0.8f,
                  .BodyTop = 1.6f,
                  .WheelRadius = 0.72f,
                  .WheelWidth = 0.6f,
                  .AxleFront = 1.9f,
                  .AxleRear = -1.85f,
                  .CabinFront = 1.75f,
                  .CabinBack = 0.45f,
                  .RoofY = 2.8f,
                  .SeatY = 1.2f,
                  .SeatZ = 1.1f};
    CarBuilder b(root, CarType::Player, paint, f);
    PlayerCarModel pm;
    b.Shell();
    StandardSides(b);
    for (DropType side : {DropType::LeftPart, DropType::RightPart}) {
        // Plate is given the side and an unsigned x, the same for both sides, unlike the b.Part
        // position below, which multiplies by the sign itself.
        b.Plate(side, "_Tank", vec3(f.HalfW() + 0.12f, f.BodyBottom + 0.15f, -0.35f),
                vec3(0.24f, 0.5f, 1.0f));
        const float s = CarBuilder::Sign(side);
        ModelGeo g("BedRail");
        const float len = 2.9f;
        g.Box(Trim, vec3(0.f, 0.3f, 0.f), vec3(0.08f, 0.08f, len));
        // Four evenly spaced posts: with len 2.9 they stand at -1.305, -0.435, 0.435 and 1.305,
        // each 0.87 apart. Their centre is at 0.15 and they are 0.3 tall, so they rise from the
        // part's origin on the body top to the rail.
        for (float z : {-len * 0.45f, -len * 0.15f, len * 0.15f, len * 0.45f})
            g.Box(Metal, vec3(0.f, 0.15f, z), vec3(0.07f, 0.3f, 0.07f));
        g.Box(Stripe, vec3(s * 0.045f, 0.3f, 0.f), vec3(0.02f, 0.05f, len));
        b.Part("Part" + CarBuilder::SideName(side) + "_BedRail", side, g,
               vec3(s * (f.HalfW() - 0.06f), f.BodyTop, -1.35f));
    }
    b.Hood(false);
    {
        ModelGeo g("Grille");
        g.Box(Metal, vec3(0.f), vec3(1.7f, 0.7f, 0.12f));
        for (float y : {-0.2f, 0.f, 0.2f}) g.Box(Trim, vec3(0.f, y, 0.065f), vec3(1.5f, 0.07f, 0.02f));
        b.Part("PartCentre_Grille", DropType::CentrePart, g,
               vec3(0.f, f.BodyTop - 0.38f, f.Length * 0.5f + 0.07f));
    }
    // Kept so that the deflector can be made a child of the roof rather than the body. It then
    // moves with the roof, and its offset is measured from the roof's origin.
    GameObject* roof = b.Roof(false);
    {
        ModelGeo g("Deflector");
        g.Wedge(Paint, vec3(0.f, 0.16f, 0.f), vec3(f.Width - 0.3f, 0.32f, 0.7f));
        g.Box(Stripe, vec3(0.f, 0.17f, 0.f), vec3(0.3f, 0.02f, 0.72f), vec3(24.f, 0.f, 0.f));
        b.Mesh(roof, "Deflector", g, vec3(0.f, 0.06f, -0.1f));
    }
    DecorLayout d;
    d.Axles = {{"F", f.AxleFront, 0.72f, 0.6f}, {"R", f.AxleRear, 0.72f, 0.65f}};
    d.Pipes = PipePair(vec3(f.HalfW() - 0.16f, f.BodyTop - 0.2f, f.CabinBack - 0.18f), Upright, vec3(1.3f));
    d.Engine = {vec3(0.f, f.BodyTop + 0.12f, 2.35f), vec3(0.f), vec3(0.95f)};
    d.Bumper = FrontBumper(f, f.Width + 0.3f, 0.2f);
    Finish(b, pm, d,
           {vec3(0.f, f.BodyTop, -1.5f), DriverSeat(f), vec3(0.f, f.BodyTop + 0.2f, 2.4f),
            vec3(f.HalfW(), f.BodyBottom + 0.2f, 0.f)});
    return pm;
}

PlayerCarModel Monster(GameObject* root, const CarPaint& paint) {
    const Frame f{.Length = 4.5f,
                  .Width = 2.2f,
                  .BodyBottom = 1.45f,
                  .BodyTop = 2.1f,
                  .WheelRadius = 1.05f,
                  .WheelWidth = 0.9f,
                  .AxleFront = 1.55f,
                  .AxleRear = -1.55f,
                  .CabinFront = 0.7f,
                  .CabinBack = -0.45f,
                  .RoofY = 2.9f,
                  .SeatY = 1.75f,
                  .SeatZ = 0.1f};
    CarBuilder b(root, CarType::Player, paint, f);
    PlayerCarModel pm;
    // With this frame the bed runs from z -0.7 to -2.2, and the gun below stands at its middle,
    // -1.45.
    PickupBody(b);
    // Lifted on a ladder frame, axles and long shocks in the stripe colour.
    {
        ModelGeo g("Lift");
        const float wheelX = f.WheelX();
        for (float s : {-1.f, 1.f})
            g.Box(Trim, vec3(s * 0.55f, 1.15f, 0.f), vec3(0.18f, 0.2f, f.Length - 0.4f));
        for (float z : {f.AxleFront, f.AxleRear}) {
            // Turned 90 degrees about z to lie across the car at wheel-centre height. The 0.4
            // taken off the length stops each end 0.2 short of the wheel's centre.
            g.Cylinder(Metal, vec3(0.f, f.WheelRadius, z), 0.12f, wheelX * 2.f - 0.4f, vec3(0.f, 0.f, 90.f),
                       8);
            for (float s : {-1.f, 1.f}) {
                // Each wheel gets two shocks that cross when seen from the side: one runs from z +
                // 0.25 up to z - 0.15, the other from z - 0.25 up to z + 0.15. Their upper ends
                // reach 0.05 into the body, so no gap shows at its underside.
                Tube(g, Stripe, vec3(s * (wheelX - 0.55f), f.WheelRadius, z + 0.25f),
                     vec3(s * 0.7f, f.BodyBottom + 0.05f, z - 0.15f), 0.1f);
                Tube(g, Stripe, vec3(s * (wheelX - 0.55f), f.WheelRadius, z - 0.25f),
                     vec3(s * 0.7f, f.BodyBottom + 0.05f, z + 0.15f), 0.1f);
            }
        }
        b.Mesh(b.model.Body, "Lift", g, vec3(0.f));
    }
    DecorLayout d;
    d.Axles = {{"F", f.AxleFront, 1.05f, 0.9f}, {"R", f.AxleRear, 1.05f, 0.9f}};
    d.Pipes = PipePair(vec3(f.HalfW() - 0.22f, f.BodyTop, f.CabinBack - 0.15f), Upright, vec3(0.9f));
    d.Engine = {vec3(0.f, f.BodyTop + 0.12f, 1.6f)};
    d.Bumper = FrontBumper(f, f.Width + 0.2f, 0.1f);
    Finish(b, pm, d,
           {vec3(0.f, f.BodyTop, -1.45f), DriverSeat(f), vec3(0.f, f.BodyTop + 0.2f, 1.6f),
            vec3(f.HalfW(), f.BodyBottom + 0.2f, 0.f)});
    return pm;
}

PlayerCarModel Rover(GameObject* root, const CarPaint& paint) {
    const Frame f{.Length = 5.7f,
                  .Width = 2.3f,
                  .BodyBottom = 0.75f,
                  .BodyTop = 1.55f,
                  .WheelRadius = 0.64f,
                  .WheelWidth = 0.55f,
                  .AxleFront = 1.9f,
                  .AxleRear = -1.9f,
                  .CabinFront = 1.4f,
                  .CabinBack = 0.2f,
                  .RoofY = 2.3f,
                  .SeatY = 1.1f,
                  .SeatZ = 0.8f};
    CarBuilder b(root, CarType::Player, paint, f);
    PlayerCarModel pm;
    b.Shell();
    StandardSides(b, true);
    for (DropType side : {DropType::LeftPart, DropType::RightPart})
        b.Plate(side, "_Plate", vec3(f.HalfW() + 0.07f, (f.BodyTop + f.BodyBottom) * 0.5f + 0.1f, -1.0f),
                vec3(0.12f, 0.6f, 1.2f));
    {
        ModelGeo g("Nose");
        // The nose fills the whole stretch from the cabin front to the body's front end, 2.85 -
        // 1.4 = 1.45, in place of a hood. Changing either frame value resizes it.
        const float len = f.Length * 0.5f - f.CabinFront;
        g.Wedge(Paint, vec3(0.f), vec3(f.Width - 0.1f, 0.45f, len));
        g.Box(Stripe, vec3(0.f, -0.02f, 0.f), vec3(0.5f, 0.04f, len * 1.05f), vec3(-18.f, 0.f, 0.f));
        for (float x : {-0.7f, 0.7f})
            g.Box(Lamp, vec3(x, -0.12f, len * 0.5f - 0.02f), vec3(0.3f, 0.12f, 0.04f));
        b.Part("PartCentre_Nose", DropType::CentrePart, g,
               vec3(0.f, f.BodyTop + 0.22f, f.CabinFront + len * 0.5f));
    }
    b.Roof(false, "PartRoof_Hatch");
    DecorLayout d;
    // Six wheels: the middle axle carries the weight of the armour.
    d.Axles = {
        {"F", f.AxleFront, 0.64f, 0.55f}, {"M", -0.05f, 0.64f, 0.55f}, {"R", f.AxleRear, 0.64f, 0.55f}};
    d.Pipes = PipePair(vec3(f.HalfW() + 0.1f, f.BodyTop - 0.1f, -1.6f), vec3(-10.f, 0.f, 0.f), vec3(0.8f));
    // The engine is at the tail, behind the gun at z -0.75, so the smoke point passed to Finish is
    // at -2.2 as well.
    d.Engine = {vec3(0.f, f.BodyTop, -2.2f)};
    d.Bumper = FrontBumper(f, f.Width + 0.3f, 0.18f);
    Finish(b, pm, d,
           {vec3(0.f, f.BodyTop, -0.75f), DriverSeat(f), vec3(0.f, f.BodyTop + 0.4f, -2.2f),
            vec3(f.HalfW(), f.BodyBottom + 0.2f, 0.f)});
    return pm;
}

}  // namespace

// Returns null when the car has no slot of that type. The pointer leads into this model's own
// Decor list, so it must not outlive the model or a change to that list.
const DecorSlotModel* PlayerCarModel::FindDecor(CarDecorType type) const {
    for (const DecorSlotModel& s : Decor)
        if (s.Type == type) return &s;
    return nullptr;
}

void ShowDecorPart(const DecorSlotModel& slot, const std::shared_ptr<Mesh>& part) {
    // A null part leaves the slot showing what it had.
    if (!part) return;
    for (size_t i = 0; i < slot.Holders.size(); ++i) {
        slot.Holders[i]->SetMesh(part);
        // The first vertex of a part's mesh marks where its anchor goes, such as a pipe's outlet,
        // so a part's geometry must begin with that point. The anchor is a child of the holder,
        // which lets the mesh position be used unconverted; the holder's scale and rotation apply
        // to both. Slots without anchors skip this, and an empty mesh leaves the anchor where it
        // was.
        if (i < slot.Anchors.size() && part->VertexCount() > 0)
            slot.Anchors[i]->SetLocalPosition(part->Positions()[0]);
    }
}

namespace {

// The catalogue in unlock order: one row per car, its look and default paint.
struct PlayerCarEntry {
    PlayerCarType Type;
    std::string_view Look;
    // Creates the car's objects under the given root. The result's Type is filled in by
    // BuildPlayerCar, not by the function.
    PlayerCarModel (*Build)(GameObject*, const CarPaint&);
    uint32_t Body;
    uint32_t Stripe;
};

// Row order is meaningful: PlayerCarsInUnlockOrder copies it, and the first row serves types that
// have no row. Looks have to be unique, because a search by look stops at the first match. A new
// car needs a builder function above and a row here.
constexpr PlayerCarEntry Catalogue[] = {
    {PlayerCarType::Car_1, "Muscle", Muscle, 0x2f8fe0, 0xf4f4f4},
    {PlayerCarType::Car_2, "Buggy", Buggy, 0x9ad020, 0x1e1e24},
    {PlayerCarType::Car_3, "Pickup", Pickup, 0xd8402a, 0xf2e6c8},
    {PlayerCarType::Car_4, "Van", Van, 0x1fa0a0, 0xf4f4f4},
    {PlayerCarType::Car_5, "Jeep", Jeep, 0x6f8a3a, 0xe0c890},
    {PlayerCarType::Car_6, "Hotrod", Hotrod, 0x7a2fd0, 0xff8a1a},
    {PlayerCarType::Car_7, "Rig", Rig, 0x24428a, 0xf2c230},
    {PlayerCarType::Car_8, "Monster", Monster, 0xf0c020, 0x1e1e24},
    {PlayerCarType::Car_9, "Rover", Rover, 0x5a6470, 0xf08a24},
};

// Unknown types get the first car, the default one.
const PlayerCarEntry& EntryOf(PlayerCarType type) {
    for (const PlayerCarEntry& e : Catalogue)
        if (e.Type == type) return e;
    return Catalogue[0];
}

}  // namespace

PlayerCarModel BuildPlayerCar(PlayerCarType type, GameObject* root, const CarPaint& paint) {
    const PlayerCarEntry& e = EntryOf(type);
    PlayerCarModel m = e.Build(root, paint);
    // Uses the row's type rather than the argument, so a type without a row yields a model that
    // reports Car_1, the car actually built.
    m.Type = e.Type;
    return m;
}

const std::vector<PlayerCarType>& PlayerCarsInUnlockOrder() {
    // Derived from the table once, on the first call, so the order lives in one place and the
    // returned reference stays valid.
    static const std::vector<PlayerCarType> all = [] {
        std::vector<PlayerCarType> v;
        for (const PlayerCarEntry& e : Catalogue) v.push_back(e.Type);
        return v;
    }();
    return all;
}

std::string_view PlayerCarLookName(PlayerCarType type) {
    // None is tested first because EntryOf would answer it with the first row and name it
    // "Muscle". Other looks are views of string literals and stay valid for the whole run.
    return type == PlayerCarType::None ? std::string_view() : EntryOf(type).Look;
}

CarPaint DefaultPlayerCarPaint(PlayerCarType type) {
    const PlayerCarEntry& e = EntryOf(type);
    // Alpha is left at Hex's default of 1. A type without a row gets the first car's colours, in
    // line with the car BuildPlayerCar would make for it.
    return {ModelKit::Hex(e.Body), ModelKit::Hex(e.Stripe)};
}

}  // namespace lf
