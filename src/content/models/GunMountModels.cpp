/*
 * Assembles a mounted gun from two cached meshes: a fixed base, and a gun on top that can swing on
 * its own. ShapeOf supplies the swivel height and muzzle points, which BuildGunMount uses to place
 * the swivel, the aim pivot and the hidden muzzles. The gun mesh and muzzle points are laid out
 * along +z in the swivel's space, and a quarter turn then makes the mount rest along +x. The
 * numbers in ShapeOf must stay in step with the parts in BaseMesh and GunMesh.
 */
#include "content/models/GunMountModels.h"

#include "content/models/ModelGeo.h"
#include "content/models/ModelKit.h"
#include "platform/core/GameObject.h"

namespace lf {

namespace {

using glm::vec3;

enum Sub { Paint = 0, Stripe = 1, Trim = 2, Metal = 3 };

// Turns parts built along y to lie along z; a spike's tip then points to +z.
const vec3 AlongZ(90.f, 0.f, 0.f);

struct MountShape {
    // Height of the swivel and aim pivots above the base's origin.
    float SwivelHeight;
    std::vector<vec3> Muzzles;  // swivel-local, along +z
};

// Muzzle points follow the barrel ends in GunMesh. For Twin, the end pieces are centred at z =
// 1.25 and 0.14 long, so they finish at 1.32, the muzzles' z. A style without a case gets one
// muzzle, so the list is not empty.
MountShape ShapeOf(GunMountStyle style) {
    switch (style) {
        case GunMountStyle::Pedestal:
            return {0.62f, {vec3(0.f, 0.12f, 1.26f)}};
        case GunMountStyle::Twin:
            return {0.55f, {vec3(-0.17f, 0.16f, 1.32f), vec3(0.17f, 0.16f, 1.32f)}};
        case GunMountStyle::Quad:
            return {0.45f,
                    {vec3(-0.15f, 0.38f, 0.52f), vec3(0.15f, 0.38f, 0.52f), vec3(-0.15f, 0.14f, 0.52f),
                     vec3(0.15f, 0.14f, 0.52f)}};
        case GunMountStyle::Cannon:
            return {0.2f, {vec3(0.f, 0.34f, 2.05f)}};
    }
    return {0.6f, {vec3(0.f, 0.f, 1.f)}};
}

// Pedestal and Twin share one post, so they also share a key. The key choice and the switch below
// must group the styles alike: under a shared key, whichever shape is built first serves both.
std::shared_ptr<Mesh> BaseMesh(GunMountStyle style) {
    const char* key = style == GunMountStyle::Cannon ? "GunMountRing"
                      : style == GunMountStyle::Quad ? "GunMountPodBase"
                                                     : "GunMountPost";
    return ModelKit::Cached(key, [style] {
        ModelGeo g("GunMountBase");
        switch (style) {
            case GunMountStyle::Cannon:
                g.Cylinder(Trim, vec3(0.f, 0.1f, 0.f), 0.7f, 0.2f, vec3(0.f), 12);
                g.Cylinder(Metal, vec3(0.f, 0.21f, 0.f), 0.55f, 0.04f, vec3(0.f), 12);
                break;
            case GunMountStyle::Quad:
                g.Cylinder(Trim, vec3(0.f, 0.1f, 0.f), 0.45f, 0.2f, vec3(0.f), 10);
                g.Cylinder(Metal, vec3(0.f, 0.32f, 0.f), 0.12f, 0.26f, vec3(0.f), 8);
                break;
            default:
                g.Cylinder(Metal, vec3(0.f, 0.04f, 0.f), 0.32f, 0.08f, vec3(0.f), 10);
                g.Cylinder(Trim, vec3(0.f, 0.3f, 0.f), 0.1f, 0.56f, vec3(0.f), 8);
                break;
        }
        return g.Build();
    });
}

// Each style has its own key here. The origin is the swivel point, so a part's y is measured from
// SwivelHeight, not from the ground.
std::shared_ptr<Mesh> GunMesh(GunMountStyle style) {
    const char* key = style == GunMountStyle::Pedestal ? "GunMountPedestalGun"
                      : style == GunMountStyle::Twin   ? "GunMountTwinGun"
                      : style == GunMountStyle::Quad   ? "GunMountQuadPod"
                                                       : "GunMountCannon";
    return ModelKit::Cached(key, [style] {
        ModelGeo g("GunMountGun");
        switch (style) {
            case GunMountStyle::Pedestal:
                g.Box(Trim, vec3(0.f, 0.1f, 0.1f), vec3(0.26f, 0.24f, 0.7f));
                g.Cylinder(Metal, vec3(0.f, 0.12f, 0.8f), 0.06f, 0.8f, AlongZ, 8);
                g.Cylinder(Trim, vec3(0.f, 0.12f, 1.15f), 0.09f, 0.14f, AlongZ, 8);
                // The shield plate carries the owner's stripe colour.
                g.Box(Stripe, vec3(0.f, 0.3f, 0.2f), vec3(0.62f, 0.38f, 0.05f));
                g.Box(Trim, vec3(0.f, -0.02f, -0.25f), vec3(0.08f, 0.24f, 0.08f), vec3(20.f, 0.f, 0.f));
                break;
            case GunMountStyle::Twin:
                g.Box(Paint, vec3(0.f, 0.12f, 0.1f), vec3(0.6f, 0.3f, 0.7f));
                for (float x : {-0.17f, 0.17f}) {
                    g.Cylinder(Metal, vec3(x, 0.16f, 0.85f), 0.06f, 0.9f, AlongZ, 8);
                    g.Cylinder(Trim, vec3(x, 0.16f, 1.25f), 0.09f, 0.14f, AlongZ, 8);
                }
                // The negative turn about x leans the top of the shield back, away from the
                // muzzles.
                g.Box(Stripe, vec3(0.f, 0.4f, 0.3f), vec3(0.8f, 0.3f, 0.06f), vec3(-12.f, 0.f, 0.f));
                g.Box(Trim, vec3(0.f, 0.02f, -0.35f), vec3(0.5f, 0.12f, 0.2f));
                break;
            case GunMountStyle::Quad:
                g.Box(Paint, vec3(0.f, 0.26f, 0.05f), vec3(0.66f, 0.56f, 0.9f));
                g.Box(Stripe, vec3(0.f, 0.56f, 0.05f), vec3(0.5f, 0.05f, 0.8f));
                // The tube positions match the four Quad muzzles in ShapeOf. Each tube runs from z
                // = 0.43 to 0.53 and the pod's front is at 0.5, so only a short rim shows.
                for (float x : {-0.15f, 0.15f})
                    for (float y : {0.14f, 0.38f}) g.Cylinder(Trim, vec3(x, y, 0.48f), 0.1f, 0.1f, AlongZ, 8);
                break;
            case GunMountStyle::Cannon:
                g.Box(Paint, vec3(0.f, 0.3f, -0.1f), vec3(1.1f, 0.5f, 1.2f));
                g.Wedge(Paint, vec3(0.f, 0.3f, 0.65f), vec3(1.1f, 0.5f, 0.3f));
                g.Box(Stripe, vec3(0.f, 0.56f, -0.1f), vec3(0.5f, 0.04f, 1.0f));
                g.Cylinder(Metal, vec3(0.f, 0.34f, 1.3f), 0.11f, 1.5f, AlongZ, 8);
                g.Cylinder(Trim, vec3(0.f, 0.34f, 1.95f), 0.16f, 0.22f, AlongZ, 8);
                g.Box(Trim, vec3(0.3f, 0.62f, -0.3f), vec3(0.3f, 0.14f, 0.3f));
                break;
        }
        return g.Build();
    });
}

// A spike reaching 0.5 forward from the muzzle, with two flat bars crossed at 45 degrees near its
// base. It uses slot 0 alone because the flash has a single material, not the mount's list.
std::shared_ptr<Mesh> FlashMesh() {
    return ModelKit::Cached("GunMountFlash", [] {
        ModelGeo g("GunMountFlash");
        g.Spike(0, vec3(0.f), 0.16f, 0.5f, AlongZ);
        for (float r : {0.f, 45.f})
            g.Box(0, vec3(0.f, 0.f, 0.08f), vec3(0.5f, 0.08f, 0.02f), vec3(0.f, 0.f, r));
        return g.Build();
    });
}

}  // namespace

int GunMountMuzzleCount(GunMountStyle style) {
    return static_cast<int>(ShapeOf(style).Muzzles.size());
}

// Yaw turns the whole piece, and the swivel's own 90 degrees add to it. At yaw 0 the Pedestal
// muzzle at (0, 0.12, 1.26) in the swivel's space lands at (1.26, 0.74, 0) in the piece's.
GunMountModel BuildGunMount(GameObject* parent, const std::string& name, vec3 position, GunMountStyle style,
                            const std::vector<std::shared_ptr<Material>>& mats, float yaw) {
    GunMountModel m;
    m.Style = style;
    const MountShape shape = ShapeOf(style);
    m.Piece = ModelKit::MeshObject(parent, name, BaseMesh(style), mats, position, vec3(0.f, yaw, 0.f));
    // Both rest aiming along the mount's +x.
    const vec3 top(0.f, shape.SwivelHeight, 0.f);
    GameObject* swivel =
        ModelKit::MeshObject(m.Piece, name + "_Gun", GunMesh(style), mats, top, vec3(0.f, 90.f, 0.f));
    m.Swivel = &swivel->GetTransform();
    // The aim pivot is a child of the piece, not of the swivel, so swinging the visible gun does
    // not disturb it. Both start from the same point and angle.
    m.Aim = &ModelKit::Anchor(m.Piece, name + "_Aim", top, vec3(0.f, 90.f, 0.f))->GetTransform();
    // Muzzles hang from the swivel so that they follow the visible gun as it turns.
    for (size_t i = 0; i < shape.Muzzles.size(); ++i)
        m.Muzzles.push_back(
            AddHiddenMuzzle(swivel, name + "_Muzzle_" + std::to_string(i + 1), shape.Muzzles[i]));
    return m;
}

// The flash is a child of the muzzle, so switching the muzzle object on or off shows or hides it.
// The returned transform belongs to an object that starts inactive.
Transform* AddHiddenMuzzle(GameObject* parent, const std::string& name, vec3 position) {
    GameObject* muzzle = ModelKit::Anchor(parent, name, position);
    ModelKit::MeshObject(muzzle, name + "_Flash", FlashMesh(),
                         ModelKit::SharedFlat("GunMountFlash", ModelKit::Hex(0xffd24a)));
    muzzle->SetActive(false);
    return &muzzle->GetTransform();
}

}  // namespace lf
