/*
 * Builds a car from boxes, cylinders and spikes and notes parts, slots, wheels and mounts in a
 * CarModel as it goes. Methods describe a piece in a ModelGeo, then Mesh or Part turns it into an
 * object under the model's Body or Parts node. Proportions come from f, a copy of the caller's
 * Frame, so that Frame must be finished before the builder is constructed. Calls append to lists
 * in the shared model, so call order becomes list order. A piece that another refers to has to be
 * built first: a part before its broken look, a gun mount before the slot using it as socket.
 */
#include "content/models/CarBuilder.h"

#include <cmath>
#include <string>

#include "content/models/ModelGeo.h"
#include "content/models/ModelKit.h"
#include "content/models/SupplyDropModels.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace lf::carkit {

// The result is a unit direction, so it carries no speed. Side parts go outwards and up: left is
// (-1, 0.6, 0) divided by its length 1.166, about (-0.86, 0.51, 0), whatever roof says. Any other
// side value is treated as centre and goes mostly up, leaning back for a roof part and forward
// otherwise.
vec3 LaunchFor(DropType side, bool roof) {
    switch (side) {
        case DropType::LeftPart:
            return glm::normalize(vec3(-1.f, 0.6f, 0.f));
        case DropType::RightPart:
            return glm::normalize(vec3(1.f, 0.6f, 0.f));
        default:
            return roof ? glm::normalize(vec3(0.f, 1.f, -0.3f)) : glm::normalize(vec3(0.f, 1.f, 0.4f));
    }
}

// Creates the Body and Parts nodes that the other methods hang objects on. The collider comes from
// the frame alone: the default frame gives a box 2.5 wide, 1.5 high and 4.4 long, centred at
// height 1.3, so it spans 0.55 to 2.05. Pieces added later do not grow it; a model that needs
// another box overwrites it after construction, as the bike does.
CarBuilder::CarBuilder(GameObject* root, CarType kind, const CarPaint& paint, const Frame& frame,
                       std::string_view paintMaterial)
    : f(frame) {
    model.Kind = kind;
    model.Root = root;
    const bool player = kind == CarType::Player;
    std::string paintName(!paintMaterial.empty() ? paintMaterial
                          : player               ? PlayerPaintMaterialName
                                                 : BotPaintMaterialName);
    mats = CarMaterials(paintName, paint);
    model.Body = root->CreateChild("Body");
    model.PartsRoot = root->CreateChild("Parts");
    model.ColliderCenter = vec3(0.f, (f.BodyBottom + f.RoofY) * 0.5f, 0.f);
    model.ColliderSize = vec3(f.Width + f.WheelWidth, f.RoofY - f.BodyBottom, f.Length);
}

// The object gets the whole mats list, so slot numbers in the geometry must be Sub values. A piece
// using Paint or Stripe also has its renderer kept in PaintRenderers. Pieces made straight through
// ModelKit::MeshObject, such as wheels and thorns, bring their own materials and stay out of that
// list.
GameObject* CarBuilder::Mesh(GameObject* parent, const std::string& name, const ModelGeo& geo, vec3 pos,
                             vec3 euler) {
    GameObject* g = ModelKit::MeshObject(parent, name, geo.Build(), mats, pos, euler);
    if (geo.Uses(Paint) || geo.Uses(Stripe)) model.PaintRenderers.push_back(g->GetComponent<MeshRenderer>());
    return g;
}

// Puts the object under PartsRoot and stores its launch direction with it, worked out once from
// side and roof. Use Mesh instead for a piece that stays on the body: FindPart and CountParts look
// only at the records made here.
GameObject* CarBuilder::Part(const std::string& name, DropType side, const ModelGeo& geo, vec3 pos, bool roof,
                             vec3 euler) {
    GameObject* g = Mesh(model.PartsRoot, name, geo, pos, euler);
    model.Parts.push_back({g, side, roof, LaunchFor(side, roof)});
    return g;
}

// Call it after Part, and after the part has its final place: position and angles are copied once.
// The copy is right although the parents differ, because Body and Parts are both direct children
// of root and are not moved here. The part's record is found by object pointer and its SwitchTo
// set; a null part gives null and builds nothing.
GameObject* CarBuilder::BrokenLook(GameObject* part, const ModelGeo& geo) {
    if (!part) return nullptr;
    const Transform& t = part->GetTransform();
    GameObject* g = Mesh(model.Body, part->Name() + "_Broken", geo, t.LocalPosition(), t.LocalEulerAngles());
    g->SetActive(false);
    for (CarPartModel& p : model.Parts)
        if (p.Object == part) p.SwitchTo = g;
    return g;
}

// Adds an empty anchor on Body; yaw 0 faces the car's +z and 90 turns the crew member to +x.
// waitFor and socket are stored as plain pointers, so the part or mount has to exist already.
Transform* CarBuilder::Slot(AnimationType kind, const std::string& name, vec3 pos, float yaw,
                            GameObject* waitFor, Transform* socket) {
    GameObject* g = ModelKit::Anchor(model.Body, name, pos, vec3(0.f, yaw, 0.f));
    model.CharSlots.push_back({kind, &g->GetTransform(), waitFor, socket});
    return &g->GetTransform();
}

// Every box is placed in car coordinates and joined into one mesh at the origin, so the shell is a
// single object on Body and none of it is a detachable part.
void CarBuilder::Shell(bool cabinPillars, bool seats) {
    ModelGeo g("Body");
    const float midY = (f.BodyBottom + f.BodyTop) * 0.5f;
    const float h = f.BodyTop - f.BodyBottom;
    g.Box(Paint, vec3(0.f, midY, 0.f), vec3(f.Width, h, f.Length));
    g.Box(Trim, vec3(0.f, f.BodyBottom - 0.06f, 0.f), vec3(f.Width - 0.3f, 0.16f, f.Length - 0.5f));
    // Bumpers stand proud of the body so the nose and tail read at a glance.
    g.Box(Trim, vec3(0.f, f.BodyBottom + 0.16f, f.Length * 0.5f + 0.1f), vec3(f.Width + 0.16f, 0.28f, 0.26f));
    g.Box(Trim, vec3(0.f, f.BodyBottom + 0.16f, -f.Length * 0.5f - 0.1f),
          vec3(f.Width + 0.16f, 0.28f, 0.26f));
    g.Box(Trim, vec3(0.f, f.BodyTop - 0.3f, f.Length * 0.5f + 0.01f), vec3(0.8f, 0.24f, 0.04f));
    for (float s : {-1.f, 1.f}) {
        g.Box(Lamp, vec3(s * (f.HalfW() - 0.28f), f.BodyTop - 0.22f, f.Length * 0.5f + 0.02f),
              vec3(0.36f, 0.2f, 0.05f));
        g.Box(Tail, vec3(s * (f.HalfW() - 0.25f), f.BodyTop - 0.2f, -f.Length * 0.5f - 0.02f),
              vec3(0.32f, 0.16f, 0.05f));
    }
    if (cabinPillars) {
        // ph is the gap between body and roof, 0.8 with the default frame. The A pillars get 0.08
        // more because they lean: 0.88 long at 22 degrees still rises about 0.82, enough to reach
        // the roof.
        const float ph = f.RoofY - f.BodyTop;
        for (float s : {-1.f, 1.f}) {
            // A pillars lean back, B pillars stand straight: an open cabin shows the crew.
            g.Box(Paint, vec3(s * (f.HalfW() - 0.08f), f.BodyTop + ph * 0.5f, f.CabinFront - 0.18f),
                  vec3(0.12f, ph + 0.08f, 0.12f), vec3(-22.f, 0.f, 0.f));
            g.Box(Paint, vec3(s * (f.HalfW() - 0.08f), f.BodyTop + ph * 0.5f, f.CabinBack + 0.06f),
                  vec3(0.12f, ph, 0.12f));
            g.Box(Metal, vec3(s * (f.HalfW() + 0.1f), f.BodyTop + 0.18f, f.CabinFront - 0.05f),
                  vec3(0.16f, 0.12f, 0.08f));
        }
        g.Box(Trim, vec3(0.f, f.BodyTop + 0.06f, f.CabinFront - 0.05f), vec3(f.Width - 0.2f, 0.14f, 0.2f));
        g.Box(Trim, vec3(0.f, f.RoofY - 0.1f, f.CabinFront - 0.5f), vec3(f.Width - 0.16f, 0.08f, 0.1f));
    }
    // The seats stay at x 0.45 and -0.45 whatever the Width, while SeatY and SeatZ move them. Crew
    // slots are placed separately by the model functions, so a change here has to be matched
    // there.
    if (seats) {
        // The driver sits on the right, the side the camera and the player's gun see.
        g.Cylinder(Trim, vec3(0.45f, f.SeatY + 0.5f, f.SeatZ + 0.55f), 0.2f, 0.06f, vec3(-60.f, 0.f, 0.f),
                   10);
        for (float s : {-1.f, 1.f})
            g.Box(Seat, vec3(s * 0.45f, f.SeatY + 0.4f, f.SeatZ - 0.32f), vec3(0.55f, 0.8f, 0.14f),
                  vec3(-8.f, 0.f, 0.f));
    }
    Mesh(model.Body, "BodyShell", g, vec3(0.f));
}

void CarBuilder::Wheels() {
    const float r = f.WheelRadius, w = f.WheelWidth;
    // Wheels of one size share a cached mesh. The key holds radius and width in whole hundredths,
    // so 0.6 and 0.5 give Wheel_60_50; sizes that differ by less than a hundredth can fall on the
    // same key and so on the same mesh.
    std::string key = "Wheel_" + std::to_string(static_cast<int>(r * 100)) + "_" +
                      std::to_string(static_cast<int>(w * 100));
    auto mesh = ModelKit::Cached(key, [r, w] {
        ModelGeo g("Wheel");
        g.Cylinder(0, vec3(0.f), r, w, vec3(0.f), 12);
        // Each inner layer is wider than the one around it, so it shows outside the tyre's flat
        // face: tyre w, rim w + 0.04, spokes w + 0.06, hub w + 0.1.
        g.Cylinder(1, vec3(0.f), r * 0.55f, w + 0.04f, vec3(0.f), 8);
        g.Cylinder(2, vec3(0.f), r * 0.2f, w + 0.1f, vec3(0.f), 8);
        // Spokes make the spin visible.
        for (float a : {0.f, 60.f, 120.f})
            g.Box(2, vec3(0.f), vec3(r * 0.95f, w + 0.06f, 0.1f), vec3(0.f, a, 0.f));
        // Tread blocks.
        for (int i = 0; i < 8; ++i) {
            // Eight blocks 45 degrees apart, centred on the tyre's edge so that half of each 0.14
            // depth stands out. The turn is -a because the position runs from x towards z,
            // opposite to a positive turn about y.
            float a = static_cast<float>(i) * 45.f;
            float rad = glm::radians(a);
            g.Box(0, vec3(std::cos(rad) * r, 0.f, std::sin(rad) * r), vec3(0.14f, w * 0.9f, 0.16f),
                  vec3(0.f, -a, 0.f));
        }
        return g.Build();
    });
    // The order must match slots 0, 1 and 2 of the wheel mesh; these are not the Sub slots.
    std::vector<std::shared_ptr<Material>> wm = {ModelKit::Shared("Tyre", ModelKit::Hex(0x1d1d20)),
                                                 ModelKit::Shared("Rim", ModelKit::Hex(0xc8ccd2)),
                                                 ModelKit::Shared("Hub", ModelKit::Hex(0x3a3c44))};
    const char* names[4] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
    const float xs[4] = {-f.WheelX(), f.WheelX(), -f.WheelX(), f.WheelX()};
    const float zs[4] = {f.AxleFront, f.AxleFront, f.AxleRear, f.AxleRear};
    if (f.TwoWheels) {
        for (auto [name, z] : {std::pair{"Wheel_F", f.AxleFront}, std::pair{"Wheel_R", f.AxleRear}}) {
            // The centre is one radius up, so the tyre stands on y 0. The mesh is a child turned
            // 90 degrees about z, which lays its axis along x; with that turn kept off the anchor,
            // the anchor can spin about its own x.
            GameObject* wheel = ModelKit::Anchor(model.Body, name, vec3(0.f, r, z));
            ModelKit::MeshObject(wheel, std::string(name) + "_Mesh", mesh, wm, vec3(0.f),
                                 vec3(0.f, 0.f, 90.f));
            model.Wheels.push_back(wheel);
        }
        // A bike ends here with two entries in Wheels, front then rear.
        return;
    }
    for (int i = 0; i < 4; ++i) {
        GameObject* wheel = ModelKit::Anchor(model.Body, names[i], vec3(xs[i], r, zs[i]));
        ModelKit::MeshObject(wheel, std::string(names[i]) + "_Mesh", mesh, wm, vec3(0.f),
                             vec3(0.f, 0.f, 90.f));
        model.Wheels.push_back(wheel);
    }
}

// A flat middle of 60% of the length with two ends sloping down at 40 degrees, centred 0.1 above
// the top of the tyre. Pass only the left or right side: Sign and SideName treat any other value
// as right.
void CarBuilder::Fender(DropType side, bool front, float length) {
    ModelGeo g("Fender");
    const float w = f.WheelWidth + 0.16f;
    g.Box(Paint, vec3(0.f), vec3(w, 0.14f, length * 0.6f));
    g.Box(Paint, vec3(0.f, -0.16f, length * 0.38f), vec3(w, 0.14f, length * 0.3f), vec3(40.f, 0.f, 0.f));
    g.Box(Paint, vec3(0.f, -0.16f, -length * 0.38f), vec3(w, 0.14f, length * 0.3f), vec3(-40.f, 0.f, 0.f));
    g.Box(Trim, vec3(Sign(side) * (w * 0.5f), -0.02f, 0.f), vec3(0.04f, 0.1f, length * 0.6f));
    const float z = front ? f.AxleFront : f.AxleRear;
    Part("Part" + SideName(side) + (front ? "_FenderFront" : "_FenderRear"), side, g,
         vec3(Sign(side) * f.WheelX(), f.WheelRadius * 2.f + 0.1f, z));
}

void CarBuilder::Door(DropType side, float zFrom, float zTo, const std::string& suffix, bool armour) {
    ModelGeo g("Door");
    const float len = zTo - zFrom, h = f.BodyTop - f.BodyBottom + 0.12f;
    const float s = Sign(side);
    g.Box(Paint, vec3(0.f), vec3(0.12f, h, len));
    g.Box(Stripe, vec3(s * 0.065f, 0.02f, 0.f), vec3(0.02f, 0.16f, len - 0.1f));
    g.Box(Trim, vec3(0.f, h * 0.5f + 0.03f, 0.f), vec3(0.16f, 0.07f, len + 0.02f));
    g.Box(Metal, vec3(s * 0.08f, 0.18f, len * 0.5f - 0.22f), vec3(0.05f, 0.06f, 0.2f));
    if (armour)
        for (float dz : {-len * 0.35f, len * 0.35f})
            for (float dy : {-h * 0.3f, h * 0.3f})
                g.Box(Metal, vec3(s * 0.075f, dy, dz), vec3(0.05f, 0.08f, 0.08f));
    Part("Part" + SideName(side) + suffix, side, g,
         vec3(s * (f.HalfW() + 0.07f), (f.BodyBottom + f.BodyTop) * 0.5f + 0.06f, (zFrom + zTo) * 0.5f));
}

// Give center.x as a positive distance for both sides; Sign mirrors it. Bolts and stripe scale
// with size and sit on the outer face.
void CarBuilder::Plate(DropType side, const std::string& suffix, vec3 center, vec3 size) {
    ModelGeo g("Plate");
    const float s = Sign(side);
    g.Box(Trim, vec3(0.f), size);
    for (float dz : {-size.z * 0.38f, size.z * 0.38f})
        for (float dy : {-size.y * 0.3f, size.y * 0.3f})
            g.Box(Metal, vec3(s * (size.x * 0.5f + 0.02f), dy, dz), vec3(0.05f, 0.08f, 0.08f));
    g.Box(Stripe, vec3(s * (size.x * 0.5f + 0.01f), 0.f, 0.f), vec3(0.02f, size.y * 0.2f, size.z * 0.7f));
    Part("Part" + SideName(side) + suffix, side, g, vec3(s * center.x, center.y, center.z));
}

void CarBuilder::Hood(bool scoop) {
    ModelGeo g("Hood");
    const float len = f.Length * 0.5f - f.CabinFront - 0.05f;
    g.Box(Paint, vec3(0.f), vec3(f.Width - 0.06f, 0.12f, len));
    for (float s : {-0.25f, 0.25f}) g.Box(Stripe, vec3(s, 0.065f, 0.f), vec3(0.18f, 0.02f, len - 0.05f));
    if (scoop) {
        g.Box(Trim, vec3(0.f, 0.16f, -0.05f), vec3(0.6f, 0.22f, len * 0.5f));
        g.Box(Metal, vec3(0.f, 0.17f, len * 0.25f - 0.02f), vec3(0.5f, 0.14f, 0.04f));
    }
    Part("PartCentre_Hood", DropType::CentrePart, g,
         vec3(0.f, f.BodyTop + 0.06f, f.CabinFront + 0.05f + len * 0.5f));
}

// Overhangs the cabin by 0.1 at each end and is flagged as a roof part, so it launches leaning
// back. The returned object can serve as the waitFor of a crew slot.
GameObject* CarBuilder::Roof(bool rack, const std::string& name) {
    ModelGeo g("Roof");
    const float len = f.CabinLen() + 0.2f;
    g.Box(Paint, vec3(0.f), vec3(f.Width - 0.04f, 0.12f, len));
    g.Box(Stripe, vec3(0.f, 0.065f, 0.f), vec3(0.3f, 0.02f, len - 0.05f));
    if (rack) {
        for (float s : {-1.f, 1.f}) {
            g.Box(Trim, vec3(s * (f.HalfW() - 0.12f), 0.22f, 0.f), vec3(0.07f, 0.07f, len - 0.1f));
            for (float z : {-len * 0.4f, 0.f, len * 0.4f})
                g.Box(Trim, vec3(s * (f.HalfW() - 0.12f), 0.13f, z), vec3(0.06f, 0.16f, 0.06f));
        }
        for (float z : {-len * 0.3f, len * 0.1f})
            g.Box(Trim, vec3(0.f, 0.22f, z), vec3(f.Width - 0.3f, 0.06f, 0.06f));
        // A crate and a spare tyre: chunky cargo reads better than thin rails alone.
        g.Box(Seat, vec3(-0.3f, 0.33f, -0.2f), vec3(0.55f, 0.34f, 0.5f), vec3(0.f, 8.f, 0.f));
        g.Cylinder(Trim, vec3(0.4f, 0.3f, 0.15f), 0.32f, 0.16f);
    }
    return Part(name, DropType::CentrePart, g, vec3(0.f, f.RoofY + 0.06f, f.CabinMid()), true);
}

// Detachable decides the owner: a record in Parts under the Parts node, or plain geometry on Body
// that is never counted as a part.
void CarBuilder::BullBar(bool detachable) {
    ModelGeo g("BullBar");
    const float z = 0.f;
    for (float s : {-1.f, 1.f}) g.Cylinder(Metal, vec3(s * 0.55f, 0.f, z), 0.07f, 0.75f, vec3(0.f), 8);
    g.Cylinder(Metal, vec3(0.f, 0.3f, z), 0.07f, 1.4f, vec3(0.f, 0.f, 90.f), 8);
    g.Cylinder(Metal, vec3(0.f, -0.15f, z), 0.07f, f.Width + 0.1f, vec3(0.f, 0.f, 90.f), 8);
    for (float s : {-0.2f, 0.2f}) g.Box(Trim, vec3(s, 0.07f, z), vec3(0.07f, 0.45f, 0.07f));
    vec3 pos(0.f, f.BodyBottom + 0.3f, f.Length * 0.5f + 0.32f);
    if (detachable)
        Part("PartCentre_BullBar", DropType::CentrePart, g, pos);
    else
        Mesh(model.Body, "BullBar", g, pos);
}

// The side spikes are turned about z by -90 times the side's sign, which points them outwards.
// They use slot 0 with a single spike material, so they must not go through Mesh, where slot 0 is
// Paint.
void CarBuilder::Thorns(bool front) {
    for (DropType side : {DropType::LeftPart, DropType::RightPart}) {
        ModelGeo g("Thorns");
        const float s = Sign(side);
        for (float z : {-1.7f, -0.6f, 0.6f, 1.7f}) {
            g.Box(0, vec3(0.f, 0.f, z), vec3(0.06f, 0.22f, 0.22f));
            g.Spike(0, vec3(s * 0.02f, 0.f, z), 0.1f, 0.5f, vec3(0.f, 0.f, -90.f * s));
        }
        GameObject* t = ModelKit::MeshObject(model.Body, "Thorns_" + SideName(side), g.Build(),
                                             ModelKit::Shared("Spike", ModelKit::Hex(0xd9d6c8)),
                                             vec3(s * (f.HalfW() + 0.02f), f.BodyBottom + 0.12f, 0.f));
        model.Thorns.push_back(t);
    }
    if (front) {
        ModelGeo g("ThornsFront");
        for (float x : {-0.7f, -0.25f, 0.25f, 0.7f})
            g.Spike(0, vec3(x, 0.f, 0.f), 0.1f, 0.55f, vec3(90.f, 0.f, 0.f));
        model.Thorns.push_back(ModelKit::MeshObject(
            model.Body, "Thorns_Front", g.Build(), ModelKit::Shared("Spike", ModelKit::Hex(0xd9d6c8)),
            vec3(0.f, f.BodyBottom + 0.16f, f.Length * 0.5f + 0.22f)));
    }
}

// The gun is modelled along +z and the mount's yaw of 90 turns it to +x. BulletStart hangs from
// the mount, 0.02 past the barrel's end at 1.22, so it follows when the mount turns. The model
// holds one GunMount and one BulletStart; a second call replaces both pointers.
Transform* CarBuilder::GunMount(vec3 pos, float height) {
    ModelGeo g("GunPedestal");
    g.Cylinder(Trim, vec3(0.f, height * 0.5f, 0.f), 0.1f, height, vec3(0.f), 8);
    g.Cylinder(Metal, vec3(0.f, 0.04f, 0.f), 0.3f, 0.08f, vec3(0.f), 10);
    Mesh(model.Body, "GunPedestal", g, pos);
    GameObject* mount =
        ModelKit::Anchor(model.Body, "GunMount", pos + vec3(0.f, height, 0.f), vec3(0.f, 90.f, 0.f));
    ModelGeo gun("MountedGun");
    gun.Box(Trim, vec3(0.f, 0.1f, 0.1f), vec3(0.26f, 0.24f, 0.7f));
    gun.Cylinder(Metal, vec3(0.f, 0.12f, 0.8f), 0.06f, 0.8f, vec3(90.f, 0.f, 0.f), 8);
    gun.Cylinder(Trim, vec3(0.f, 0.12f, 1.15f), 0.09f, 0.14f, vec3(90.f, 0.f, 0.f), 8);
    gun.Box(Stripe, vec3(0.f, 0.3f, 0.2f), vec3(0.6f, 0.36f, 0.05f));
    gun.Box(Trim, vec3(0.f, -0.02f, -0.25f), vec3(0.08f, 0.24f, 0.08f), vec3(20.f, 0.f, 0.f));
    Mesh(mount, "MountedGunMesh", gun, vec3(0.f));
    model.GunMount = &mount->GetTransform();
    model.BulletStart = &ModelKit::Anchor(mount, "BulletStart", vec3(0.f, 0.12f, 1.24f))->GetTransform();
    return model.GunMount;
}

// Drops go into SupplyMounts, not Parts, so CountParts leaves them out although they hang under
// PartsRoot.
void CarBuilder::GasCan(const std::string& name, vec3 pos, float yaw) {
    model.SupplyMounts.push_back(BuildGasCan(model.PartsRoot, name, pos, yaw));
}

void CarBuilder::MoneyBox(const std::string& name, vec3 pos, float yaw) {
    model.SupplyMounts.push_back(BuildMoneyBox(model.PartsRoot, name, pos, yaw));
}

// The smoke anchor is pitched by -90 so that its +z points up.
void CarBuilder::EffectPoints(vec3 smoke, vec3 sparks) {
    model.SmokePoint =
        &ModelKit::Anchor(model.Body, "SmokePoint", smoke, vec3(-90.f, 0.f, 0.f))->GetTransform();
    model.SparksPoint = &ModelKit::Anchor(model.Body, "SparksPoint", sparks)->GetTransform();
}

// Both pipes are one mesh, and it is entered in Decor; a car whose pipes are not decor has to take
// it out again.
void CarBuilder::Exhausts(GameObject* parent, const std::string& name) {
    ModelGeo g("Exhaust");
    for (float s : {-1.f, 1.f}) {
        g.Cylinder(Metal, vec3(s * (f.HalfW() + 0.08f), 0.f, 0.f), 0.09f, 1.6f, vec3(90.f, 0.f, 0.f), 8);
        g.Cylinder(Trim, vec3(s * (f.HalfW() + 0.08f), 0.f, -0.82f), 0.11f, 0.1f, vec3(90.f, 0.f, 0.f), 8);
    }
    GameObject* pipes = Mesh(parent, name, g, vec3(0.f, f.BodyBottom + 0.08f, -0.6f));
    model.Decor.push_back(pipes);
}

// Adds three parts per side: front fender, rear fender, door. The door stops 0.05 short of the
// cabin at both ends, from -0.8 to 0.5 with the default frame.
void StandardSides(CarBuilder& b, bool armourDoors) {
    for (DropType side : {DropType::LeftPart, DropType::RightPart}) {
        b.Fender(side, true);
        b.Fender(side, false);
        b.Door(side, b.f.CabinBack + 0.05f, b.f.CabinFront - 0.05f, "_Door", armourDoors);
    }
}

// The order must follow the Sub enum, because geometry picks its material by that index.
std::vector<std::shared_ptr<Material>> CarMaterials(const std::string& paintName, const CarPaint& paint) {
    return {Material::Toon(paintName, paint.Body),
            Material::Toon(paintName + "Stripe", paint.Stripe),
            ModelKit::Shared("CarTrim", ModelKit::Hex(0x2e2f36)),
            ModelKit::Shared("CarMetal", ModelKit::Hex(0x9aa0a8)),
            ModelKit::SharedFlat("CarLamp", ModelKit::Hex(0xfff2b0)),
            ModelKit::SharedFlat("CarTailLamp", ModelKit::Hex(0xff3a22)),
            ModelKit::Shared("CarSeat", ModelKit::Hex(0x5a4332))};
}

// Places wheels as Wheels does, but with each axle's own width and radius, left before right: tag
// F gives Wheel_FL, then Wheel_FR. The returned holders run parallel to the entries added to
// Wheels.
std::vector<GameObject*> CarBuilder::DecorWheels(const std::vector<WheelAxle>& axles,
                                                 const std::shared_ptr<lf::Mesh>& mesh,
                                                 const std::vector<std::shared_ptr<Material>>& wheelMats) {
    std::vector<GameObject*> holders;
    for (const WheelAxle& a : axles)
        for (float s : {-1.f, 1.f}) {
            const std::string name = "Wheel_" + a.Tag + (s < 0.f ? "L" : "R");
            const float x = s * (f.HalfW() + a.Width * 0.5f - 0.08f);
            GameObject* wheel = ModelKit::Anchor(model.Body, name, vec3(x, a.Radius, a.Z));
            GameObject* holder =
                ModelKit::MeshObject(wheel, name + "_Mesh", mesh, wheelMats, vec3(0.f), vec3(0.f, 0.f, 90.f));
            // The unit mesh has its axis along y, so y takes the width and x and z the radius. The
            // scale is on the holder, not on the spinning anchor.
            holder->GetTransform().SetLocalScale(vec3(a.Radius, a.Width, a.Radius));
            model.Wheels.push_back(wheel);
            holders.push_back(holder);
        }
    return holders;
}

// Unlike GunMount this adds no gun and no yaw. GunRoot and GunMount are the same socket, while
// BulletStart hangs from AimRoot and so turns with the aim.
void CarBuilder::PlayerGunRig(vec3 pedestal) {
    ModelGeo g("GunPedestal");
    g.Box(Trim, vec3(0.f, 0.25f, 0.f), vec3(0.7f, 0.5f, 0.7f));
    g.Cylinder(Metal, vec3(0.f, 0.54f, 0.f), 0.38f, 0.1f, vec3(0.f), 12);
    g.Box(Stripe, vec3(0.f, 0.25f, 0.36f), vec3(0.5f, 0.12f, 0.02f));
    Mesh(model.Body, "GunPedestal", g, pedestal);
    GameObject* socket = ModelKit::Anchor(model.Body, "GunSocket", pedestal + vec3(0.f, 0.6f, 0.f));
    GameObject* aim = ModelKit::Anchor(socket, "AimRoot", vec3(0.f));
    model.GunRoot = &socket->GetTransform();
    model.GunMount = &socket->GetTransform();
    model.AimRoot = &aim->GetTransform();
    model.BulletStart = &ModelKit::Anchor(aim, "BulletStart", vec3(0.f, 0.15f, 1.3f))->GetTransform();
}

void CarBuilder::PushSparksAt(vec3 pos) {
    model.PushSparks = ModelKit::Anchor(model.Body, "PushSparks", pos);
    model.PushSparks->SetActive(false);
}

}  // namespace lf::carkit
