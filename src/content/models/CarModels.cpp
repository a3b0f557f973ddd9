/*
 * Builds one model per car type and picks the right one for a requested kind. Each build function
 * edits a Frame, hands it to a CarBuilder, which copies it, then adds shell, wheels, parts, crew
 * slots, drops and effect points, and returns the builder's model. Editing the local Frame after
 * that point changes only positions computed in the function, not what the builder makes. The
 * returned CarModel holds plain pointers to objects created under root, so it is usable only while
 * those objects live. BuildCarModel is the entry by kind, and the lookups on CarModel search the
 * lists the builder filled.
 */
#include "content/models/CarModels.h"

#include <cmath>
#include <string>

#include "content/core/GameTuning.h"
#include "content/models/CarBuilder.h"
#include "content/models/ModelGeo.h"
#include "content/models/ModelKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

namespace lf {

using namespace carkit;

// Compares object names in build order and returns the first match, skipping records without an
// object. The pointer leads into Parts, so adding or removing parts can invalidate it; null means
// no such part.
const CarPartModel* CarModel::FindPart(std::string_view name) const {
    for (auto& p : Parts)
        if (p.Object && p.Object->Name() == name) return &p;
    return nullptr;
}

// Returns the first slot of the kind, in the order the Slot calls were made, or null. A bike has a
// BikeDriver, so asking it for CarDriver gives null. The pointer leads into CharSlots and does not
// outlive the model.
const CharSlotModel* CarModel::FindSlot(AnimationType kind) const {
    for (auto& s : CharSlots)
        if (s.Kind == kind) return &s;
    return nullptr;
}

// Roof pieces count under CentrePart, while supply drops and geometry fixed to the body are not
// counted. CarOne, for example, gives 4 for each side (two fenders, door, bed wall) and 2 for the
// centre (hood and roof).
int CarModel::CountParts(DropType side) const {
    int n = 0;
    for (auto& p : Parts) n += p.Side == side ? 1 : 0;
    return n;
}

// The cabin is moved back to -1.0..0.35, which gives a hood of 2.3 - 0.35 - 0.05 = 1.9 and leaves
// the rear deck for the gun pedestal at z -1.6. The only crew slot is the driver's. Decor is
// filled in the order engine, pipes, bumper, wheels.
CarModel BuildPlayerCarModel(GameObject* root, const CarPaint& paint) {
    Frame f;
    f.Length = 4.6f;
    f.WheelRadius = 0.64f;
    f.BodyBottom = 0.6f;
    f.BodyTop = 1.28f;
    f.SeatY = 0.88f;
    f.CabinFront = 0.35f;
    f.CabinBack = -1.0f;
    f.SeatZ = -0.4f;
    f.RoofY = 2.08f;
    CarBuilder b(root, CarType::Player, paint, f);
    b.Shell();
    b.Wheels();
    StandardSides(b);
    for (DropType side : {DropType::LeftPart, DropType::RightPart})
        b.Plate(side, "_Skirt", vec3(f.HalfW() + 0.06f, f.BodyBottom + 0.2f, -1.75f), vec3(0.1f, 0.3f, 0.6f));
    b.Hood(false);
    b.Roof(false);
    // Decor: a blower through the hood, side pipes, a push bumper.
    {
        ModelGeo g("Engine");
        g.Box(Metal, vec3(0.f, 0.f, 0.f), vec3(0.7f, 0.3f, 0.6f));
        g.Box(Trim, vec3(0.f, 0.22f, 0.f), vec3(0.5f, 0.16f, 0.4f));
        for (float x : {-0.18f, 0.18f}) g.Cylinder(Metal, vec3(x, 0.38f, 0.05f), 0.1f, 0.2f, vec3(0.f), 8);
        // The block is 0.3 high and centred 0.2 above the body top, so its foot is 0.05 above it,
        // inside the 0.12 thick hood. It hangs on Body and therefore stays when the hood comes
        // off.
        b.model.Decor.push_back(b.Mesh(b.model.Body, "Decor_Engine", g, vec3(0.f, f.BodyTop + 0.2f, 1.3f)));
    }
    b.Exhausts(b.model.Body, "Decor_Pipes");
    {
        ModelGeo g("Bumper");
        g.Box(Trim, vec3(0.f), vec3(f.Width + 0.3f, 0.3f, 0.3f));
        for (float x : {-0.6f, 0.f, 0.6f}) g.Box(Metal, vec3(x, 0.f, 0.16f), vec3(0.16f, 0.34f, 0.06f));
        b.model.Decor.push_back(b.Mesh(b.model.Body, "Decor_Bumper", g,
                                       vec3(0.f, f.BodyBottom + 0.18f, f.Length * 0.5f + 0.28f)));
    }
    // An empty anchor: the wheels made by Wheels hang from Body, not from this object.
    GameObject* wheels = ModelKit::Anchor(b.model.Body, "Decor_Wheels", vec3(0.f));
    b.model.Decor.push_back(wheels);
    // The gun sits on a pedestal behind the cabin; guns face +z of the socket, the game yaws the aim root.
    b.PlayerGunRig(vec3(0.f, f.BodyTop, -1.6f));
    b.Slot(AnimationType::CarDriver, "Slot_Driver", vec3(0.45f, f.SeatY, f.SeatZ));
    b.EffectPoints(vec3(0.f, f.BodyTop + 0.2f, 1.6f), vec3(f.HalfW(), f.BodyBottom + 0.2f, 0.f));
    // The side the enemy rams; sparks fly from the door sill.
    b.PushSparksAt(vec3(-(f.HalfW() + 0.1f), f.BodyBottom + 0.3f, 0.f));
    return b.model;
}

// The cabin sits forward, ending at z -0.45, so that a bed 1.75 long remains behind it for the
// gunner. This is also the look BuildCarModel falls back to for a kind it does not know.
CarModel BuildCarOneModel(GameObject* root, const CarPaint& paint) {
    Frame f;
    f.CabinFront = 0.75f;
    f.CabinBack = -0.45f;
    f.SeatZ = 0.1f;
    CarBuilder b(root, CarType::CarOne, paint, f);
    b.Shell();
    b.Wheels();
    StandardSides(b);
    // Bed walls around the gunner.
    for (DropType side : {DropType::LeftPart, DropType::RightPart}) {
        ModelGeo g("BedWall");
        const float s = CarBuilder::Sign(side);
        g.Box(Paint, vec3(0.f), vec3(0.1f, 0.4f, 1.6f));
        g.Box(Trim, vec3(0.f, 0.22f, 0.f), vec3(0.14f, 0.06f, 1.64f));
        for (float z : {-0.5f, 0.f, 0.5f}) g.Box(Stripe, vec3(s * 0.055f, 0.f, z), vec3(0.02f, 0.3f, 0.08f));
        // The wall is 1.6 long around z -1.3, so it runs from -2.1 to -0.5 and stays behind the
        // cabin. Its 0.4 height is centred 0.2 above the body top, so it stands on the bed.
        b.Part("Part" + CarBuilder::SideName(side) + "_BedWall", side, g,
               vec3(s * (f.HalfW() - 0.05f), f.BodyTop + 0.2f, -1.3f));
    }
    b.Hood(true);
    b.Roof(false);
    b.BullBar(false);
    b.Thorns(false);
    // The mount has to be made before the gunner's slot, which takes it as its socket. The gunner
    // stands 0.55 to the left of it with yaw 90, facing +x just as the gun does.
    Transform* mount = b.GunMount(vec3(0.f, f.BodyTop, -1.1f));
    b.Slot(AnimationType::CarDriver, "Slot_Driver", vec3(0.45f, f.SeatY, f.SeatZ));
    b.Slot(AnimationType::Gunner, "Slot_Gunner", vec3(-0.55f, f.BodyTop, -1.1f), 90.f, nullptr, mount);
    b.GasCan("Supply_GasCan", vec3(f.HalfW() + 0.18f, f.BodyTop + 0.1f, -1.85f), 0.f);
    b.MoneyBox("Supply_MoneyBox", vec3(0.3f, f.BodyTop + 0.22f, -1.85f), 0.f);
    b.EffectPoints(vec3(0.f, f.BodyTop + 0.2f, 1.5f), vec3(0.5f, f.BodyTop + 0.1f, 1.6f));
    return b.model;
}

// A low two-seater whose bull bar can be shot off, so its centre parts are hood, rack and bull
// bar. Its thorns include the front row.
CarModel BuildCarTwoModel(GameObject* root, const CarPaint& paint) {
    Frame f;
    f.Length = 4.6f;
    f.WheelRadius = 0.58f;
    f.BodyBottom = 0.5f;
    f.BodyTop = 1.15f;
    f.SeatY = 0.78f;
    f.RoofY = 1.92f;
    f.CabinFront = 0.3f;
    f.CabinBack = -1.0f;
    f.SeatZ = -0.45f;
    CarBuilder b(root, CarType::CarTwo, paint, f);
    b.Shell();
    b.Wheels();
    StandardSides(b);
    for (DropType side : {DropType::LeftPart, DropType::RightPart})
        b.Plate(side, "_Panel", vec3(f.HalfW() + 0.06f, (f.BodyTop + f.BodyBottom) * 0.5f, -1.45f),
                vec3(0.1f, 0.5f, 0.5f));
    b.Hood(true);
    b.Roof(true, "PartRoof_Rack");
    b.BullBar(true);
    b.Thorns(true);
    b.Exhausts(b.model.Body, "Exhausts");
    // Exhausts enters the pipes in Decor; clearing the list keeps them on the body as fixed
    // geometry. It empties the whole list, so any real decor must be added after this line.
    b.model.Decor.clear();
    b.Slot(AnimationType::CarDriver, "Slot_Driver", vec3(0.45f, f.SeatY, f.SeatZ));
    b.Slot(AnimationType::CarSitter, "Slot_Sitter", vec3(-0.45f, f.SeatY, f.SeatZ), 90.f);
    b.GasCan("Supply_GasCan", vec3(0.f, f.BodyTop + 0.28f, -1.75f), 90.f);
    b.EffectPoints(vec3(0.f, f.BodyTop + 0.2f, 1.5f), vec3(0.5f, f.BodyTop + 0.1f, 1.6f));
    return b.model;
}

// An open buggy: the shell is built without pillars but with seats, and a tube cage takes their
// place. It calls Fender and Door itself instead of StandardSides because its fenders are longer
// and its door ends 0.1 short of the cabin front.
CarModel BuildCarThreeModel(GameObject* root, const CarPaint& paint) {
    Frame f;
    f.Length = 4.0f;
    f.WheelRadius = 0.7f;
    f.WheelWidth = 0.6f;
    f.AxleFront = 1.35f;
    f.AxleRear = -1.3f;
    f.BodyBottom = 0.65f;
    f.BodyTop = 1.25f;
    f.SeatY = 0.9f;
    f.RoofY = 2.15f;
    f.CabinFront = 0.5f;
    f.CabinBack = -1.0f;
    f.SeatZ = -0.3f;
    CarBuilder b(root, CarType::CarThree, paint, f);
    b.Shell(false);
    b.Wheels();
    // Roll cage instead of pillars: the buggy is all tubes.
    {
        ModelGeo g("Cage");
        // The gap from body to roof is 0.9 here. The front tubes are 0.1 longer because they lean
        // 20 degrees: 1.0 long still rises about 0.94.
        const float h = f.RoofY - f.BodyTop;
        for (float s : {-1.f, 1.f}) {
            g.Cylinder(Metal, vec3(s * (f.HalfW() - 0.1f), f.BodyTop + h * 0.5f, f.CabinFront - 0.15f), 0.06f,
                       h + 0.1f, vec3(-20.f, 0.f, 0.f), 6);
            g.Cylinder(Metal, vec3(s * (f.HalfW() - 0.1f), f.BodyTop + h * 0.5f, f.CabinBack), 0.06f, h,
                       vec3(0.f), 6);
            g.Cylinder(Metal, vec3(s * (f.HalfW() - 0.1f), f.BodyTop + 0.4f, f.CabinBack - 0.55f), 0.05f,
                       1.3f, vec3(-58.f, 0.f, 0.f), 6);
        }
        g.Cylinder(Metal, vec3(0.f, f.RoofY, f.CabinBack), 0.06f, f.Width - 0.2f, vec3(0.f, 0.f, 90.f), 6);
        b.Mesh(b.model.Body, "RollCage", g, vec3(0.f));
    }
    for (DropType side : {DropType::LeftPart, DropType::RightPart}) {
        b.Fender(side, true, 1.6f);
        b.Fender(side, false, 1.6f);
        b.Door(side, f.CabinBack + 0.05f, f.CabinFront - 0.1f, "_Door", true);
    }
    b.Hood(false);
    // The deck's upper face is at RoofY + 0.12 = 2.27: the panel is centred 0.06 above RoofY and
    // is 0.12 thick. The RoofJumper slot below uses that same height, so a thicker or moved roof
    // means moving the slot too.
    GameObject* deck = b.Roof(false, "PartRoof_Deck");
    // A spare wheel on the tail and a front light bar.
    {
        ModelGeo g("Spare");
        g.Cylinder(Trim, vec3(0.f), 0.5f, 0.3f, vec3(90.f, 0.f, 0.f), 12);
        g.Cylinder(Metal, vec3(0.f), 0.25f, 0.34f, vec3(90.f, 0.f, 0.f), 8);
        b.Part("PartCentre_Spare", DropType::CentrePart, g,
               vec3(0.f, f.BodyTop + 0.2f, -f.Length * 0.5f - 0.2f));
        ModelGeo l("LightBar");
        l.Box(Trim, vec3(0.f), vec3(1.4f, 0.14f, 0.14f));
        for (float x : {-0.45f, -0.15f, 0.15f, 0.45f})
            l.Box(Lamp, vec3(x, 0.f, 0.075f), vec3(0.2f, 0.1f, 0.02f));
        GameObject* lights =
            b.Mesh(b.model.Body, "LightBar", l, vec3(0.f, f.RoofY + 0.2f, f.CabinFront - 0.3f));
        // The bar belongs to Body and is not in Parts, so it has no launch record; this list is
        // the only place where the model refers to it.
        b.model.DisableOnBlow.push_back(lights);
    }
    b.BullBar(false);
    b.Thorns(true);
    // Driver and sitter use the seats' x of 0.45 and -0.45; the sitter's yaw of 90 turns him to
    // face +x.
    b.Slot(AnimationType::CarDriver, "Slot_Driver", vec3(0.45f, f.SeatY, f.SeatZ));
    b.Slot(AnimationType::CarSitter, "Slot_Sitter", vec3(-0.45f, f.SeatY, f.SeatZ), 90.f);
    b.Slot(AnimationType::RoofJumper, "Slot_RoofJumper", vec3(0.f, f.RoofY + 0.12f, f.CabinMid()), 90.f,
           nullptr);
    (void)deck;
    b.GasCan("Supply_GasCan", vec3(-(f.HalfW() + 0.2f), f.BodyTop - 0.1f, -1.4f), 0.f);
    b.MoneyBox("Supply_MoneyBox", vec3(0.f, f.BodyTop + 0.22f, -1.5f), 0.f);
    b.EffectPoints(vec3(0.f, f.BodyTop + 0.2f, 1.3f), vec3(0.5f, f.BodyTop + 0.1f, 1.4f));
    return b.model;
}

// A long truck with the cab at the front, z 0.8 to 2.0, and a cargo box behind it that carries the
// gun. It has no hood, only a detachable grille on the nose. Sides are built by hand for the
// longer fenders, the armoured doors and an extra plate from z -0.8 to 0.5.
CarModel BuildCarFourModel(GameObject* root, const CarPaint& paint) {
    Frame f;
    f.Length = 5.6f;
    f.Width = 2.3f;
    f.WheelRadius = 0.72f;
    f.WheelWidth = 0.6f;
    f.AxleFront = 1.85f;
    f.AxleRear = -1.75f;
    f.BodyBottom = 0.7f;
    f.BodyTop = 1.55f;
    f.SeatY = 1.15f;
    f.RoofY = 2.35f;
    f.CabinFront = 2.0f;
    f.CabinBack = 0.8f;
    f.SeatZ = 1.35f;
    CarBuilder b(root, CarType::CarFour, paint, f);
    b.Shell();
    b.Wheels();
    for (DropType side : {DropType::LeftPart, DropType::RightPart}) {
        b.Fender(side, true, 1.7f);
        b.Fender(side, false, 1.7f);
        b.Door(side, f.CabinBack + 0.05f, f.CabinFront - 0.1f, "_Door", true);
        b.Plate(side, "_Plate", vec3(f.HalfW() + 0.07f, (f.BodyTop + f.BodyBottom) * 0.5f + 0.1f, -0.15f),
                vec3(0.12f, 0.7f, 1.3f));
    }
    // Cargo box behind the cab carries the turret.
    {
        // The box reaches from z -2.5 to 0.1. Its lid is centred at 0.73 and 0.08 thick, so it
        // ends 0.77 above the body top. The turret ring, gun mount and gunner below are all placed
        // at 0.78, just clear of the lid; change the box height and those have to move with it.
        ModelGeo g("CargoBox");
        g.Box(Paint, vec3(0.f, 0.35f, 0.f), vec3(f.Width - 0.1f, 0.7f, 2.6f));
        g.Box(Trim, vec3(0.f, 0.73f, 0.f), vec3(f.Width, 0.08f, 2.66f));
        b.Mesh(b.model.Body, "CargoBox", g, vec3(0.f, f.BodyTop, -1.2f));
    }
    {
        ModelGeo g("Grille");
        g.Box(Trim, vec3(0.f), vec3(1.5f, 0.6f, 0.1f));
        for (float x : {-0.5f, -0.25f, 0.f, 0.25f, 0.5f})
            g.Box(Metal, vec3(x, 0.f, 0.06f), vec3(0.08f, 0.55f, 0.04f));
        b.Part("PartCentre_Grille", DropType::CentrePart, g,
               vec3(0.f, f.BodyTop - 0.35f, f.Length * 0.5f + 0.08f));
    }
    // Kept because the driver's slot below names this roof as the part it waits for.
    GameObject* roof = b.Roof(false, "PartRoof_Top");
    {
        // The shield is modelled on the ring's +z side and the part's yaw of 90 brings it round to
        // +x, where the mounted gun points. It is flagged as a roof part, so it launches up and
        // back, and it is separate from the pedestal, which stays on Body.
        ModelGeo g("TurretRing");
        g.Cylinder(Trim, vec3(0.f), 0.6f, 0.16f, vec3(0.f), 12);
        g.Box(Stripe, vec3(0.f, 0.3f, 0.5f), vec3(1.0f, 0.45f, 0.08f), vec3(-10.f, 0.f, 0.f));
        b.Part("PartRoof_TurretShield", DropType::CentrePart, g, vec3(0.f, f.BodyTop + 0.78f, -1.0f), true,
               vec3(0.f, 90.f, 0.f));
    }
    b.BullBar(false);
    b.Thorns(true);
    // The pedestal is 0.5 high instead of the default 0.6, which puts the gun at 1.55 + 0.78 + 0.5
    // = 2.83. Build it before the gunner's slot, which needs the returned transform as its socket.
    Transform* mount = b.GunMount(vec3(0.f, f.BodyTop + 0.78f, -1.0f), 0.5f);
    b.Slot(AnimationType::CarDriver, "Slot_Driver", vec3(0.5f, f.SeatY, f.SeatZ), 0.f, roof);
    b.Slot(AnimationType::GunnerSitter, "Slot_GunnerSitter", vec3(-0.6f, f.BodyTop + 0.78f, -1.0f), 90.f,
           nullptr, mount);
    b.GasCan("Supply_GasCan", vec3(f.HalfW() + 0.2f, f.BodyTop - 0.05f, -2.3f), 0.f);
    b.MoneyBox("Supply_MoneyBox", vec3(0.55f, f.BodyTop + 1.0f, -2.1f), 0.f);
    b.EffectPoints(vec3(0.f, f.BodyTop + 0.2f, 2.4f), vec3(0.6f, f.BodyTop, 2.5f));
    return b.model;
}

// A low car whose light bar changes to a smashed look and whose push bar is a detachable part in
// place of a bull bar. It carries a money box but no gas can, and has no thorns.
CarModel BuildPoliceCarOneModel(GameObject* root, const CarPaint& paint) {
    Frame f;
    f.Length = 4.6f;
    f.WheelRadius = 0.56f;
    f.BodyBottom = 0.5f;
    f.BodyTop = 1.15f;
    f.SeatY = 0.78f;
    f.RoofY = 1.95f;
    f.CabinFront = 0.5f;
    f.CabinBack = -1.0f;
    f.SeatZ = -0.35f;
    CarBuilder b(root, CarType::PoliceCarOne, paint, f);
    b.Shell();
    b.Wheels();
    StandardSides(b);
    for (DropType side : {DropType::LeftPart, DropType::RightPart})
        b.Plate(side, "_Panel", vec3(f.HalfW() + 0.06f, (f.BodyTop + f.BodyBottom) * 0.5f, -1.5f),
                vec3(0.1f, 0.45f, 0.55f));
    b.Hood(false);
    b.Roof(false);
    {
        // The bar's left half uses the Lamp slot and the right half Tail, so the two colours can
        // be set separately. At RoofY + 0.18 the 0.1 thick base starts 0.01 above the roof panel's
        // upper face.
        ModelGeo g("LightBar");
        g.Box(Trim, vec3(0.f), vec3(1.3f, 0.1f, 0.35f));
        g.Box(Lamp, vec3(-0.35f, 0.12f, 0.f), vec3(0.55f, 0.16f, 0.3f));
        g.Box(Tail, vec3(0.35f, 0.12f, 0.f), vec3(0.55f, 0.16f, 0.3f));
        GameObject* bar =
            b.Part("PartRoof_LightBar", DropType::CentrePart, g, vec3(0.f, f.RoofY + 0.18f, f.CabinMid()));
        // Shot, the bar stays on the roof smashed: its base, a bent post and shards of the lamps.
        ModelGeo broken("LightBarBroken");
        broken.Box(Trim, vec3(0.f), vec3(1.3f, 0.1f, 0.35f));
        broken.Box(Lamp, vec3(-0.48f, 0.08f, 0.04f), vec3(0.28f, 0.07f, 0.22f), vec3(0.f, 14.f, 0.f));
        broken.Box(Tail, vec3(0.5f, 0.07f, -0.05f), vec3(0.2f, 0.05f, 0.16f), vec3(0.f, -20.f, 8.f));
        broken.Box(Metal, vec3(0.05f, 0.14f, 0.f), vec3(0.06f, 0.2f, 0.06f), vec3(0.f, 0.f, 35.f));
        // BrokenLook copies the bar's place, so the bar must be built first. The material list set
        // below replaces the whole list, which is why all seven slots are repeated in Sub order
        // with only Lamp and Tail changed. Both objects need it, or the smashed bar would show the
        // ordinary lamp colours; the lamps of the body shell are untouched.
        GameObject* smashed = b.BrokenLook(bar, broken);
        // Blue and red halves: the lamp slot is re-coloured per object.
        for (GameObject* look : {bar, smashed})
            look->GetComponent<MeshRenderer>()->SetMaterials(
                {b.mats[Paint], b.mats[Stripe], b.mats[Trim], b.mats[Metal],
                 ModelKit::SharedFlat("PoliceBlue", ModelKit::Hex(0x2a6cff)),
                 ModelKit::SharedFlat("PoliceRed", ModelKit::Hex(0xff2a2a)), b.mats[Seat]});
    }
    {
        ModelGeo g("PushBar");
        g.Box(Trim, vec3(0.f), vec3(1.2f, 0.5f, 0.12f));
        for (float x : {-0.4f, 0.4f}) g.Box(Metal, vec3(x, 0.f, 0.08f), vec3(0.1f, 0.55f, 0.06f));
        b.Part("PartCentre_PushBar", DropType::CentrePart, g,
               vec3(0.f, f.BodyBottom + 0.3f, f.Length * 0.5f + 0.3f));
    }
    b.Slot(AnimationType::CarDriver, "Slot_Driver", vec3(0.45f, f.SeatY, f.SeatZ));
    b.Slot(AnimationType::CarSitter, "Slot_Sitter", vec3(-0.45f, f.SeatY, f.SeatZ), 90.f);
    b.MoneyBox("Supply_MoneyBox", vec3(0.f, f.BodyTop + 0.22f, -1.7f), 0.f);
    b.EffectPoints(vec3(0.f, f.BodyTop + 0.2f, 1.5f), vec3(0.5f, f.BodyTop + 0.1f, 1.6f));
    return b.model;
}

// RoofY is raised to 2.7 for the cargo box, and the collider and cab pillars grow with it since
// they use the same value. Each side carries five parts: two fenders, the cab door, a sliding door
// and a panel.
CarModel BuildCollectorOneModel(GameObject* root, const CarPaint& paint) {
    Frame f;
    f.Length = 5.2f;
    f.Width = 2.2f;
    f.WheelRadius = 0.62f;
    f.AxleFront = 1.75f;
    f.AxleRear = -1.7f;
    f.BodyBottom = 0.55f;
    f.BodyTop = 1.25f;
    f.SeatY = 0.9f;
    f.RoofY = 2.7f;
    f.CabinFront = 1.7f;
    f.CabinBack = 0.6f;
    f.SeatZ = 1.1f;
    CarBuilder b(root, CarType::CollectorOne, paint, f);
    b.Shell();
    b.Wheels();
    // The van's box: tall, flat-sided, behind an open cab.
    {
        ModelGeo g("VanBox");
        // The box takes its height from the frame, 2.7 - 1.25 = 1.45, so it ends level with RoofY.
        // It runs from z -2.6, the tail of the body, to 0.7. The stripe is 0.02 wider than the box
        // so that it shows on both sides.
        const float h = f.RoofY - f.BodyTop;
        g.Box(Paint, vec3(0.f, h * 0.5f, -0.95f), vec3(f.Width, h, 3.3f));
        g.Box(Stripe, vec3(0.f, h * 0.45f, -0.95f), vec3(f.Width + 0.02f, 0.22f, 3.2f));
        g.Box(Trim, vec3(0.f, h * 0.5f, -2.61f), vec3(f.Width - 0.3f, h - 0.2f, 0.04f));
        b.Mesh(b.model.Body, "VanBox", g, vec3(0.f, f.BodyTop, 0.f));
    }
    for (DropType side : {DropType::LeftPart, DropType::RightPart}) {
        const float s = CarBuilder::Sign(side);
        b.Fender(side, true);
        b.Fender(side, false);
        b.Door(side, f.CabinBack + 0.05f, f.CabinFront - 0.05f);
        ModelGeo g("SlidingDoor");
        g.Box(Paint, vec3(0.f), vec3(0.1f, 1.3f, 1.3f));
        g.Box(Trim, vec3(s * 0.055f, 0.1f, -0.5f), vec3(0.02f, 0.08f, 0.2f));
        g.Box(Stripe, vec3(s * 0.055f, 0.3f, 0.f), vec3(0.02f, 0.22f, 1.2f));
        b.Part("Part" + CarBuilder::SideName(side) + "_SlidingDoor", side, g,
               vec3(s * (f.HalfW() + 0.06f), f.BodyTop + 0.45f, -0.25f));
        // The panel covers z -2.3 to -1.4 and the sliding door -0.9 to 0.4, so the two leave a gap
        // between them. Both are centred 0.45 above the body top.
        b.Plate(side, "_Panel", vec3(f.HalfW() + 0.06f, f.BodyTop + 0.45f, -1.85f), vec3(0.1f, 1.0f, 0.9f));
    }
    b.Hood(false);
    b.Roof(true, "PartRoof_Rack");
    b.Slot(AnimationType::CarDriver, "Slot_Driver", vec3(0.45f, f.SeatY, f.SeatZ));
    // Three boxes on top of the van, the middle one set back: x -0.6, 0, 0.6 with z -1.2, -1.7,
    // -1.2 and yaws of 0, 12 and 24 degrees. The names end in 1 to 3.
    for (int i = 0; i < 3; ++i)
        b.MoneyBox("Supply_MoneyBox" + std::to_string(i + 1),
                   vec3(-0.6f + 0.6f * static_cast<float>(i), f.RoofY + 0.3f,
                        -1.2f - 0.5f * static_cast<float>(i % 2)),
                   12.f * static_cast<float>(i));
    b.EffectPoints(vec3(0.f, f.BodyTop + 0.2f, 2.2f), vec3(0.5f, f.BodyTop + 0.1f, 2.4f));
    return b.model;
}

// Uses the same frame changes as CarOne, but the bed carries crates instead of a gunner. The
// crates are fixed geometry on Body: they are neither parts nor supply mounts, so a search of
// those lists will not find them.
CarModel BuildBoostersCarModel(GameObject* root, const CarPaint& paint) {
    Frame f;
    f.CabinFront = 0.75f;
    f.CabinBack = -0.45f;
    f.SeatZ = 0.1f;
    CarBuilder b(root, CarType::BoostersCar, paint, f);
    b.Shell();
    b.Wheels();
    StandardSides(b);
    for (DropType side : {DropType::LeftPart, DropType::RightPart}) {
        const float s = CarBuilder::Sign(side);
        ModelGeo g("BedWall");
        g.Box(Paint, vec3(0.f), vec3(0.1f, 0.3f, 1.6f));
        g.Box(Stripe, vec3(s * 0.055f, 0.f, 0.f), vec3(0.02f, 0.12f, 1.5f));
        b.Part("Part" + CarBuilder::SideName(side) + "_BedWall", side, g,
               vec3(s * (f.HalfW() - 0.05f), f.BodyTop + 0.15f, -1.3f));
    }
    b.Hood(false);
    b.Roof(true, "PartRoof_Rack");
    // Booster crates in the bed: health green, armour blue, money gold.
    const uint32_t crate[3] = {0x3fbf4f, 0x3f7fdf, 0xf0c030};
    // Paired with the colours above by index. The name also goes into the material's name, which
    // keeps the three shared crate materials apart.
    const char* crateName[3] = {"Crate_Health", "Crate_Armor", "Crate_Money"};
    for (int i = 0; i < 3; ++i) {
        ModelGeo g("Crate");
        g.Box(0, vec3(0.f), vec3(0.55f, 0.5f, 0.55f));
        g.Box(1, vec3(0.f), vec3(0.58f, 0.1f, 0.58f));
        g.Box(1, vec3(0.f, 0.f, 0.f), vec3(0.1f, 0.53f, 0.58f));
        // Goes round the builder because slots 0 and 1 mean crate colour and band here, not Paint
        // and Stripe; this also keeps the crates out of PaintRenderers. The centre is 0.25 above
        // the body top, half the crate's height, so it stands on the bed. The middle crate sits
        // 0.25 further back and the outer two are turned by -10 and 10 degrees.
        ModelKit::MeshObject(
            b.model.Body, crateName[i], g.Build(),
            {ModelKit::Shared(std::string("Booster") + crateName[i], ModelKit::Hex(crate[i])),
             ModelKit::Shared("CrateBand", ModelKit::Hex(0xf4f1e6))},
            vec3(-0.6f + 0.6f * static_cast<float>(i), f.BodyTop + 0.25f, -1.2f - 0.25f * (i % 2)),
            vec3(0.f, 10.f * static_cast<float>(i - 1), 0.f));
    }
    {
        ModelGeo g("Flag");
        g.Cylinder(Metal, vec3(0.f, 0.6f, 0.f), 0.03f, 1.2f, vec3(0.f), 6);
        g.Box(Stripe, vec3(0.f, 1.05f, -0.3f), vec3(0.03f, 0.35f, 0.55f));
        b.Mesh(b.model.Body, "Flag", g, vec3(0.8f, f.BodyTop, -2.0f));
    }
    b.Slot(AnimationType::CarDriver, "Slot_Driver", vec3(0.45f, f.SeatY, f.SeatZ));
    b.Slot(AnimationType::CarSitter, "Slot_Sitter", vec3(-0.45f, f.SeatY, f.SeatZ), 90.f);
    b.EffectPoints(vec3(0.f, f.BodyTop + 0.2f, 1.5f), vec3(0.5f, f.BodyTop + 0.1f, 1.6f));
    return b.model;
}

// Skips Shell and the standard sides, and draws the frame as one mesh in car coordinates.
// TwoWheels has to be set before the builder is made, or Wheels would place four.
CarModel BuildBikeOneModel(GameObject* root, const CarPaint& paint) {
    Frame f;
    f.Length = 2.3f;
    f.Width = 0.5f;
    f.WheelRadius = 0.46f;
    f.WheelWidth = 0.26f;
    f.AxleFront = 0.85f;
    f.AxleRear = -0.8f;
    f.BodyBottom = 0.45f;
    f.BodyTop = 0.95f;
    f.SeatY = 0.98f;
    f.SeatZ = -0.25f;
    f.RoofY = 1.9f;
    f.TwoWheels = true;
    CarBuilder b(root, CarType::BikeOne, paint, f);
    // Must follow the constructor, which sets the collider from the frame and would start it at
    // 0.45 above the ground. This box reaches from 0 to 1.5.
    b.model.ColliderSize = vec3(0.8f, 1.5f, f.Length);
    b.model.ColliderCenter = vec3(0.f, 0.75f, 0.f);
    b.Wheels();
    {
        ModelGeo g("BikeFrame");
        g.Box(Trim, vec3(0.f, 0.62f, 0.f), vec3(0.34f, 0.4f, 0.7f));      // engine
        g.Box(Paint, vec3(0.f, 0.98f, 0.2f), vec3(0.42f, 0.26f, 0.6f));   // tank
        g.Box(Seat, vec3(0.f, 0.93f, -0.35f), vec3(0.36f, 0.12f, 0.7f));  // seat
        g.Box(Paint, vec3(0.f, 0.86f, -0.75f), vec3(0.3f, 0.16f, 0.5f), vec3(-10.f, 0.f, 0.f));
        g.Cylinder(Metal, vec3(0.f, 0.85f, 0.78f), 0.05f, 0.9f, vec3(25.f, 0.f, 0.f), 6);  // forks
        g.Cylinder(Metal, vec3(0.f, 1.25f, 0.6f), 0.04f, 0.8f, vec3(0.f, 0.f, 90.f), 6);   // bars
        g.Cylinder(Metal, vec3(0.f, 0.6f, -0.45f), 0.04f, 0.8f, vec3(70.f, 0.f, 0.f), 6);
        g.Box(Tail, vec3(0.f, 0.9f, -1.02f), vec3(0.16f, 0.08f, 0.04f));
        b.Mesh(b.model.Body, "BikeFrame", g, vec3(0.f));
    }
    {
        // The fairing is the only centre part, and it carries the headlamp, so the lamp leaves
        // with it.
        ModelGeo g("Fairing");
        g.Box(Paint, vec3(0.f), vec3(0.46f, 0.36f, 0.12f), vec3(-25.f, 0.f, 0.f));
        g.Box(Stripe, vec3(0.f, 0.06f, 0.07f), vec3(0.3f, 0.06f, 0.02f), vec3(-25.f, 0.f, 0.f));
        g.Box(Lamp, vec3(0.f, -0.06f, 0.08f), vec3(0.2f, 0.12f, 0.03f), vec3(-25.f, 0.f, 0.f));
        b.Part("PartCentre_Fairing", DropType::CentrePart, g, vec3(0.f, 1.12f, 0.78f));
    }
    for (DropType side : {DropType::LeftPart, DropType::RightPart}) {
        const float s = CarBuilder::Sign(side);
        ModelGeo panel("SidePanel");
        panel.Box(Paint, vec3(0.f), vec3(0.06f, 0.3f, 0.55f));
        panel.Box(Stripe, vec3(s * 0.035f, 0.f, 0.f), vec3(0.02f, 0.08f, 0.5f));
        b.Part("Part" + CarBuilder::SideName(side) + "_Panel", side, panel, vec3(s * 0.22f, 0.7f, 0.05f));
        ModelGeo pipe("Exhaust");
        pipe.Cylinder(Metal, vec3(0.f), 0.07f, 0.9f, vec3(90.f, 0.f, 0.f), 8);
        pipe.Cylinder(Trim, vec3(0.f, 0.f, -0.46f), 0.09f, 0.08f, vec3(90.f, 0.f, 0.f), 8);
        ModelGeo bag("SaddleBag");
        bag.Box(Seat, vec3(0.f), vec3(0.16f, 0.32f, 0.42f));
        bag.Box(Trim, vec3(s * 0.085f, 0.05f, 0.f), vec3(0.02f, 0.06f, 0.3f));
        // The right side alone gets an exhaust, which makes three parts on the right (panel,
        // exhaust, bag) and two on the left.
        if (side == DropType::RightPart) b.Part("PartRight_Exhaust", side, pipe, vec3(0.2f, 0.45f, -0.55f));
        b.Part("Part" + CarBuilder::SideName(side) + "_Bag", side, bag, vec3(s * 0.26f, 0.8f, -0.72f));
    }
    // The kind is BikeDriver, not CarDriver, so code that looks up the driver by slot kind has to
    // ask for both.
    b.Slot(AnimationType::BikeDriver, "Slot_Driver", vec3(0.f, f.SeatY, f.SeatZ));
    b.GasCan("Supply_GasCan", vec3(0.f, 1.1f, -0.85f), 90.f);
    b.EffectPoints(vec3(0.f, 0.8f, 0.3f), vec3(0.f, 0.5f, 0.f));
    return b.model;
}

// Each known kind returns directly, its Kind already set by the builder. Any kind without a case
// is logged and drawn as CarOne rather than left empty, so the caller still gets a usable model. A
// new model needs a case here and an entry in AllCarModelKinds.
CarModel BuildCarModel(CarType kind, GameObject* root, const CarPaint& paint) {
    CarModel m;
    switch (kind) {
        case CarType::Player:
            return BuildPlayerCarModel(root, paint);
        case CarType::CarOne:
            return BuildCarOneModel(root, paint);
        case CarType::CarTwo:
            return BuildCarTwoModel(root, paint);
        case CarType::CarThree:
            return BuildCarThreeModel(root, paint);
        case CarType::CarFour:
            return BuildCarFourModel(root, paint);
        case CarType::PoliceCarOne:
            return BuildPoliceCarOneModel(root, paint);
        case CarType::CollectorOne:
            return BuildCollectorOneModel(root, paint);
        case CarType::BoostersCar:
            return BuildBoostersCarModel(root, paint);
        case CarType::BikeOne:
            return BuildBikeOneModel(root, paint);
        default:
            // Which model a car type is drawn with is its record in the tuning (cars.json).
            Log::Error("no car model " + EnumText(kind) + "; drawn as CarOne");
            m = BuildCarOneModel(root, paint);
            break;
    }
    // Reached only from the fallback: the CarOne look came back marked CarOne, and the model must
    // carry the kind that was asked for.
    m.Kind = kind;
    return m;
}

// Holds the same nine kinds as the switch in BuildCarModel; the two have to be kept in step by
// hand. The list is built on first use and lives until the program ends, so the reference may be
// kept.
const std::vector<CarType>& AllCarModelKinds() {
    static const std::vector<CarType> all = {
        CarType::Player,       CarType::CarOne,      CarType::CarTwo,
        CarType::CarThree,     CarType::CarFour,     CarType::PoliceCarOne,
        CarType::CollectorOne, CarType::BoostersCar, CarType::BikeOne};
    return all;
}

// The null check is needed because a string_view must not be made from a null pointer.
std::string_view CarModelName(CarType kind) {
    const char* name = EnumName(kind);
    return name ? name : "Unknown";
}

// Takes the first paint variant of the kind's tuning record, or a default CarPaint when there is
// no record. A record must have at least one variant, since front() on an empty list is undefined.
CarPaint DefaultCarPaint(CarType kind) {
    const CarTuning* car = GameTuning::Get().Car(kind);
    return car ? car->variants.front() : CarPaint{};
}

}  // namespace lf
