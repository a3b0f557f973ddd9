/*
 * Builds a blocky humanoid from a tree of bone objects, each with its own mesh, and fits it with
 * switchable headgear and a starting pose. BuildCharacterModel walks the Specs table to create
 * bones and matching ragdoll bodies, hangs the hidden pieces on the head, then hands over to
 * ApplyOutfit and SetPose. Those two can be run again later on the same model: one recolours its
 * materials and picks which pieces show, the other rewrites the local bone transforms. Meshes are
 * cached by name and shared between characters, so what varies per character lives in materials,
 * visibility and transforms. Characters face +z, with the left side at negative x.
 */
#include "content/models/CharacterModels.h"

#include "content/models/ModelGeo.h"
#include "content/models/ModelKit.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace lf {

namespace {

using glm::vec3;

// Material slots of every body mesh.
enum Sub { Shirt = 0, Trousers = 1, Skin = 2, Dark = 3, HairSub = 4, Gear = 5 };

// Follows from the leg: the hip joint is 0.04 below the pelvis, the knee 0.42 lower and the boot
// sole 0.45 below the knee, so 0.9 - 0.91 puts the sole at about ground level. Change it together
// with the leg joints and boots.
constexpr float HipStand = 0.9f;  // pelvis above the feet when standing
// The pelvis box reaches 0.08 below its origin, so the body rests 0.02 above the seat.
constexpr float HipSit = 0.1f;    // pelvis above the seat

// One row of the skeleton table. Joint is both the position a bone is created at and the one
// SetPose restores, except for the pelvis, whose height depends on the pose.
struct BoneSpec {
    BoneId Id;
    BoneId Parent;  // Count for the root
    vec3 Joint;     // in the parent bone's space
};

// Count is no real bone, so it can mark "no parent"; it must not be passed to
// CharacterModel::Bone.
constexpr BoneId None = BoneId::Count;

// Parents must come before their children: BuildCharacterModel looks up the parent object, and its
// index in the ragdoll list, while it goes through the rows.
const BoneSpec Specs[] = {
    {BoneId::Pelvis, None, {0.f, HipStand, 0.f}},
    {BoneId::Spine, BoneId::Pelvis, {0.f, 0.12f, 0.f}},
    {BoneId::Chest, BoneId::Spine, {0.f, 0.22f, 0.f}},
    {BoneId::Head, BoneId::Chest, {0.f, 0.34f, 0.f}},
    {BoneId::UpperArmL, BoneId::Chest, {-0.33f, 0.27f, 0.f}},
    {BoneId::LowerArmL, BoneId::UpperArmL, {0.f, -0.3f, 0.f}},
    {BoneId::UpperArmR, BoneId::Chest, {0.33f, 0.27f, 0.f}},
    {BoneId::LowerArmR, BoneId::UpperArmR, {0.f, -0.3f, 0.f}},
    {BoneId::UpperLegL, BoneId::Pelvis, {-0.12f, -0.04f, 0.f}},
    {BoneId::LowerLegL, BoneId::UpperLegL, {0.f, -0.42f, 0.f}},
    {BoneId::UpperLegR, BoneId::Pelvis, {0.12f, -0.04f, 0.f}},
    {BoneId::LowerLegR, BoneId::UpperLegR, {0.f, -0.42f, 0.f}},
};

// Bone shapes are the same for everybody: one cached mesh each.
std::shared_ptr<Mesh> BoneMesh(BoneId id) {
    // Left and right limbs share a mesh, which works because the limb shapes are symmetric in x.
    // Nothing here may depend on the outfit, since the cache key holds only the shape's name.
    switch (id) {
        case BoneId::Pelvis:
            return ModelKit::Cached("CharPelvis", [] {
                ModelGeo g("CharPelvis");
                g.Box(Trousers, vec3(0.f, 0.02f, 0.f), vec3(0.42f, 0.2f, 0.26f));
                // Slightly larger than the trousers box (0.44 against 0.42 wide), so the band
                // stands out instead of sharing faces with it.
                g.Box(Dark, vec3(0.f, 0.11f, 0.f), vec3(0.44f, 0.06f, 0.28f));
                // Spans z 0.135 to 0.155 while the band ends at 0.14, so it sticks out 0.015 in
                // front.
                g.Box(Gear, vec3(0.f, 0.11f, 0.145f), vec3(0.1f, 0.07f, 0.02f));
                return g.Build();
            });
        case BoneId::Spine:
            return ModelKit::Cached("CharSpine", [] {
                ModelGeo g("CharSpine");
                // Spans y -0.01 to 0.23, just past the chest joint at 0.22; the overlap hides the
                // seam when the spine or chest turns.
                g.Box(Shirt, vec3(0.f, 0.11f, 0.f), vec3(0.44f, 0.24f, 0.26f));
                return g.Build();
            });
        case BoneId::Chest:
            return ModelKit::Cached("CharChest", [] {
                ModelGeo g("CharChest");
                g.Box(Shirt, vec3(0.f, 0.16f, 0.f), vec3(0.56f, 0.34f, 0.3f));
                // Half of 0.66 is 0.33, the x of the upper arm joints, so the shoulders reach the
                // middle of the arms.
                g.Box(Shirt, vec3(0.f, 0.31f, 0.f), vec3(0.66f, 0.1f, 0.28f));
                // Neck: it tops out at 0.40, while the head box starts at 0.34 + 0.02 = 0.36, so
                // no gap shows between them.
                g.Box(Skin, vec3(0.f, 0.36f, 0.f), vec3(0.14f, 0.08f, 0.14f));
                return g.Build();
            });
        case BoneId::Head:
            return ModelKit::Cached("CharHead", [] {
                ModelGeo g("CharHead");
                // The face is the plane z = 0.19. Features centred on it are half sunk and half
                // raised, and the headgear in BuildPieces is sized around this box, so resizing it
                // means refitting those pieces.
                g.Box(Skin, vec3(0.f, 0.22f, 0.f), vec3(0.38f, 0.4f, 0.38f));
                for (float x : {-0.085f, 0.085f})
                    g.Box(Dark, vec3(x, 0.25f, 0.19f), vec3(0.06f, 0.08f, 0.02f));
                g.Box(Skin, vec3(0.f, 0.19f, 0.2f), vec3(0.07f, 0.09f, 0.05f));
                g.Box(Dark, vec3(0.f, 0.1f, 0.19f), vec3(0.12f, 0.025f, 0.02f));
                for (float x : {-0.195f, 0.195f}) g.Box(Skin, vec3(x, 0.21f, 0.f), vec3(0.04f, 0.09f, 0.07f));
                return g.Build();
            });
        case BoneId::UpperArmL:
        case BoneId::UpperArmR:
            return ModelKit::Cached("CharUpperArm", [] {
                ModelGeo g("CharUpperArm");
                // Limb meshes hang down from their joint along -y. This one ends at -0.30, exactly
                // where the elbow joint sits.
                g.Box(Shirt, vec3(0.f, -0.14f, 0.f), vec3(0.15f, 0.32f, 0.15f));
                return g.Build();
            });
        case BoneId::LowerArmL:
        case BoneId::LowerArmR:
            return ModelKit::Cached("CharLowerArm", [] {
                ModelGeo g("CharLowerArm");
                g.Box(Skin, vec3(0.f, -0.13f, 0.f), vec3(0.13f, 0.27f, 0.13f));
                // The centre at -0.31 is also where BuildCharacterModel puts the hand anchors;
                // move them together.
                g.Box(Dark, vec3(0.f, -0.31f, 0.f), vec3(0.15f, 0.12f, 0.15f));  // gloves
                return g.Build();
            });
        case BoneId::UpperLegL:
        case BoneId::UpperLegR:
            return ModelKit::Cached("CharUpperLeg", [] {
                ModelGeo g("CharUpperLeg");
                g.Box(Trousers, vec3(0.f, -0.21f, 0.f), vec3(0.19f, 0.44f, 0.21f));
                return g.Build();
            });
        case BoneId::LowerLegL:
        case BoneId::LowerLegR:
            return ModelKit::Cached("CharLowerLeg", [] {
                ModelGeo g("CharLowerLeg");
                g.Box(Trousers, vec3(0.f, -0.16f, 0.f), vec3(0.17f, 0.3f, 0.19f));
                // Shifted forward by 0.04 so the toe sticks out further than the heel. Its bottom,
                // -0.38 - 0.07 = -0.45, is the sole height HipStand relies on.
                g.Box(Dark, vec3(0.f, -0.38f, 0.04f), vec3(0.2f, 0.14f, 0.3f));  // boots
                return g.Build();
            });
        case BoneId::Count:
            break;
    }
    return nullptr;
}

// Ragdoll body per bone: shape, centre and size in the bone's space, and mass.
RagdollBone BodyFor(BoneId id) {
    // Boxes use full extents close to the bone's mesh. For capsules, x is about half the limb's
    // width (0.15 / 2 = 0.075 for the upper arm), y is its length and z stays 0. The masses add up
    // to 70: 39 for torso and head, 9 for both arms, 22 for both legs.
    RagdollBone b;
    b.Id = id;
    switch (id) {
        case BoneId::Pelvis:
            b.Center = {0.f, 0.03f, 0.f}, b.Size = {0.42f, 0.22f, 0.26f}, b.Mass = 12.f;
            break;
        case BoneId::Spine:
            b.Center = {0.f, 0.11f, 0.f}, b.Size = {0.44f, 0.22f, 0.26f}, b.Mass = 8.f;
            break;
        case BoneId::Chest:
            b.Center = {0.f, 0.17f, 0.f}, b.Size = {0.56f, 0.34f, 0.3f}, b.Mass = 14.f;
            break;
        case BoneId::Head:
            b.Center = {0.f, 0.22f, 0.f}, b.Size = {0.38f, 0.4f, 0.38f}, b.Mass = 5.f;
            break;
        case BoneId::UpperArmL:
        case BoneId::UpperArmR:
            b.Shape = RagdollBone::ShapeKind::Capsule, b.Center = {0.f, -0.15f, 0.f},
            b.Size = {0.075f, 0.32f, 0.f}, b.Mass = 2.5f;
            break;
        case BoneId::LowerArmL:
        case BoneId::LowerArmR:
            // Long enough to take in the glove as well as the forearm: the mesh runs down to
            // -0.37.
            b.Shape = RagdollBone::ShapeKind::Capsule, b.Center = {0.f, -0.18f, 0.f},
            b.Size = {0.07f, 0.36f, 0.f}, b.Mass = 2.f;
            break;
        case BoneId::UpperLegL:
        case BoneId::UpperLegR:
            b.Shape = RagdollBone::ShapeKind::Capsule, b.Center = {0.f, -0.21f, 0.f},
            b.Size = {0.1f, 0.44f, 0.f}, b.Mass = 7.f;
            break;
        case BoneId::LowerLegL:
        case BoneId::LowerLegR:
            // The small z offset moves the capsule towards the boot, which reaches further forward
            // than the shin.
            b.Shape = RagdollBone::ShapeKind::Capsule, b.Center = {0.f, -0.22f, 0.02f},
            b.Size = {0.09f, 0.44f, 0.f}, b.Mass = 4.f;
            break;
        case BoneId::Count:
            break;
    }
    return b;
}

// Makes one headgear object under the head and leaves it hidden until ApplyOutfit selects it. The
// name is also the mesh cache key, so two different shapes must not share one.
GameObject* Piece(CharacterModel& m, GameObject* head, const std::string& name, const ModelGeo& geo,
                  const std::vector<std::shared_ptr<Material>>& mats) {
    GameObject* g =
        ModelKit::MeshObject(head, name, ModelKit::Cached(name, [&] { return geo.Build(); }), mats);
    g->SetActive(false);
    (void)m;
    return g;
}

// The push order is a contract: ShowOnly shows the first entry of a list for style value 1, the
// second for 2 and so on. New pieces must be added in the order of their style enum. Coordinates
// are in the head bone's space, where the head box spans y 0.02 to 0.42.
void BuildPieces(CharacterModel& m, const std::vector<std::shared_ptr<Material>>& mats) {
    GameObject* head = m.Bone(BoneId::Head);
    {
        ModelGeo g("Helmet_Bike");
        g.Ball(Gear, vec3(0.f, 0.27f, -0.01f), vec3(0.5f, 0.5f, 0.5f));
        g.Box(Gear, vec3(0.f, 0.09f, -0.02f), vec3(0.46f, 0.2f, 0.42f));
        g.Box(Dark, vec3(0.f, 0.24f, 0.215f), vec3(0.36f, 0.14f, 0.04f));
        g.Box(Shirt, vec3(0.f, 0.45f, 0.f), vec3(0.08f, 0.06f, 0.42f));
        m.Helmets.push_back(Piece(m, head, "Helmet_Bike", g, mats));
    }
    {
        ModelGeo g("Helmet_Army");
        g.Ball(Gear, vec3(0.f, 0.37f, 0.f), vec3(0.46f, 0.3f, 0.48f));
        g.Cylinder(Gear, vec3(0.f, 0.3f, 0.f), 0.27f, 0.04f, vec3(0.f), 12);
        // Only 0.02 wider than the head, so it shows as a thin strap running round it, 0.01 proud
        // on each side.
        g.Box(Dark, vec3(0.f, 0.14f, 0.f), vec3(0.4f, 0.03f, 0.4f));
        m.Helmets.push_back(Piece(m, head, "Helmet_Army", g, mats));
    }
    {
        ModelGeo g("Helmet_Spiked");
        g.Box(Gear, vec3(0.f, 0.36f, -0.01f), vec3(0.44f, 0.2f, 0.44f));
        g.Box(Gear, vec3(0.f, 0.2f, -0.2f), vec3(0.44f, 0.2f, 0.06f));
        // Placed at y 0.46, the top face of the shell box (0.36 + 0.1).
        for (float x : {-0.12f, 0.f, 0.12f}) g.Spike(Dark, vec3(x, 0.46f, 0.f), 0.04f, 0.18f);
        m.Helmets.push_back(Piece(m, head, "Helmet_Spiked", g, mats));
    }
    {
        ModelGeo g("Hair_Short");
        g.Box(HairSub, vec3(0.f, 0.41f, -0.01f), vec3(0.4f, 0.06f, 0.4f));
        g.Box(HairSub, vec3(0.f, 0.3f, -0.19f), vec3(0.4f, 0.22f, 0.04f));
        // The lower edge, 0.33 - 0.07 = 0.26, just clears the ears, which end at 0.255.
        for (float x : {-0.2f, 0.2f}) g.Box(HairSub, vec3(x, 0.33f, -0.05f), vec3(0.03f, 0.14f, 0.3f));
        m.Hairs.push_back(Piece(m, head, "Hair_Short", g, mats));
    }
    {
        ModelGeo g("Hair_Mohawk");
        // Reaches y 0.6, well above the cap's top at 0.48, so it would stick out of a hat if
        // ApplyOutfit did not hide it.
        g.Box(HairSub, vec3(0.f, 0.5f, -0.03f), vec3(0.08f, 0.2f, 0.36f));
        g.Box(HairSub, vec3(0.f, 0.43f, 0.12f), vec3(0.08f, 0.1f, 0.12f), vec3(-30.f, 0.f, 0.f));
        m.Hairs.push_back(Piece(m, head, "Hair_Mohawk", g, mats));
    }
    {
        ModelGeo g("Hair_Long");
        g.Box(HairSub, vec3(0.f, 0.42f, -0.01f), vec3(0.42f, 0.08f, 0.42f));
        // Hangs to y -0.11, below the head joint, so it stays visible behind the neck under a hat.
        g.Box(HairSub, vec3(0.f, 0.14f, -0.2f), vec3(0.42f, 0.5f, 0.06f));
        for (float x : {-0.205f, 0.205f}) g.Box(HairSub, vec3(x, 0.22f, -0.06f), vec3(0.04f, 0.36f, 0.28f));
        m.Hairs.push_back(Piece(m, head, "Hair_Long", g, mats));
    }
    {
        ModelGeo g("Mask_Bandana");
        g.Box(Gear, vec3(0.f, 0.13f, 0.01f), vec3(0.4f, 0.16f, 0.4f));
        g.Box(Gear, vec3(0.f, 0.06f, 0.2f), vec3(0.24f, 0.12f, 0.04f), vec3(20.f, 0.f, 0.f));
        g.Box(Gear, vec3(0.f, 0.14f, -0.22f), vec3(0.08f, 0.08f, 0.05f));
        m.Masks.push_back(Piece(m, head, "Mask_Bandana", g, mats));
    }
    {
        ModelGeo g("Mask_Gas");
        // Covers the eyes and mouth of the head mesh; the two round lenses sit at the same x as
        // the eyes it hides.
        g.Box(Dark, vec3(0.f, 0.2f, 0.195f), vec3(0.34f, 0.3f, 0.04f));
        for (float x : {-0.085f, 0.085f})
            g.Cylinder(Gear, vec3(x, 0.26f, 0.22f), 0.06f, 0.03f, vec3(90.f, 0.f, 0.f), 8);
        // Cylinders stand along y by default, so a turn of 90 degrees about x points this one out
        // of the face.
        g.Cylinder(Gear, vec3(0.f, 0.1f, 0.27f), 0.07f, 0.14f, vec3(90.f, 0.f, 0.f), 8);
        for (float x : {-0.15f, 0.15f})
            g.Cylinder(Dark, vec3(x, 0.08f, 0.24f), 0.05f, 0.1f, vec3(90.f, 0.f, x < 0.f ? -30.f : 30.f), 8);
        m.Masks.push_back(Piece(m, head, "Mask_Gas", g, mats));
    }
    {
        ModelGeo g("Hat_Cap");
        g.Box(Gear, vec3(0.f, 0.43f, -0.01f), vec3(0.41f, 0.1f, 0.41f));
        // Starts at z 0.28 - 0.09 = 0.19, flush with the face, and juts forward from there.
        g.Box(Gear, vec3(0.f, 0.39f, 0.28f), vec3(0.34f, 0.03f, 0.18f));
        m.Hats.push_back(Piece(m, head, "Hat_Cap", g, mats));
    }
    {
        ModelGeo g("Hat_Cowboy");
        g.Cylinder(Gear, vec3(0.f, 0.42f, 0.f), 0.38f, 0.03f, vec3(0.f), 12);
        g.Box(Gear, vec3(0.f, 0.52f, 0.f), vec3(0.3f, 0.2f, 0.34f));
        // Larger than the crown by 0.01 in x and z, so the band is visible all round it.
        g.Box(Dark, vec3(0.f, 0.45f, 0.f), vec3(0.31f, 0.04f, 0.35f));
        m.Hats.push_back(Piece(m, head, "Hat_Cowboy", g, mats));
    }
    {
        ModelGeo g("Hat_Beanie");
        g.Box(Gear, vec3(0.f, 0.44f, -0.01f), vec3(0.42f, 0.16f, 0.42f));
        g.Ball(Gear, vec3(0.f, 0.55f, -0.01f), vec3(0.12f, 0.12f, 0.12f));
        m.Hats.push_back(Piece(m, head, "Hat_Beanie", g, mats));
    }
}

// Styles count from 1 and the list from 0: with three entries, index 2 shows list[1] and hides the
// others. Index 0, or one past the end, hides the whole list.
void ShowOnly(std::vector<GameObject*>& list, int styleIndex) {
    for (size_t i = 0; i < list.size(); ++i) list[i]->SetActive(static_cast<int>(i) + 1 == styleIndex);
}

}  // namespace

// Gives the bone objects their names. Unlike the mesh cache keys, these tell left from right.
const char* BoneName(BoneId id) {
    switch (id) {
        case BoneId::Pelvis:
            return "Pelvis";
        case BoneId::Spine:
            return "Spine";
        case BoneId::Chest:
            return "Chest";
        case BoneId::Head:
            return "Head";
        case BoneId::UpperArmL:
            return "UpperArm_L";
        case BoneId::LowerArmL:
            return "LowerArm_L";
        case BoneId::UpperArmR:
            return "UpperArm_R";
        case BoneId::LowerArmR:
            return "LowerArm_R";
        case BoneId::UpperLegL:
            return "UpperLeg_L";
        case BoneId::LowerLegL:
            return "LowerLeg_L";
        case BoneId::UpperLegR:
            return "UpperLeg_R";
        case BoneId::LowerLegR:
            return "LowerLeg_R";
        case BoneId::Count:
            break;
    }
    return "Bone";
}

// Adds the pelvis directly under parent, which becomes Root; no extra object is made in between.
// The order matters: materials before meshes, bones before anchors and pieces, and all of them
// before the outfit and pose are applied.
CharacterModel BuildCharacterModel(GameObject* parent, const OutfitLook& outfit) {
    CharacterModel m;
    m.Root = parent;
    m.ShirtMaterial = Material::Toon("CharShirt", outfit.Shirt);
    m.TrousersMaterial = Material::Toon("CharTrousers", outfit.Trousers);
    m.SkinMaterial = Material::Toon("CharSkin", outfit.Skin);
    m.HairMaterial = Material::Toon("CharHair", outfit.HairColor);
    m.GearMaterial = Material::Toon("CharGear", outfit.Gear);
    // The order must match the Sub enum, as the meshes refer to materials by that index. The dark
    // slot is a shared material, so ApplyOutfit leaves it alone; recolouring it would affect other
    // characters too.
    std::vector<std::shared_ptr<Material>> mats = {
        m.ShirtMaterial, m.TrousersMaterial,
        m.SkinMaterial,  ModelKit::Shared("CharDark", ModelKit::Hex(0x2a2624)),
        m.HairMaterial,  m.GearMaterial};
    for (const BoneSpec& s : Specs) {
        GameObject* p = s.Parent == None ? parent : m.Bone(s.Parent);
        GameObject* bone = ModelKit::MeshObject(p, BoneName(s.Id), BoneMesh(s.Id), mats, s.Joint);
        // Stored at once, because the next rows find their parent through m.Bone.
        m.Bones[static_cast<size_t>(s.Id)] = bone;
        // For example, the head's parent is the chest, third in the list after pelvis and spine,
        // so its Parent becomes 2. The pelvis has no parent and keeps the default from
        // RagdollBone.
        RagdollBone body = BodyFor(s.Id);
        body.Bone = &bone->GetTransform();
        // Parent index: the ragdoll list follows the order of Specs, parents first.
        if (s.Parent != None)
            for (size_t i = 0; i < m.Ragdoll.size(); ++i)
                if (m.Ragdoll[i].Id == s.Parent) body.Parent = static_cast<int>(i);
        m.Ragdoll.push_back(body);
    }
    m.Head = &m.Bone(BoneId::Head)->GetTransform();
    // The anchor hangs on the lower arm, at the centre of the glove, so whatever is attached to it
    // follows the elbow and shoulder.
    m.HandL = &ModelKit::Anchor(m.Bone(BoneId::LowerArmL), "Hand_L", vec3(0.f, -0.31f, 0.f))->GetTransform();
    m.HandR = &ModelKit::Anchor(m.Bone(BoneId::LowerArmR), "Hand_R", vec3(0.f, -0.31f, 0.f))->GetTransform();
    BuildPieces(m, mats);
    // Needs the piece lists filled, since it is what makes the chosen ones visible.
    ApplyOutfit(m, outfit);
    SetPose(m, CharacterPose::Stand);
    return m;
}

// Picks the pose from the character's role: drivers sit with their hands forward, while gunners
// and passengers who shoot get an aiming pose, standing or seated. Kinds not listed simply stand.
CharacterPose PoseForKind(AnimationType kind) {
    switch (kind) {
        case AnimationType::Player:
        case AnimationType::CarDriver:
            return CharacterPose::Sit;
        case AnimationType::BikeDriver:
            return CharacterPose::Ride;
        case AnimationType::Gunner:
        case AnimationType::BigBoss:
            return CharacterPose::StandAim;
        case AnimationType::CarSitter:
        case AnimationType::GunnerSitter:
            return CharacterPose::SitAim;
        case AnimationType::RoofJumper:
            return CharacterPose::Crouch;
        default:
            return CharacterPose::Stand;
    }
}

// Changes the materials in place, so each mesh of the model using a slot follows without being
// touched. Highlight and shadow are derived again with each colour; otherwise the toon shading
// would keep the tones of the previous outfit.
void ApplyOutfit(CharacterModel& m, const OutfitLook& o) {
    m.ShirtMaterial->SetColor(Material::ColorName, o.Shirt);
    m.ShirtMaterial->SetColor(Material::HighlightName, Material::DeriveHighlight(o.Shirt));
    m.ShirtMaterial->SetColor(Material::ShadowName, Material::DeriveShadow(o.Shirt));
    // Raw pointers are enough here, as the model holds the materials for the whole loop.
    for (auto [mat, c] :
         {std::pair{m.TrousersMaterial.get(), o.Trousers}, std::pair{m.SkinMaterial.get(), o.Skin},
          std::pair{m.HairMaterial.get(), o.HairColor}, std::pair{m.GearMaterial.get(), o.Gear}}) {
        mat->SetColor(Material::ColorName, c);
        mat->SetColor(Material::HighlightName, Material::DeriveHighlight(c));
        mat->SetColor(Material::ShadowName, Material::DeriveShadow(c));
    }
    // Must be set before the hair and hat choices below, which both read it.
    m.HelmetOn = o.Helmet != HelmetStyle::None;
    ShowOnly(m.Helmets, static_cast<int>(o.Helmet));
    // A helmet takes the place of hair and hat, so both get index 0, while a mask may be worn with
    // it. Without a helmet, a cap with short hair first shows both here, and then the last check
    // hides the hair again.
    ShowOnly(m.Hairs, m.HelmetOn ? 0 : static_cast<int>(o.Hair));
    ShowOnly(m.Masks, static_cast<int>(o.Mask));
    ShowOnly(m.Hats, m.HelmetOn ? 0 : static_cast<int>(o.Hat));
    // Long hair under a hat still shows at the back; short hair would poke through the crown.
    if (!m.HelmetOn && o.Hat != HatStyle::None && o.Hair != HairStyle::Long) ShowOnly(m.Hairs, 0);
}

// Snaps the skeleton to a pose without blending. Each case lists only the bones that turn; the
// rest go back to no rotation, so nothing is left over from the previous pose.
void SetPose(CharacterModel& m, CharacterPose pose) {
    struct Rot {
        BoneId Id;
        vec3 Euler;
    };
    std::vector<Rot> rots;
    // Poses that don't set a height, such as Stand and Leap, keep the standing one.
    float hip = HipStand;
    switch (pose) {
        case CharacterPose::Sit:
            hip = HipSit;
            // A negative x angle swings a hanging limb forward. Child angles add to the parent's:
            // the thigh at -90 is level, and the shin at -90 + 85 = -5 hangs almost straight down.
            rots = {{BoneId::UpperLegL, {-90.f, 0.f, 4.f}}, {BoneId::UpperLegR, {-90.f, 0.f, -4.f}},
                    {BoneId::LowerLegL, {85.f, 0.f, 0.f}},  {BoneId::LowerLegR, {85.f, 0.f, 0.f}},
                    {BoneId::UpperArmL, {-55.f, 0.f, 8.f}}, {BoneId::UpperArmR, {-55.f, 0.f, -8.f}},
                    {BoneId::LowerArmL, {-35.f, 0.f, 0.f}}, {BoneId::LowerArmR, {-35.f, 0.f, 0.f}},
                    {BoneId::Spine, {-6.f, 0.f, 0.f}}};
            break;
        case CharacterPose::SitAim:
            hip = HipSit;
            rots = {{BoneId::UpperLegL, {-90.f, 0.f, 4.f}},   {BoneId::UpperLegR, {-90.f, 0.f, -4.f}},
                    {BoneId::LowerLegL, {85.f, 0.f, 0.f}},    {BoneId::LowerLegR, {85.f, 0.f, 0.f}},
                    {BoneId::UpperArmR, {-85.f, 0.f, 0.f}},   {BoneId::LowerArmR, {-5.f, 0.f, 0.f}},
                    {BoneId::UpperArmL, {-75.f, 0.f, -25.f}}, {BoneId::LowerArmL, {-30.f, 0.f, 0.f}},
                    {BoneId::Head, {5.f, 0.f, 0.f}}};
            break;
        case CharacterPose::Stand:
            rots = {{BoneId::UpperArmL, {0.f, 0.f, -8.f}},
                    {BoneId::UpperArmR, {0.f, 0.f, 8.f}},
                    {BoneId::LowerArmL, {-10.f, 0.f, 0.f}},
                    {BoneId::LowerArmR, {-10.f, 0.f, 0.f}}};
            break;
        case CharacterPose::StandAim:
            rots = {{BoneId::UpperLegL, {-10.f, 0.f, 6.f}}, {BoneId::UpperLegR, {15.f, 0.f, -6.f}},
                    {BoneId::LowerLegL, {12.f, 0.f, 0.f}},  {BoneId::UpperArmR, {-85.f, 0.f, 0.f}},
                    {BoneId::LowerArmR, {-5.f, 0.f, 0.f}},  {BoneId::UpperArmL, {-75.f, 0.f, -25.f}},
                    {BoneId::LowerArmL, {-30.f, 0.f, 0.f}}, {BoneId::Spine, {8.f, 0.f, 0.f}}};
            break;
        case CharacterPose::Crouch:
            // Lowered to suit the bent legs: the hip offset of 0.04, the thigh's 0.42 * cos 75 =
            // 0.11 and the shin's 0.45 * cos 35 = 0.37 take up about 0.52 of it.
            hip = 0.58f;
            rots = {{BoneId::UpperLegL, {-75.f, 0.f, 8.f}},   {BoneId::UpperLegR, {-75.f, 0.f, -8.f}},
                    {BoneId::LowerLegL, {110.f, 0.f, 0.f}},   {BoneId::LowerLegR, {110.f, 0.f, 0.f}},
                    {BoneId::Spine, {25.f, 0.f, 0.f}},        {BoneId::Head, {-20.f, 0.f, 0.f}},
                    {BoneId::UpperArmL, {-40.f, 0.f, -20.f}}, {BoneId::UpperArmR, {-40.f, 0.f, 20.f}},
                    {BoneId::LowerArmL, {-60.f, 0.f, 0.f}},   {BoneId::LowerArmR, {-60.f, 0.f, 0.f}}};
            break;
        case CharacterPose::Ride:
            hip = HipSit;
            rots = {{BoneId::UpperLegL, {-60.f, 0.f, 22.f}}, {BoneId::UpperLegR, {-60.f, 0.f, -22.f}},
                    {BoneId::LowerLegL, {80.f, 0.f, 0.f}},   {BoneId::LowerLegR, {80.f, 0.f, 0.f}},
                    {BoneId::Spine, {18.f, 0.f, 0.f}},       {BoneId::Head, {-15.f, 0.f, 0.f}},
                    {BoneId::UpperArmL, {-70.f, 0.f, 12.f}}, {BoneId::UpperArmR, {-70.f, 0.f, -12.f}},
                    {BoneId::LowerArmL, {-20.f, 0.f, 0.f}},  {BoneId::LowerArmR, {-20.f, 0.f, 0.f}}};
            break;
        case CharacterPose::Leap:
            // At -150 the arms are raised forward and almost overhead, with one leg ahead and the
            // other behind.
            rots = {{BoneId::UpperArmL, {-150.f, 0.f, -20.f}}, {BoneId::UpperArmR, {-150.f, 0.f, 20.f}},
                    {BoneId::UpperLegL, {-45.f, 0.f, 0.f}},    {BoneId::LowerLegL, {70.f, 0.f, 0.f}},
                    {BoneId::UpperLegR, {25.f, 0.f, 0.f}},     {BoneId::LowerLegR, {40.f, 0.f, 0.f}},
                    {BoneId::Spine, {-10.f, 0.f, 0.f}}};
            break;
        case CharacterPose::Ragdoll:
            // Only a fixed, limp-looking spread of the limbs; no physics is started here.
            rots = {{BoneId::UpperArmL, {0.f, 0.f, -55.f}}, {BoneId::UpperArmR, {0.f, 0.f, 55.f}},
                    {BoneId::LowerArmL, {-20.f, 0.f, 0.f}}, {BoneId::LowerArmR, {-20.f, 0.f, 0.f}},
                    {BoneId::UpperLegL, {0.f, 0.f, -10.f}}, {BoneId::UpperLegR, {0.f, 0.f, 10.f}},
                    {BoneId::LowerLegL, {10.f, 0.f, 0.f}},  {BoneId::LowerLegR, {10.f, 0.f, 0.f}}};
            break;
    }
    // Resets the bones before the pose's angles are applied; the other way round it would wipe
    // them. Joint positions are restored too, in case something moved the bones since the last
    // pose.
    for (const BoneSpec& s : Specs) {
        Transform& t = m.Bone(s.Id)->GetTransform();
        t.SetLocalPosition(s.Id == BoneId::Pelvis ? vec3(0.f, hip, 0.f) : s.Joint);
        // glm's quaternion constructor takes w first, so this is the identity rotation.
        t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    }
    for (const Rot& r : rots) m.Bone(r.Id)->GetTransform().SetLocalEulerAngles(r.Euler);
}

}  // namespace lf
