/*
 * Builds the boss vehicles and the boss's hand gun from boxes, cylinders and spikes. A table ties
 * a boss kind to its builder function, look name, home location and default colours, and the
 * public lookups read that table. A builder sets out a frame of measures, wraps a car builder in a
 * small kit and adds hull, wheels, detachable parts, raised deck, guns, crew slots and supplies.
 * Car data gathers in the car builder's model and boss data in a separate one. The two are joined
 * at the end, so that step has to come last.
 */
#include "content/models/BossModels.h"

#include <string>

#include "content/models/CarBuilder.h"
#include "content/models/DecorPartModels.h"
#include "content/models/ModelGeo.h"
#include "content/models/ModelKit.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace lf {

namespace {

using glm::vec3;
using namespace carkit;

// Rotation in degrees that tips an upright cylinder or spike from the y axis onto z, so it points
// towards the vehicle's nose.
const vec3 AlongZ(90.f, 0.f, 0.f);

// Holds two results that grow side by side: the car model inside the builder, and the boss model
// with its platform, turrets and gunner mounts. The methods below write to one or both, so a
// vehicle needs one kit from start to finish.
class BossKit {
public:
    // The builder takes paint before frame, the reverse of this constructor's order. The boss's
    // own paint material name is passed on with them.
    BossKit(GameObject* root, CarType kind, const Frame& frame, const CarPaint& paint)
        : b(root, kind, paint, frame, BossPaintMaterialName) {}

    // The look name picks one wheel mesh for the whole list of axles. Radius and width are given
    // per axle, so extra axles that the frame has no field for can be added here.
    void Wheels(const std::vector<WheelAxle>& axles, std::string_view look) {
        b.DecorWheels(axles, DecorPartMesh(CarDecorType::Wheels, look), DecorMaterials(b.mats));
    }

    // A deck with corner posts and rails; returns the deck's top centre.
    vec3 Platform(vec3 topCenter, vec3 size, int railSub = Stripe) {
        // The mesh is modelled with y = 0 at the walking surface: the slab's centre is at -0.08
        // and it is 0.16 thick. That lets the mesh and the anchor share the same position. size.y
        // is not read, and the callers pass 0 for it.
        ModelGeo g("BossPlatform");
        g.Box(Trim, vec3(0.f, -0.08f, 0.f), vec3(size.x, 0.16f, size.z));
        g.Box(Metal, vec3(0.f, -0.01f, 0.f), vec3(size.x - 0.2f, 0.02f, size.z - 0.2f));
        // Posts run from the surface up to 0.9. Their centres are 0.06 in from the edge and they
        // are 0.1 thick, so the outer faces stay 0.01 inside the slab.
        for (float sx : {-1.f, 1.f})
            for (float sz : {-1.f, 1.f})
                g.Box(Trim, vec3(sx * (size.x * 0.5f - 0.06f), 0.45f, sz * (size.z * 0.5f - 0.06f)),
                      vec3(0.1f, 0.9f, 0.1f));
        // Rails on the far side and the ends; the near (+x) side is the shield part.
        g.Box(railSub, vec3(-(size.x * 0.5f - 0.06f), 0.85f, 0.f), vec3(0.08f, 0.08f, size.z));
        for (float sz : {-1.f, 1.f})
            g.Box(railSub, vec3(0.f, 0.85f, sz * (size.z * 0.5f - 0.06f)), vec3(size.x, 0.08f, 0.08f));
        // The deck goes on the body and not among the parts, so it does not drop when pieces are
        // shot off.
        b.Mesh(b.model.Body, "BossPlatform", g, topCenter);
        // The anchor marks the standing height. The same point is returned, and callers hand it on
        // to the shield and the boss's slot, so the three stay in step.
        boss.Platform = &ModelKit::Anchor(b.model.Body, "BossPlatformTop", topCenter)->GetTransform();
        return topCenter;
    }

    // The plate on the player's side of the platform; the boss cannot be hit until it is gone.
    GameObject* Shield(vec3 deck, vec3 size, float length) {
        // Modelled round the plate's centre with the outer face at x = 0.07. The stripe spans 0.07
        // to 0.09 and so lies on that face, and the spikes start at y = 0.4, the plate's top edge.
        ModelGeo g("BossShield");
        g.Box(Paint, vec3(0.f), vec3(0.14f, 0.8f, length));
        g.Box(Stripe, vec3(0.08f, 0.1f, 0.f), vec3(0.02f, 0.22f, length - 0.2f));
        for (float z : {-length * 0.35f, 0.f, length * 0.35f})
            g.Box(Metal, vec3(0.09f, -0.2f, z), vec3(0.05f, 0.1f, 0.1f));
        for (float z : {-length * 0.4f, -length * 0.2f, 0.f, length * 0.2f, length * 0.4f})
            g.Spike(Metal, vec3(0.f, 0.4f, z), 0.07f, 0.3f);
        // Half the plate's height, 0.4, is added so that it stands on the deck, and half its
        // thickness, 0.07, is taken off so that it ends flush with the edge. For a deck 2.0 wide
        // centred on x = 0 the plate's centre is at 0.93 and it covers 0.86 to 1.0.
        return b.Part("PartRight_BossShield", DropType::RightPart, g,
                      vec3(deck.x + size.x * 0.5f - 0.07f, deck.y + 0.4f, deck.z));
    }

    // The shield has to exist before the slot that refers to it. Callers nest the two calls, and
    // arguments are evaluated before the call, which gives that order. The angle of 90 turns the
    // boss to +x, where the shield stands.
    void BigBoss(vec3 deck, GameObject* shield) {
        b.Slot(AnimationType::BigBoss, "Slot_BigBoss", deck, 90.f, shield);
    }

    // An unmanned turret: its base is a part, so shooting it off silences it.
    void Turret(const std::string& name, vec3 pos, GunMountStyle style) {
        // Built under the parts root, unlike a gunner's mount, because this one can come off.
        GunMountModel m = BuildGunMount(b.model.PartsRoot, name, pos, style, b.mats);
        // The mount comes from BuildGunMount and not from the builder's Part, so its entry in the
        // parts list is made by hand. Without it the turret would not be listed as a detachable
        // piece.
        b.model.Parts.push_back(
            {m.Piece, DropType::CentrePart, false, LaunchFor(DropType::CentrePart, false)});
        Paintable(m);
        boss.Turrets.push_back(m);
    }

    // A gunner's mount with the gunner standing (or sitting) behind it, on its -x side.
    void GunnerMount(const std::string& name, vec3 pos, GunMountStyle style, AnimationType kind) {
        // Parented to the body and left out of the parts list, so the mount stays when pieces
        // drop. The gunner is what can be removed.
        GunMountModel m = BuildGunMount(b.model.Body, name, pos, style, b.mats);
        Paintable(m);
        boss.GunnerMounts.push_back(m);
        // The gunner is placed 0.65 behind the gun and turned to +x, so the gun is between him and
        // the player's side. No covering part is given, and the swivel links him to the gun he
        // works.
        b.Slot(kind, "Slot_" + name, pos + vec3(-0.65f, 0.f, 0.f), 90.f, nullptr, m.Swivel);
    }

    // Copies the car model as it stands at this moment. A part, slot or supply added to the
    // builder afterwards would be missing from the returned boss, so builders call this in their
    // return statement.
    BossModel Done() {
        boss.Car = b.model;
        return boss;
    }

    // Public because the vehicle builders use it directly for whatever the kit has no method for.
    CarBuilder b;
    BossModel boss;

private:
    // A mount has two meshes, the fixed piece and the swivel. Both renderers join the list of
    // painted ones, since with one left out the gun would be only half covered by it.
    void Paintable(const GunMountModel& m) {
        b.model.PaintRenderers.push_back(m.Piece->GetComponent<MeshRenderer>());
        b.model.PaintRenderers.push_back(m.Swivel->GetGameObject()->GetComponent<MeshRenderer>());
    }
};

// A long box in the body's colours with a band of stripe and a dark roof edge.
void Block(CarBuilder& b, const std::string& name, vec3 center, vec3 size) {
    // The roof edge sits on top of the box, so the block really ends 0.06 above its nominal
    // height. Callers stack the next block or gun on the nominal top and let the edge overlap its
    // foot.
    ModelGeo g(name);
    g.Box(Paint, vec3(0.f), size);
    // 0.01 wider on either side so that the band shows on the long faces, and 0.1 shorter at
    // either end so that it stays off the front and back.
    g.Box(Stripe, vec3(0.f, size.y * 0.1f, 0.f), vec3(size.x + 0.02f, 0.2f, size.z - 0.2f));
    g.Box(Trim, vec3(0.f, size.y * 0.5f + 0.03f, 0.f), vec3(size.x + 0.06f, 0.06f, size.z + 0.06f));
    b.Mesh(b.model.Body, name, g, center);
}

void Grille(CarBuilder& b, float width, float height) {
    ModelGeo g("Grille");
    g.Box(Trim, vec3(0.f), vec3(width, height, 0.1f));
    // Five bars from -0.4 to 0.4 of the width. The limit is 0.41 because repeated adding can
    // overshoot 0.4 by a rounding error, which would lose the last bar.
    for (float x = -width * 0.4f; x <= width * 0.41f; x += width * 0.2f)
        g.Box(Metal, vec3(x, 0.f, 0.06f), vec3(0.08f, height - 0.05f, 0.04f));
    GameObject* grille = b.Part("PartCentre_Grille", DropType::CentrePart, g,
                                vec3(0.f, b.f.BodyTop - height * 0.5f - 0.05f, b.f.Length * 0.5f + 0.08f));
    // Shot, it stays on the nose caved in: the frame, two bars left, one hanging.
    ModelGeo broken("GrilleBroken");
    // The broken frame's front is at z = 0, against 0.05 on the whole one, which makes it look
    // pushed in.
    broken.Box(Trim, vec3(0.f, 0.f, -0.03f), vec3(width, height, 0.06f));
    broken.Box(Metal, vec3(-width * 0.3f, 0.f, 0.03f), vec3(0.08f, height - 0.05f, 0.04f));
    broken.Box(Metal, vec3(width * 0.1f, -0.04f, 0.04f), vec3(0.08f, height - 0.12f, 0.04f), vec3(0.f, 0.f, 12.f));
    broken.Box(Metal, vec3(width * 0.32f, -height * 0.3f, 0.06f), vec3(0.08f, height * 0.6f, 0.04f),
               vec3(0.f, 0.f, 55.f));
    // The broken mesh is tied to the piece made above, so that piece has to be built first. Both
    // are modelled round the same origin and need no offset when one replaces the other.
    b.BrokenLook(grille, broken);
}

// A ram across the nose: a heavy plate with teeth.
void Ram(CarBuilder& b, float width, bool teeth) {
    // The plate is 0.6 high and placed 0.3 above the body's bottom, so their lower edges line up.
    // The teeth start at z = 0.12, inside the plate's front face at 0.15, which leaves no gap at
    // their roots.
    ModelGeo g("Ram");
    g.Box(Metal, vec3(0.f), vec3(width, 0.6f, 0.3f));
    g.Box(Stripe, vec3(0.f, 0.f, 0.16f), vec3(width - 0.3f, 0.14f, 0.02f));
    if (teeth)
        for (float x = -width * 0.4f; x <= width * 0.41f; x += width * 0.2f)
            g.Spike(Metal, vec3(x, -0.05f, 0.12f), 0.12f, 0.55f, AlongZ);
    b.Part("PartCentre_Ram", DropType::CentrePart, g,
           vec3(0.f, b.f.BodyBottom + 0.3f, b.f.Length * 0.5f + 0.35f));
}

// A three-axle log truck with one gunner and no turrets. It also stands in for kinds that are not
// in the table.
BossModel Logger(GameObject* root, const CarPaint& paint) {
    // The frame is centred on z = 0 with the front towards +z, so a length of 6.8 puts the nose at
    // 3.4. Positions below are mostly offsets from these values, and changing one moves whatever
    // is attached to it.
    const Frame f{.Length = 6.8f,
                  .Width = 2.5f,
                  .BodyBottom = 0.8f,
                  .BodyTop = 1.5f,
                  .WheelRadius = 0.75f,
                  .WheelWidth = 0.6f,
                  .AxleFront = 2.5f,
                  .AxleRear = -2.45f,
                  .CabinFront = 2.6f,
                  .CabinBack = 1.5f,
                  .RoofY = 2.7f,
                  .SeatY = 1.1f,
                  .SeatZ = 2.0f};
    BossKit k(root, CarType::BossTutor, f, paint);
    CarBuilder& b = k.b;
    b.Shell();
    k.Wheels({{"F", f.AxleFront, 0.75f, 0.6f}, {"M", -1.15f, 0.75f, 0.6f}, {"R", f.AxleRear, 0.75f, 0.6f}},
             "Wheels_Offroad");
    StandardSides(b);
    b.Hood(false);
    // The roof piece is kept for the driver's slot further down, which refers to it as cover in
    // the way the boss's slot refers to the shield.
    GameObject* cabRoof = b.Roof(false);
    Grille(b, 1.7f, 0.55f);
    // The load: a pyramid of logs under the boss's deck.
    {
        ModelGeo g("Logs");
        const float r = 0.36f, len = 3.8f, z = -0.85f;
        // The x positions of three, two and one logs. 99 fills the unused places. Neighbours are
        // 0.74 apart and 0.72 thick, which leaves a gap of 0.02.
        const float rows[3][3] = {{-0.74f, 0.f, 0.74f}, {-0.37f, 0.37f, 99.f}, {0.f, 99.f, 99.f}};
        for (int row = 0; row < 3; ++row)
            for (float x : rows[row]) {
                // Skips the filler places. Real positions stay well below 50.
                if (x > 50.f) continue;
                // Rows rise by 0.36 * 1.7 = 0.612, less than a log's thickness of 0.72, so the
                // upper logs settle into the gaps below.
                const vec3 c(x, f.BodyTop + r + static_cast<float>(row) * r * 1.7f, z);
                g.Cylinder(0, c, r, len, AlongZ, 8);
                // A pale disc on both ends, 0.04 smaller in radius than the log, so that a ring of
                // bark stays visible round it.
                for (float e : {-1.f, 1.f})
                    g.Cylinder(1, c + vec3(0.f, 0.f, e * len * 0.5f), r - 0.04f, 0.04f, AlongZ, 8);
            }
        // Sub-meshes 0 and 1 here mean bark and log end, not the car's paint slots. That is why
        // the object is made with its own two materials and not through the builder's Mesh.
        ModelKit::MeshObject(b.model.Body, "Logs", g.Build(),
                             {ModelKit::Shared("Bark", ModelKit::Hex(0x6e4a2c)),
                              ModelKit::Shared("LogEnd", ModelKit::Hex(0xe0b880))});
    }
    // The same rack for both sides, mirrored by the sign. The posts' centres are 0.05 inside the
    // half width, at 1.2, so their inner faces at 1.14 clear the outermost logs, which reach 1.10.
    for (DropType side : {DropType::LeftPart, DropType::RightPart}) {
        const float s = CarBuilder::Sign(side);
        ModelGeo g("Stakes");
        for (float z : {-1.5f, 0.f, 1.5f}) {
            g.Box(Metal, vec3(0.f, 0.f, z), vec3(0.12f, 1.5f, 0.12f));
            g.Box(Stripe, vec3(0.f, 0.7f, z), vec3(0.14f, 0.14f, 0.14f));
        }
        g.Box(Trim, vec3(0.f, 0.3f, 0.f), vec3(0.06f, 0.06f, 3.2f));
        // The posts are 1.5 high, so an offset of 0.75 stands them on the body's top. The z of
        // -0.85 is the logs' own centre.
        b.Part("Part" + CarBuilder::SideName(side) + "_Stakes", side, g,
               vec3(s * (f.HalfW() - 0.05f), f.BodyTop + 0.75f, -0.85f));
    }
    const vec3 size(2.3f, 0.f, 2.2f);
    const vec3 deck = k.Platform(vec3(0.f, f.BodyTop + 1.55f, -1.55f), size);
    k.BigBoss(deck, k.Shield(deck, size, size.z));
    k.GunnerMount("GunnerMount_1", vec3(0.5f, f.BodyTop + 1.55f, 0.15f), GunMountStyle::Pedestal,
                  AnimationType::Gunner);
    // An angle of 0 faces the driver to the front, where the boss and gunners are turned by 90 to
    // the side.
    b.Slot(AnimationType::CarDriver, "Slot_Driver", vec3(0.5f, f.SeatY, f.SeatZ), 0.f, cabRoof);
    b.Thorns(false);
    b.GasCan("Supply_GasCan", vec3(f.HalfW() + 0.2f, f.BodyTop - 0.1f, 0.8f), 0.f);
    b.MoneyBox("Supply_MoneyBox", vec3(-0.6f, f.BodyTop + 1.8f, -2.3f), 10.f);
    b.EffectPoints(vec3(0.f, f.BodyTop + 0.2f, 3.0f), vec3(0.6f, f.BodyTop, 3.1f));
    return k.Done();
}

// A three-axle crawler with two stacked blocks, the boss on the upper one and a twin turret on the
// ledge before and behind it.
BossModel SandCrawler(GameObject* root, const CarPaint& paint) {
    const Frame f{.Length = 7.4f,
                  .Width = 2.8f,
                  .BodyBottom = 0.9f,
                  .BodyTop = 1.8f,
                  .WheelRadius = 0.9f,
                  .WheelWidth = 0.75f,
                  .AxleFront = 2.5f,
                  .AxleRear = -2.5f,
                  .CabinFront = 2.95f,
                  .CabinBack = 1.85f,
                  .RoofY = 2.95f,
                  .SeatY = 1.4f,
                  .SeatZ = 2.35f};
    BossKit k(root, CarType::BossOne, f, paint);
    CarBuilder& b = k.b;
    b.Shell();
    k.Wheels({{"F", f.AxleFront, 0.9f, 0.75f}, {"M", 0.f, 0.9f, 0.75f}, {"R", f.AxleRear, 0.9f, 0.75f}},
             "Wheels_Offroad");
    // Two stepped blocks behind the cab: the crawler's fortress.
    Block(b, "LowerBlock", vec3(0.f, f.BodyTop + 0.6f, -1.0f), vec3(f.Width - 0.2f, 1.2f, 5.0f));
    // Heights are chained: the lower block ends 1.2 above the body, this one runs from 1.2 to 2.1,
    // and the boss's deck is placed at 2.1. Changing one height means moving what stands on it.
    Block(b, "UpperBlock", vec3(0.f, f.BodyTop + 1.65f, -1.6f), vec3(f.Width - 0.8f, 0.9f, 2.8f));
    for (DropType side : {DropType::LeftPart, DropType::RightPart}) {
        b.Fender(side, true, 1.9f);
        b.Door(side, f.CabinBack + 0.05f, f.CabinFront - 0.1f, "_Door", true);
        // Plate is given the side and the same positive x for both, so no sign is applied here.
        // The suffix keeps the names of the plates on one side apart.
        b.Plate(side, "_SkirtFront", vec3(f.HalfW() + 0.08f, f.BodyBottom + 0.35f, 1.05f),
                vec3(0.14f, 0.7f, 1.3f));
        b.Plate(side, "_SkirtRear", vec3(f.HalfW() + 0.08f, f.BodyBottom + 0.35f, -1.25f),
                vec3(0.14f, 0.7f, 1.6f));
        b.Plate(side, "_BlockPlate", vec3(f.HalfW() - 0.02f, f.BodyTop + 0.65f, -2.4f),
                vec3(0.14f, 0.8f, 1.6f));
    }
    GameObject* cabRoof = b.Roof(false);
    b.Hood(true);
    Ram(b, f.Width, true);
    const vec3 size(f.Width - 0.8f, 0.f, 2.6f);
    const vec3 deck = k.Platform(vec3(0.f, f.BodyTop + 2.1f, -1.6f), size);
    k.BigBoss(deck, k.Shield(deck, size, size.z));
    // Both turrets stand at 1.2, the lower block's top. That block covers z from -3.5 to 1.5 and
    // the upper one -3.0 to -0.2, so 0.7 and -3.25 fall on the free ledges.
    k.Turret("Turret_1", vec3(0.75f, f.BodyTop + 1.2f, 0.7f), GunMountStyle::Twin);
    k.Turret("Turret_2", vec3(0.75f, f.BodyTop + 1.2f, -3.25f), GunMountStyle::Twin);
    b.Slot(AnimationType::CarDriver, "Slot_Driver", vec3(0.55f, f.SeatY, f.SeatZ), 0.f, cabRoof);
    b.Thorns(true);
    b.GasCan("Supply_GasCan_1", vec3(-(f.HalfW() + 0.2f), f.BodyTop + 0.2f, 0.3f), 0.f);
    b.GasCan("Supply_GasCan_2", vec3(f.HalfW() + 0.05f, f.BodyTop + 1.6f, 0.2f), 0.f);
    b.MoneyBox("Supply_MoneyBox", vec3(-0.5f, f.BodyTop + 2.3f, -2.5f), 0.f);
    b.EffectPoints(vec3(0.f, f.BodyTop + 0.2f, 3.2f), vec3(0.7f, f.BodyTop, 3.4f));
    return k.Done();
}

// A long rig whose trailer ends in a tower that carries the boss, with a gunner and a quad turret
// on the trailer roof ahead of it.
BossModel WarRig(GameObject* root, const CarPaint& paint) {
    const Frame f{.Length = 8.0f,
                  .Width = 2.7f,
                  .BodyBottom = 0.85f,
                  .BodyTop = 1.7f,
                  .WheelRadius = 0.85f,
                  .WheelWidth = 0.7f,
                  .AxleFront = 2.9f,
                  .AxleRear = -3.0f,
                  .CabinFront = 3.25f,
                  .CabinBack = 2.15f,
                  .RoofY = 3.0f,
                  .SeatY = 1.3f,
                  .SeatZ = 2.65f};
    BossKit k(root, CarType::BossTwo, f, paint);
    CarBuilder& b = k.b;
    b.Shell();
    k.Wheels({{"F", f.AxleFront, 0.85f, 0.7f}, {"M", -1.55f, 0.85f, 0.7f}, {"R", f.AxleRear, 0.85f, 0.7f}},
             "Wheels_Spiked");
    // The trailer fort and its watch tower at the back.
    Block(b, "Trailer", vec3(0.f, f.BodyTop + 0.7f, -1.25f), vec3(f.Width - 0.1f, 1.4f, 5.5f));
    // The trailer's top is 1.4 above the body. The tower goes from there to 2.6, the height used
    // for the deck below.
    Block(b, "Tower", vec3(0.f, f.BodyTop + 2.0f, -3.0f), vec3(1.9f, 1.2f, 1.9f));
    // The scrap plates step back by 1.75 and are 1.5 long, leaving gaps of 0.25. Their centres
    // alternate in height and they shrink towards the back: 0.9, 0.8 and 0.7 high.
    for (DropType side : {DropType::LeftPart, DropType::RightPart}) {
        b.Fender(side, true, 1.8f);
        b.Door(side, f.CabinBack + 0.05f, f.CabinFront - 0.1f, "_Door", true);
        // Scrap plates bolted along the trailer, each its own piece.
        for (int i = 0; i < 3; ++i)
            b.Plate(side, "_Scrap" + std::to_string(i + 1),
                    vec3(f.HalfW() + 0.02f, f.BodyTop + 0.55f + 0.15f * static_cast<float>(i % 2),
                         0.6f - 1.75f * static_cast<float>(i)),
                    vec3(0.12f, 0.9f - 0.1f * static_cast<float>(i), 1.5f));
    }
    {
        // The pipes stand at z = 1.9, in the space between the trailer's front at 1.5 and the
        // cab's back at 2.15. Their coordinates are already the vehicle's own, so the mesh is
        // placed at zero.
        ModelGeo g("Stacks");
        for (float s : {-1.f, 1.f}) {
            g.Cylinder(Metal, vec3(s * (f.HalfW() - 0.2f), f.BodyTop + 1.1f, 1.9f), 0.12f, 2.2f, vec3(0.f),
                       8);
            g.Cylinder(Trim, vec3(s * (f.HalfW() - 0.2f), f.BodyTop + 2.2f, 1.9f), 0.15f, 0.12f, vec3(0.f),
                       8);
        }
        b.Mesh(b.model.Body, "Stacks", g, vec3(0.f));
    }
    GameObject* cabRoof = b.Roof(false);
    b.Hood(false);
    Ram(b, f.Width + 0.2f, true);
    const vec3 size(1.9f, 0.f, 1.9f);
    const vec3 deck = k.Platform(vec3(0.f, f.BodyTop + 2.6f, -3.0f), size);
    k.BigBoss(deck, k.Shield(deck, size, size.z));
    k.GunnerMount("GunnerMount_1", vec3(0.6f, f.BodyTop + 1.4f, 1.0f), GunMountStyle::Pedestal,
                  AnimationType::Gunner);
    k.Turret("Turret_1", vec3(0.4f, f.BodyTop + 1.4f, -0.9f), GunMountStyle::Quad);
    b.Slot(AnimationType::CarDriver, "Slot_Driver", vec3(0.55f, f.SeatY, f.SeatZ), 0.f, cabRoof);
    b.Thorns(true);
    b.GasCan("Supply_GasCan_1", vec3(f.HalfW() + 0.18f, f.BodyTop + 0.2f, 1.75f), 0.f);
    b.GasCan("Supply_GasCan_2", vec3(-(f.HalfW() + 0.18f), f.BodyTop + 0.2f, -2.2f), 0.f);
    b.MoneyBox("Supply_MoneyBox_1", vec3(-0.7f, f.BodyTop + 1.62f, -1.9f), 15.f);
    b.MoneyBox("Supply_MoneyBox_2", vec3(-0.6f, f.BodyTop + 1.62f, 0.3f), -10.f);
    b.EffectPoints(vec3(0.f, f.BodyTop + 0.2f, 3.5f), vec3(0.7f, f.BodyTop, 3.8f));
    return k.Done();
}

// A two-axle bus with the boss's deck and three turrets in a row along its roof.
BossModel NeonBus(GameObject* root, const CarPaint& paint) {
    const Frame f{.Length = 8.2f,
                  .Width = 2.6f,
                  .BodyBottom = 0.7f,
                  .BodyTop = 1.5f,
                  .WheelRadius = 0.75f,
                  .WheelWidth = 0.6f,
                  .AxleFront = 2.8f,
                  .AxleRear = -2.7f,
                  .CabinFront = 3.4f,
                  .CabinBack = 2.35f,
                  .RoofY = 3.2f,
                  .SeatY = 1.1f,
                  .SeatZ = 2.95f};
    BossKit k(root, CarType::BossThree, f, paint);
    CarBuilder& b = k.b;
    b.Shell();
    k.Wheels({{"F", f.AxleFront, 0.75f, 0.6f}, {"R", f.AxleRear, 0.75f, 0.6f}}, "Wheels_Sport");
    {
        // The bus body behind the driver, its windows glowing.
        const float len = f.CabinBack + f.Length * 0.5f;
        // The bus body runs from the tail at -4.1 to the cab's back at 2.35, which makes it 6.45
        // long with its centre at z = -0.875. Its height fills the space between the body's top
        // and the cab roof, 1.7.
        const float h = f.RoofY - f.BodyTop;
        ModelGeo g("BusBody");
        g.Box(Paint, vec3(0.f, h * 0.5f, 0.f), vec3(f.Width, h, len));
        g.Box(Trim, vec3(0.f, h + 0.04f, 0.f), vec3(f.Width + 0.04f, 0.08f, len + 0.04f));
        for (float s : {-1.f, 1.f}) {
            // The windows are drawn in the lamp slot so that they can get a material of their own
            // below. They stand 0.02 out from the wall.
            g.Box(Lamp, vec3(s * (f.HalfW() + 0.01f), h * 0.62f, 0.f), vec3(0.02f, 0.45f, len - 0.5f));
            g.Box(Stripe, vec3(s * (f.HalfW() + 0.015f), h * 0.25f, 0.f), vec3(0.02f, 0.12f, len - 0.2f));
        }
        GameObject* bus =
            b.Mesh(b.model.Body, "BusBody", g, vec3(0.f, f.BodyTop, (f.CabinBack - f.Length * 0.5f) * 0.5f));
        // Replaces the list on this object alone, with the neon material in the lamp's place, so
        // lamps elsewhere on the bus keep their look. The order has to follow the sub-mesh slots,
        // or the colours would land on the wrong faces.
        bus->GetComponent<MeshRenderer>()->SetMaterials(
            {b.mats[Paint], b.mats[Stripe], b.mats[Trim], b.mats[Metal],
             ModelKit::SharedFlat("NeonWindow", ModelKit::Hex(0xff4fd8)), b.mats[Tail], b.mats[Seat]});
    }
    for (DropType side : {DropType::LeftPart, DropType::RightPart}) {
        b.Fender(side, true, 1.7f);
        b.Fender(side, false, 1.7f);
        b.Door(side, f.CabinBack + 0.05f, f.CabinFront - 0.1f, "_Door", true);
        b.Plate(side, "_ArmourFront", vec3(f.HalfW() + 0.07f, f.BodyTop + 0.05f, 0.6f),
                vec3(0.12f, 0.7f, 1.9f));
        b.Plate(side, "_ArmourRear", vec3(f.HalfW() + 0.07f, f.BodyTop + 0.05f, -1.9f),
                vec3(0.12f, 0.7f, 1.9f));
    }
    GameObject* cabRoof = b.Roof(false);
    b.Hood(false);
    {
        ModelGeo g("PushBar");
        g.Box(Trim, vec3(0.f), vec3(f.Width, 0.5f, 0.14f));
        for (float x : {-0.9f, -0.3f, 0.3f, 0.9f})
            g.Box(Metal, vec3(x, 0.f, 0.09f), vec3(0.12f, 0.55f, 0.06f));
        g.Box(Stripe, vec3(0.f, 0.28f, 0.f), vec3(f.Width, 0.06f, 0.16f));
        b.Part("PartCentre_PushBar", DropType::CentrePart, g,
               vec3(0.f, f.BodyBottom + 0.3f, f.Length * 0.5f + 0.32f));
    }
    const vec3 size(f.Width - 0.2f, 0.f, 2.0f);
    // The roof edge ends 0.08 above RoofY, so 0.1 brings the walking surface just clear of it. The
    // turrets use the same height.
    const vec3 deck = k.Platform(vec3(0.f, f.RoofY + 0.1f, -0.4f), size);
    k.BigBoss(deck, k.Shield(deck, size, size.z));
    // The deck covers z from -1.4 to 0.6. One turret stands ahead of it and two behind.
    k.Turret("Turret_1", vec3(0.5f, f.RoofY + 0.1f, 1.5f), GunMountStyle::Twin);
    k.Turret("Turret_2", vec3(0.f, f.RoofY + 0.1f, -2.3f), GunMountStyle::Cannon);
    k.Turret("Turret_3", vec3(0.5f, f.RoofY + 0.1f, -3.6f), GunMountStyle::Twin);
    b.Slot(AnimationType::CarDriver, "Slot_Driver", vec3(0.55f, f.SeatY, f.SeatZ), 0.f, cabRoof);
    b.GasCan("Supply_GasCan", vec3(-(f.HalfW() + 0.18f), f.BodyTop + 0.1f, 1.9f), 0.f);
    b.MoneyBox("Supply_MoneyBox_1", vec3(-0.7f, f.RoofY + 0.32f, 0.95f), 10.f);
    b.MoneyBox("Supply_MoneyBox_2", vec3(-0.6f, f.RoofY + 0.32f, -3.0f), -15.f);
    b.EffectPoints(vec3(0.f, f.BodyTop + 0.2f, 3.6f), vec3(0.7f, f.BodyTop, 3.9f));
    return k.Done();
}

// A tracked vehicle with a plough, a cannon turret and two gunners. It has no cab roof, so the
// driver sits under an open hatch.
BossModel PloughTank(GameObject* root, const CarPaint& paint) {
    const Frame f{.Length = 7.0f,
                  .Width = 2.3f,
                  .BodyBottom = 0.75f,
                  .BodyTop = 1.85f,
                  .WheelRadius = 0.42f,
                  .WheelWidth = 0.75f,
                  .AxleFront = 2.6f,
                  .AxleRear = -2.6f,
                  .CabinFront = 2.6f,
                  .CabinBack = 1.6f,
                  .RoofY = 2.6f,
                  .SeatY = 1.45f,
                  .SeatZ = 2.0f};
    BossKit k(root, CarType::BossFour, f, paint);
    CarBuilder& b = k.b;
    b.Shell(false, false);
    // Road wheels inside two tracks.
    std::vector<WheelAxle> axles;
    // Five axles spread evenly from front to rear: 5.2 / 4 = 1.3 apart, at 2.6, 1.3, 0, -1.3 and
    // -2.6.
    for (int i = 0; i < 5; ++i) {
        const float z = f.AxleFront - static_cast<float>(i) * (f.AxleFront - f.AxleRear) / 4.f;
        axles.push_back({"T" + std::to_string(i + 1), z, 0.42f, 0.75f});
    }
    k.Wheels(axles, "Wheels_Stock");
    {
        ModelGeo g("Tracks");
        // The track's centre line, 1.15 + 0.375 - 0.08 = 1.445. The 0.75 repeats the wheel width,
        // so the two have to change together.
        const float x = f.HalfW() + 0.75f * 0.5f - 0.08f;
        const float run = f.AxleFront - f.AxleRear;
        for (float s : {-1.f, 1.f}) {
            g.Box(Trim, vec3(s * x, 0.9f, 0.f), vec3(0.8f, 0.1f, run + 0.2f));
            g.Box(Trim, vec3(s * x, 0.04f, 0.f), vec3(0.8f, 0.1f, run));
            // The rounded ends have a radius of 0.47, slightly more than the road wheels' 0.42, so
            // the track wraps round the first and last wheel.
            for (float e : {-1.f, 1.f})
                g.Cylinder(Trim, vec3(s * x, 0.47f, e * run * 0.5f), 0.47f, 0.8f, vec3(0.f, 0.f, 90.f), 10);
            // Dividing by 13 and not 14 puts the first and last cleat exactly on the ends of the
            // run, 0.4 apart.
            for (int i = 0; i < 14; ++i)
                g.Box(Metal, vec3(s * x, 0.96f, -run * 0.5f + run * static_cast<float>(i) / 13.f),
                      vec3(0.82f, 0.04f, 0.12f));
        }
        b.Mesh(b.model.Body, "Tracks", g, vec3(0.f));
    }
    {
        ModelGeo g("Hatch");
        g.Cylinder(Trim, vec3(0.f), 0.5f, 0.12f, vec3(0.f), 10);
        g.Box(Paint, vec3(0.f, 0.25f, -0.45f), vec3(0.7f, 0.08f, 0.5f), vec3(-60.f, 0.f, 0.f));
        // Same x and z as the driver's slot below. Move both together, or the driver no longer
        // sits under the hatch.
        b.Mesh(b.model.Body, "DriverHatch", g, vec3(0.45f, f.BodyTop, f.SeatZ));
    }
    for (DropType side : {DropType::LeftPart, DropType::RightPart}) {
        // The skirts' inner faces are at 1.90, just outside the cleats, which reach 1.855.
        b.Plate(side, "_SkirtFront", vec3(f.HalfW() + 0.8f, 0.75f, 1.45f), vec3(0.1f, 0.5f, 2.2f));
        b.Plate(side, "_SkirtRear", vec3(f.HalfW() + 0.8f, 0.75f, -1.35f), vec3(0.1f, 0.5f, 2.6f));
    }
    {
        // The plough: a curved red blade made of two slopes, with white chevrons.
        ModelGeo g("Plough");
        // 4.0 wide, a little more than the 3.71 across both tracks, so the blade clears a path for
        // them.
        const float w = f.Width + 1.7f;
        // The blade takes the stripe colour and the chevrons the body colour. Red and white
        // therefore come from the default paint, and another paint changes both.
        g.Wedge(Stripe, vec3(0.f, 0.3f, 0.f), vec3(w, 0.6f, 0.6f));
        g.Box(Stripe, vec3(0.f, 0.9f, -0.3f), vec3(w, 0.6f, 0.12f), vec3(-15.f, 0.f, 0.f));
        for (float x = -w * 0.35f; x <= w * 0.36f; x += w * 0.175f)
            g.Box(Paint, vec3(x, 0.9f, -0.22f), vec3(0.18f, 0.45f, 0.04f), vec3(-15.f, 0.f, 30.f));
        g.Box(Metal, vec3(0.f, 0.03f, 0.28f), vec3(w, 0.06f, 0.1f));
        b.Part("PartCentre_Plough", DropType::CentrePart, g, vec3(0.f, 0.05f, f.Length * 0.5f + 0.6f));
    }
    {
        ModelGeo g("Deck");
        // 0.6 high from the body's top, which is where the boss's deck is placed below.
        g.Box(Paint, vec3(0.f, 0.3f, 0.f), vec3(f.Width - 0.2f, 0.6f, 2.6f));
        g.Box(Stripe, vec3(0.f, 0.35f, 0.f), vec3(f.Width - 0.18f, 0.14f, 2.4f));
        b.Mesh(b.model.Body, "RearDeck", g, vec3(0.f, f.BodyTop, -2.0f));
    }
    // The cannon stands between the two gunners' mounts, which are at z = -0.55 and 1.55.
    k.Turret("Turret_1", vec3(0.f, f.BodyTop, 0.55f), GunMountStyle::Cannon);
    const vec3 size(f.Width - 0.2f, 0.f, 2.4f);
    const vec3 deck = k.Platform(vec3(0.f, f.BodyTop + 0.6f, -2.0f), size);
    k.BigBoss(deck, k.Shield(deck, size, size.z));
    k.GunnerMount("GunnerMount_1", vec3(0.55f, f.BodyTop, -0.55f), GunMountStyle::Pedestal,
                  AnimationType::Gunner);
    k.GunnerMount("GunnerMount_2", vec3(0.55f, f.BodyTop, 1.55f), GunMountStyle::Twin, AnimationType::Gunner);
    // No covering part is named here, as there is no cab roof to shoot off first.
    b.Slot(AnimationType::CarDriver, "Slot_Driver", vec3(0.45f, f.SeatY, f.SeatZ));
    b.GasCan("Supply_GasCan_1", vec3(-(f.HalfW() - 0.3f), f.BodyTop + 0.9f, -3.05f), 90.f);
    b.GasCan("Supply_GasCan_2", vec3(-(f.HalfW() - 0.8f), f.BodyTop + 0.9f, -3.05f), 90.f);
    b.MoneyBox("Supply_MoneyBox", vec3(-0.7f, f.BodyTop + 0.84f, -1.2f), 0.f);
    b.EffectPoints(vec3(0.f, f.BodyTop + 0.2f, 2.4f), vec3(0.7f, f.BodyTop, 2.8f));
    return k.Done();
}

}  // namespace

namespace {

// One row per boss. Build points to the function that makes the vehicle, and the two colours are
// plain hex values turned into a paint when asked for.
struct BossEntry {
    CarType Kind;
    std::string_view Look;
    BossModel (*Build)(GameObject*, const CarPaint&);
    LocationType Home;
    uint32_t Body;
    uint32_t Stripe;
};

// A new boss needs a builder and a row here, and the lookups and the list of kinds then pick it
// up. Row order is the order of that list, and if a kind stood in two rows the first would win.
constexpr BossEntry Bosses[] = {
    {CarType::BossTutor, "Logger", Logger, LocationType::Location5, 0x3f8a3a, 0xf2c230},
    {CarType::BossOne, "SandCrawler", SandCrawler, LocationType::Location1, 0xd8782a, 0x3a2a20},
    {CarType::BossTwo, "WarRig", WarRig, LocationType::Location2, 0x8a4a2a, 0xd9cfa8},
    {CarType::BossThree, "NeonBus", NeonBus, LocationType::Location3, 0x4a2a7a, 0x30e8ff},
    {CarType::BossFour, "PloughTank", PloughTank, LocationType::Location4, 0xe8eef4, 0xc8283a},
};

// Returns a pointer into the constant table, valid for the whole run, or null for a kind that is
// not a boss. Callers turn null into their own fallback.
const BossEntry* EntryOf(CarType kind) {
    for (const BossEntry& e : Bosses)
        if (e.Kind == kind) return &e;
    return nullptr;
}

}  // namespace

// A kind that is no boss gets the tutorial boss, the plainest one.
BossModel BuildBossModel(CarType kind, GameObject* root) {
    // For a kind outside the table the paint is a default CarPaint, so the fallback truck does not
    // get the tutorial boss's green and yellow.
    return BuildBossModel(kind, root, DefaultBossPaint(kind));
}

BossModel BuildBossModel(CarType kind, GameObject* root, const CarPaint& paint) {
    // The requested kind only chooses the builder. The fallback hands its own BossTutor to the car
    // builder, so the kind asked for is not passed on.
    const BossEntry* e = EntryOf(kind);
    return e ? e->Build(root, paint) : Logger(root, paint);
}

// Lets a caller tell a real boss from one that would get the fallback vehicle.
bool IsBossKind(CarType kind) {
    return EntryOf(kind) != nullptr;
}

const std::vector<CarType>& AllBossKinds() {
    // Filled on the first call and kept for the rest of the run, so the returned reference stays
    // valid. Kinds come in table order.
    static const std::vector<CarType> all = [] {
        std::vector<CarType> v;
        for (const BossEntry& e : Bosses) v.push_back(e.Kind);
        return v;
    }();
    return all;
}

std::string_view BossLookName(CarType kind) {
    const BossEntry* e = EntryOf(kind);
    // The view points at a string literal and does not expire. A kind that is no boss gives an
    // empty one.
    return e ? e->Look : std::string_view();
}

LocationType BossHomeLocation(CarType kind) {
    const BossEntry* e = EntryOf(kind);
    return e ? e->Home : LocationType::None;
}

CarPaint DefaultBossPaint(CarType kind) {
    const BossEntry* e = EntryOf(kind);
    return e ? CarPaint{ModelKit::Hex(e->Body), ModelKit::Hex(e->Stripe)} : CarPaint{};
}

// Makes a four-barrelled gun under the given hand object, with one hidden muzzle for each barrel.
BossGunModel BuildBossGun(GameObject* hand) {
    BossGunModel m;
    // The lambda captures nothing, so the mesh cannot depend on the hand or the caller, and one
    // cached mesh can serve every gun.
    auto mesh = ModelKit::Cached("BossGun", [] {
        ModelGeo g("BossGun");
        g.Box(0, vec3(0.f, 0.f, 0.05f), vec3(0.32f, 0.34f, 0.6f));
        g.Cylinder(1, vec3(0.f, 0.f, 0.45f), 0.2f, 0.24f, AlongZ, 10);
        for (int i = 0; i < 4; ++i) {
            // Barrels at 45, 135, 225 and 315 degrees on a circle of 0.11, which puts them about
            // 0.078 from the centre on both axes. They are 0.156 apart and 0.1 thick, so they do
            // not touch.
            const float a = glm::radians(45.f + 90.f * static_cast<float>(i));
            g.Cylinder(2, vec3(std::cos(a) * 0.11f, std::sin(a) * 0.11f, 0.8f), 0.05f, 0.7f, AlongZ, 6);
        }
        g.Box(1, vec3(0.f, -0.25f, -0.05f), vec3(0.1f, 0.26f, 0.12f), vec3(15.f, 0.f, 0.f));
        g.Box(0, vec3(0.f, 0.24f, 0.1f), vec3(0.12f, 0.12f, 0.36f));
        return g.Build();
    });
    // The three materials match sub-meshes 0, 1 and 2 used above: body, trim and metal.
    m.Root = ModelKit::MeshObject(hand, "BossGun", mesh,
                                  {ModelKit::Shared("BossGunBody", ModelKit::Hex(0x3a3c44)),
                                   ModelKit::Shared("CarTrim", ModelKit::Hex(0x2e2f36)),
                                   ModelKit::Shared("CarMetal", ModelKit::Hex(0x9aa0a8))});
    for (int i = 0; i < 4; ++i) {
        // Has to be the same angle and radius as for the barrels, or shots would leave beside
        // them. The barrels end at z = 0.8 + 0.35 = 1.15 and the muzzles sit 0.02 ahead, at 1.17.
        const float a = glm::radians(45.f + 90.f * static_cast<float>(i));
        m.Muzzles.push_back(AddHiddenMuzzle(m.Root, "BossGun_Muzzle_" + std::to_string(i + 1),
                                            vec3(std::cos(a) * 0.11f, std::sin(a) * 0.11f, 1.17f)));
    }
    return m;
}

}  // namespace lf
