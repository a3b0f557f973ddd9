/*
 * Checks the models built for cars, guns and characters: that the pointers each builder returns
 * are set, belong to the right branch of the object tree and agree with each other. Car tests
 * cover seats, parts, wheels, mounts and the player's gun rig; character tests cover bone order,
 * outfits and poses. Several tests run a table in a loop, with SCOPED_TRACE naming the failing
 * entry. The outfit and pose tests change one model in place through ApplyOutfit and SetPose, so
 * their order of calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "SceneFixture.h"
#include "content/models/CarModels.h"
#include "content/models/CharacterModels.h"
#include "content/models/GunModels.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace lf {
namespace {

// Walks the tree depth first and adds the names below g, but not g's own. A multiset keeps
// repeats, which the caller needs to find a name used twice.
void CollectNames(const GameObject* g, std::multiset<std::string>& out) {
    for (size_t i = 0; i < g->ChildCount(); ++i) {
        out.insert(g->Child(i)->Name());
        CollectNames(g->Child(i), out);
    }
}

class CarModelsTest : public SceneFixture {};

// Every vehicle the player or a line-up brings that has a model of its own.
const CarType kModelledCars[] = {CarType::Player,       CarType::CarOne,      CarType::CarTwo,
                                 CarType::CarThree,     CarType::CarFour,     CarType::PoliceCarOne,
                                 CarType::CollectorOne, CarType::BoostersCar, CarType::BikeOne};

TEST_F(CarModelsTest, EveryCarHasItsAnchors) {
    const std::vector<CarType>& listed = AllCarModelKinds();
    for (CarType kind : kModelledCars) {
        SCOPED_TRACE(std::string(CarModelName(kind)));
        // The table and the model list are separate, so a car dropped from the list is noticed
        // here, not silently left out of tests that loop over the list.
        EXPECT_NE(std::find(listed.begin(), listed.end(), kind), listed.end()) << "not in the model list";
        GameObject* root = scene->CreateObject("Car");
        CarModel m = BuildCarModel(kind, root, DefaultCarPaint(kind));
        EXPECT_EQ(m.Kind, kind);
        ASSERT_NE(m.Body, nullptr);
        ASSERT_NE(m.PartsRoot, nullptr);
        EXPECT_GE(m.CountParts(DropType::LeftPart), 2);
        EXPECT_GE(m.CountParts(DropType::RightPart), 2);
        EXPECT_GE(m.CountParts(DropType::CentrePart), 1);
        // The bike differs in two ways here: its driver has another animation type and it has 2
        // wheels, not 4. The part counts above hold for it too.
        const bool bike = kind == CarType::BikeOne;
        ASSERT_NE(m.FindSlot(bike ? AnimationType::BikeDriver : AnimationType::CarDriver), nullptr);
        EXPECT_EQ(m.Wheels.size(), bike ? 2u : 4u);
        EXPECT_NE(m.SmokePoint, nullptr);
        EXPECT_NE(m.SparksPoint, nullptr);
        EXPECT_FALSE(m.PaintRenderers.empty());
        for (const CarPartModel& p : m.Parts) {
            ASSERT_NE(p.Object, nullptr);
            EXPECT_TRUE(p.Object->GetTransform().IsChildOf(&root->GetTransform()));
        }
        std::multiset<std::string> names;
        CollectNames(root, names);
        // With unique names a lookup by name, such as FindPart, can match one object only.
        for (const std::string& n : names) EXPECT_EQ(names.count(n), 1u) << n;
        GameObject::DestroyImmediate(root);
    }
}

TEST_F(CarModelsTest, PlayerCarCarriesTheGunRig) {
    GameObject* root = scene->CreateObject("Player");
    CarModel m = BuildPlayerCarModel(root, DefaultCarPaint(CarType::Player));
    ASSERT_NE(m.GunRoot, nullptr);
    ASSERT_NE(m.AimRoot, nullptr);
    ASSERT_NE(m.BulletStart, nullptr);
    // The rig is a chain, GunRoot above AimRoot above BulletStart, so turning the aim pivot
    // carries the bullet start with it.
    EXPECT_TRUE(m.AimRoot->IsChildOf(m.GunRoot));
    EXPECT_TRUE(m.BulletStart->IsChildOf(m.AimRoot));
    EXPECT_EQ(m.Decor.size(), 4u);
    ASSERT_NE(m.PushSparks, nullptr);
    EXPECT_FALSE(m.PushSparks->ActiveSelf());
    ASSERT_FALSE(m.PaintRenderers.empty());
    for (MeshRenderer* r : m.PaintRenderers) EXPECT_EQ(r->GetMaterial()->Name(), PlayerPaintMaterialName);
}

TEST_F(CarModelsTest, EnemySlotsAndMountsAreWired) {
    struct Case {
        CarType Kind;
        AnimationType Shooter;
        bool HasSocket;
    };
    const Case cases[] = {{CarType::CarOne, AnimationType::Gunner, true},
                          {CarType::CarTwo, AnimationType::CarSitter, false},
                          {CarType::CarThree, AnimationType::RoofJumper, false},
                          {CarType::CarFour, AnimationType::GunnerSitter, true},
                          {CarType::PoliceCarOne, AnimationType::CarSitter, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(CarModelName(c.Kind)));
        GameObject* root = scene->CreateObject("Car");
        CarModel m = BuildCarModel(c.Kind, root, DefaultCarPaint(c.Kind));
        const CharSlotModel* slot = m.FindSlot(c.Shooter);
        ASSERT_NE(slot, nullptr);
        // Checked both ways: a CarOne gunner must have a socket, and a CarTwo sitter must have
        // none.
        EXPECT_EQ(slot->Socket != nullptr, c.HasSocket);
        if (c.HasSocket) {
            EXPECT_EQ(slot->Socket, m.GunMount);
            ASSERT_NE(m.BulletStart, nullptr);
            EXPECT_TRUE(m.BulletStart->IsChildOf(m.GunMount));
        }
        for (const CharSlotModel& s : m.CharSlots)
            if (s.WaitForPart) {
                EXPECT_NE(m.FindPart(s.WaitForPart->Name()), nullptr);
            }
        EXPECT_FALSE(m.SupplyMounts.empty());
        for (const SupplyMountModel& sm : m.SupplyMounts) {
            ASSERT_NE(sm.Object, nullptr);
            // Money boxes start with the default box shown and the bodies and cash hidden; other
            // supplies must have a blow effect instead, hidden as well.
            if (sm.Kind == SupDropType::MoneyBox) {
                ASSERT_NE(sm.DefaultBox, nullptr);
                EXPECT_TRUE(sm.DefaultBox->ActiveSelf());
                EXPECT_FALSE(sm.Bodies->ActiveSelf());
                EXPECT_FALSE(sm.Cash->ActiveSelf());
            } else {
                ASSERT_NE(sm.BlowFx, nullptr);
                EXPECT_FALSE(sm.BlowFx->ActiveSelf());
            }
        }
        GameObject::DestroyImmediate(root);
    }
}

TEST_F(CarModelsTest, CollectorCarriesCashAndRaidersCarryThorns) {
    GameObject* van = scene->CreateObject("Van");
    CarModel m = BuildCollectorOneModel(van, DefaultCarPaint(CarType::CollectorOne));
    int boxes = 0;
    for (auto& s : m.SupplyMounts) boxes += s.Kind == SupDropType::MoneyBox ? 1 : 0;
    EXPECT_GE(boxes, 2);
    for (CarType k : {CarType::CarOne, CarType::CarTwo, CarType::CarThree, CarType::CarFour}) {
        GameObject* root = scene->CreateObject("Car");
        EXPECT_FALSE(BuildCarModel(k, root, DefaultCarPaint(k)).Thorns.empty()) << CarModelName(k);
    }
}

TEST_F(CarModelsTest, EveryMeshIsNonEmpty) {
    GameObject* root = scene->CreateObject("All");
    // Each car gets a child of its own, while the guns are built straight under the shared root;
    // only meshes are checked here, so overlap does not matter.
    for (CarType k : AllCarModelKinds()) BuildCarModel(k, root->CreateChild("Car"), DefaultCarPaint(k));
    for (GunType k : AllGunModelKinds()) BuildGunModel(k, root);
    BuildCharacterModel(root->CreateChild("Char"));
    std::vector<MeshFilter*> filters;
    root->GetComponentsInChildren(filters, true);
    // Without this floor an empty search would pass, since the loop would check nothing.
    ASSERT_GT(filters.size(), 100u);
    for (MeshFilter* f : filters) {
        ASSERT_NE(f->GetMesh(), nullptr) << f->GetGameObject()->Name();
        EXPECT_GT(f->GetMesh()->TriangleCount(), 0u) << f->GetGameObject()->Name();
        auto* r = f->GetGameObject()->GetComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr);
        // Each submesh needs a material of its own; extra materials are allowed, so 3 materials
        // for 2 submeshes pass.
        EXPECT_GE(r->Materials().size(), f->GetMesh()->SubMeshes().size()) << f->GetGameObject()->Name();
    }
}

TEST_F(CarModelsTest, GunsHaveTheirMuzzles) {
    struct Case {
        GunType kind;
        const char* name;
        int muzzles;
    };
    const Case cases[] = {
        {GunType::MachineGun, "MachineGun", 1},
        {GunType::BoomR, "BoomR", 1},
        {GunType::FlameThrower, "FlameThrower", 1},
        {GunType::Minigun, "Minigun", 1},
        {GunType::HawkX2, "HawkX2", 2},
        {GunType::RX4, "RX4", 4},
        {GunType::ModelG, "ModelG", 1},
        {GunType::MrRed, "MrRed", 1},
        {GunType::Plasmagun, "Plasmagun", 1},
        {GunType::LightningGun, "LightningGun", 1},
        {GunType::Pulse, "Pulse", 1},
        {GunType::ZBeam, "ZBeam", 1},
    };
    const std::vector<GunType>& listed = AllGunModelKinds();
    for (const Case& c : cases) {
        const GunType k = c.kind;
        SCOPED_TRACE(c.name);
        EXPECT_NE(std::find(listed.begin(), listed.end(), k), listed.end()) << "not in the model list";
        GameObject* socket = scene->CreateObject("Socket");
        GunModel g = BuildGunModel(k, socket);
        ASSERT_NE(g.Root, nullptr);
        EXPECT_EQ(g.Root->Name(), c.name);
        ASSERT_EQ(static_cast<int>(g.Muzzles.size()), c.muzzles);
        for (Transform* mz : g.Muzzles) {
            EXPECT_TRUE(mz->IsChildOf(&g.Root->GetTransform()));
            // Muzzles sit ahead of the pivot: the gun fires along +z.
            EXPECT_GT(mz->LocalPosition().z, 0.4f);
        }
        // An equality of two conditions, so it fails both when the minigun lacks a spinner and
        // when another gun has one.
        EXPECT_EQ(g.Spinner != nullptr, k == GunType::Minigun);
    }
}

class CharacterModelsTest : public SceneFixture {};

TEST_F(CharacterModelsTest, RagdollBonesFormATree) {
    GameObject* root = scene->CreateObject("Char");
    CharacterModel m = BuildCharacterModel(root);
    ASSERT_EQ(m.Ragdoll.size(), static_cast<size_t>(BoneId::Count));
    int roots = 0;
    for (size_t i = 0; i < m.Ragdoll.size(); ++i) {
        const RagdollBone& b = m.Ragdoll[i];
        SCOPED_TRACE(BoneName(b.Id));
        ASSERT_NE(b.Bone, nullptr);
        EXPECT_GT(b.Mass, 0.f);
        EXPECT_GT(b.Size.x, 0.f);
        EXPECT_GT(b.Size.y, 0.f);
        // A negative parent index marks the root. It is counted and left before the cast to
        // size_t, which would turn it into a huge index.
        if (b.Parent < 0) {
            ++roots;
            continue;
        }
        // Bone 3 may name 0, 1 or 2 as its parent, which also rules out cycles.
        ASSERT_LT(static_cast<size_t>(b.Parent), i);  // parents first, so bodies can be made in order
        EXPECT_TRUE(b.Bone->IsChildOf(m.Ragdoll[static_cast<size_t>(b.Parent)].Bone));
    }
    EXPECT_EQ(roots, 1);
    // Head is the head bone itself, while the hand is a separate object somewhere below the lower
    // right arm.
    EXPECT_EQ(m.Head, &m.Bone(BoneId::Head)->GetTransform());
    EXPECT_TRUE(m.HandR->IsChildOf(&m.Bone(BoneId::LowerArmR)->GetTransform()));
}

TEST_F(CharacterModelsTest, OutfitShowsOnePieceOfEachKind) {
    GameObject* root = scene->CreateObject("Char");
    CharacterModel m = BuildCharacterModel(root);
    auto shown = [](const std::vector<GameObject*>& list) {
        int n = 0;
        for (GameObject* g : list) n += g->ActiveSelf() ? 1 : 0;
        return n;
    };
    OutfitLook o;
    // The look asks for a helmet, hair and a hat at once, to see that the helmet wins: hair and
    // hat must both end up hidden, while the mask and shirt colour still apply.
    o.Helmet = HelmetStyle::Army;
    o.Hair = HairStyle::Mohawk;
    o.Hat = HatStyle::Cowboy;
    o.Mask = MaskStyle::GasMask;
    o.Shirt = glm::vec4(0.1f, 0.2f, 0.9f, 1.f);
    ApplyOutfit(m, o);
    EXPECT_TRUE(m.HelmetOn);
    EXPECT_EQ(shown(m.Helmets), 1);
    EXPECT_TRUE(m.Helmets[1]->ActiveSelf());
    EXPECT_EQ(shown(m.Hairs), 0);  // under the helmet
    EXPECT_EQ(shown(m.Hats), 0);
    EXPECT_TRUE(m.Masks[1]->ActiveSelf());
    EXPECT_EQ(m.ShirtMaterial->Color(), o.Shirt);

    // Hair is left at Mohawk, so taking the helmet off must bring the same hair back. The second
    // ApplyOutfit works on the same model and has to undo what the first one showed.
    o.Helmet = HelmetStyle::None;
    o.Hat = HatStyle::None;
    o.Mask = MaskStyle::None;
    ApplyOutfit(m, o);
    EXPECT_FALSE(m.HelmetOn);
    EXPECT_EQ(shown(m.Helmets), 0);
    EXPECT_TRUE(m.Hairs[1]->ActiveSelf());
    EXPECT_EQ(shown(m.Masks), 0);
}

TEST_F(CharacterModelsTest, PosesMoveTheBody) {
    GameObject* root = scene->CreateObject("Char");
    CharacterModel m = BuildCharacterModel(root);
    // Both read world positions afresh on each call, so they follow every SetPose; the root stays
    // where it was created, and only the pose moves them.
    auto headY = [&] { return m.Head->Position().y; };
    auto handZ = [&] { return m.HandR->Position().z; };
    SetPose(m, CharacterPose::Stand);
    const float standHead = headY();
    const float standHand = handZ();
    // From here the poses follow one another without a return to Stand, so each SetPose must
    // replace all that the one before it set.
    SetPose(m, CharacterPose::Sit);
    EXPECT_LT(headY(), standHead - 0.6f);  // seated: the head drops by about the leg length
    // Thighs point forward when seated.
    EXPECT_GT(m.Bone(BoneId::LowerLegL)->GetTransform().Position().z, 0.3f);
    SetPose(m, CharacterPose::SitAim);
    EXPECT_GT(handZ(), standHand + 0.4f);  // the gun hand is out in front
    SetPose(m, CharacterPose::Crouch);
    EXPECT_LT(headY(), standHead);
    EXPECT_GT(headY(), standHead - 0.8f);
    // Back to standing restores the rest pose exactly.
    SetPose(m, CharacterPose::Stand);
    // EXPECT_FLOAT_EQ allows only rounding differences (4 ULPs), so a height offset left over from
    // the earlier poses shows up here.
    EXPECT_FLOAT_EQ(headY(), standHead);
}

TEST_F(CharacterModelsTest, EveryKindHasARestPose) {
    struct Case {
        AnimationType Kind;
        CharacterPose Pose;
    };
    const Case cases[] = {
        {AnimationType::Player, CharacterPose::Sit},       {AnimationType::CarDriver, CharacterPose::Sit},
        {AnimationType::BikeDriver, CharacterPose::Ride},  {AnimationType::Gunner, CharacterPose::StandAim},
        {AnimationType::CarSitter, CharacterPose::SitAim}, {AnimationType::RoofJumper, CharacterPose::Crouch},
        {AnimationType::Shopkeeper, CharacterPose::Stand}};
    // The kind is printed as a number because the loop has no trace of its own.
    for (const Case& c : cases) EXPECT_EQ(PoseForKind(c.Kind), c.Pose) << static_cast<int>(c.Kind);
}

}  // namespace
}  // namespace lf
