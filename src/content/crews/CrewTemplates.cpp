/*
 * Builds the character templates, one per AnimationType, along with the driver links and the throw
 * ranges per kind. CharacterTemplate picks the driver component, builds a mannequin held by a
 * CharacterPoser, adds outfit, ragdoll and blood, then lets SetUpShooter, SetUpJumper or SetUpBoss
 * fill in what that kind alone needs. The order inside the builder matters, since later steps read
 * the model and bones made by earlier ones.
 */
#include "content/crews/CrewTemplates.h"

#include <string>

#include "content/crews/CharacterPoser.h"
#include "content/crews/CrewOutfits.h"
#include "content/crews/CrewRagdoll.h"
#include "content/game/MountContent.h"
#include "content/models/BossModels.h"
#include "content/models/CharacterModels.h"
#include "content/models/EffectTemplates.h"
#include "content/models/ModelGeo.h"
#include "content/models/ModelKit.h"
#include "crews/CarDriver.h"
#include "crews/CarDriverBigBoss.h"
#include "crews/CarDriverRoofJumper.h"
#include "crews/CarDriverShooter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "weapons/BulletBase.h"

namespace lf {

namespace {

using glm::vec3;
using glm::vec4;

// The most blood puffs one rider plays at once under steady fire (seen in the autoplay runs).
constexpr size_t BloodFxAtOnce = 5;

bool IsShooter(AnimationType kind) {
    return kind == AnimationType::Gunner || kind == AnimationType::GunnerSitter;
}

// A random look from a raider palette; helmets, hair and masks are the outfit controller's draw.
OutfitLook RandomLook() {
    static const uint32_t shirts[] = {0x8c2f1e, 0x3b5d3a, 0x6b4a2b, 0x2f3d59, 0x7a6a3a, 0x5a2d4f};
    static const uint32_t trousers[] = {0x2e3138, 0x4a3b2c, 0x3c4a3a, 0x24283a};
    static const uint32_t skins[] = {0xefc2a0, 0xd9a07a, 0xa8704c, 0x6e4630};
    static const uint32_t hairs[] = {0x2b1a10, 0x5a3a1e, 0x141414, 0x8a6a3a, 0xb23a1c};
    auto pick = [](const auto& list) {
        // The upper bound passed is the list's size, so this relies on Range leaving its upper
        // bound out: six shirts must give indices 0 to 5.
        return ModelKit::Hex(list[Random::Range(0, static_cast<int>(std::size(list)))]);
    };
    OutfitLook o;
    o.Shirt = pick(shirts);
    o.Trousers = pick(trousers);
    o.Skin = pick(skins);
    o.HairColor = pick(hairs);
    o.Gear = ModelKit::Hex(0x2a2a2e);
    return o;
}

// Box groups 0 and 1 follow the order of the two materials SetUpJumper passes, shaft then tip;
// changing the order on one side alone would swap their colours.
std::shared_ptr<Mesh> SpearMesh() {
    return ModelKit::Cached("CrewSpear", [] {
        ModelGeo g("CrewSpear");
        g.Box(0, vec3(0.f, 0.f, 0.35f), vec3(0.04f, 0.04f, 1.2f));
        g.Box(1, vec3(0.f, 0.f, 1.0f), vec3(0.1f, 0.1f, 0.18f), vec3(0.f, 0.f, 45.f));
        return g.Build();
    });
}

void SetUpShooter(CarDriverShooter* s, CharacterModel& m) {
    s->shootPos = m.HandR;
    s->_bulletLink = Template<BulletBase>("EnemyBullet", [](GameObject* g) {
        BuildTracer(g, vec4(1.f, 0.45f, 0.25f, 1.f), 0.9f);
        return g->AddComponent<BulletBase>();
    });
}

void SetUpBoss(CarDriverBigBoss* b, CharacterModel& m) {
    const BossGunModel gun = BuildBossGun(m.HandR->GetGameObject());
    // Along the aiming arm (the hand's -y) rather than up its +z.
    gun.Root->GetTransform().SetLocalEulerAngles({90.f, 0.f, 0.f});
    b->muzzles.shootPoses = gun.Muzzles;
    MountContent::BlinkMuzzles(gun.Muzzles);
    b->_bulletLink = MountContent::BossBullet();
}

void SetUpJumper(CarDriverRoofJumper* j, CharacterModel& m, const CrewTemplateOptions& o) {
    // The opposite turn to the boss gun's: -90 about x lays the spear's +z along the hand's +y.
    j->spearRoot = ModelKit::MeshObject(
        m.HandR->GetGameObject(), "Spear", SpearMesh(),
        std::vector<std::shared_ptr<Material>>{ModelKit::Shared("CrewSpearShaft", ModelKit::Hex(0x5a4632)),
                                               ModelKit::Shared("CrewSpearTip", ModelKit::Hex(0xb8b8b0))},
        vec3(0.f), vec3(-90.f, 0.f, 0.f));
    j->blowFxRoot = Template<GameObject>("JumperBlast", [](GameObject* g) {
        BuildExplosion(g, "FxExplosion", 1.2f).Play();
        return g;
    });
    // Both curves run from 0 to 1 over the leap. With the default options the jumper is 1.5 across
    // and 1.6 up at 0.5, and ends 3 across and 0.2 up. The zero tangents of the middle key keep
    // the top of the arc at that key.
    j->xMove = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, o.jumpReachX);
    j->yMove =
        AnimationCurve({{0.f, 0.f, 5.f, 5.f}, {0.5f, o.jumpPeakY, 0.f, 0.f}, {1.f, o.jumpLandY, -4.f, -4.f}});
}

}  // namespace

Template<CarDriverBase> CharacterTemplate(AnimationType kind, const CrewTemplateOptions& options) {
    const std::string name = "Character" + EnumText(kind);
    // The kind and the options are captured by value, so the builder stays valid if it runs after
    // this call has returned.
    return Template<CarDriverBase>(name, [kind, options](GameObject* root) -> CarDriverBase* {
        CarDriverBase* d = nullptr;
        // Kinds not named in this chain, such as CarSitter or Provoker, fall through to the plain
        // CarDriver.
        if (IsShooter(kind))
            d = root->AddComponent<CarDriverShooter>();
        else if (kind == AnimationType::BigBoss)
            d = root->AddComponent<CarDriverBigBoss>();
        else if (kind == AnimationType::RoofJumper)
            d = root->AddComponent<CarDriverRoofJumper>();
        else
            d = root->AddComponent<CarDriver>();

        auto* poser = root->AddComponent<CharacterPoser>();
        // The boss aims along its pivot's right (its +x), so its body is turned to face that way.
        GameObject* body = root;
        if (kind == AnimationType::BigBoss) {
            // Only the mannequin hangs under this child. The driver and poser components stay on
            // the root, so the turn changes where the body faces without turning the root itself.
            body = root->CreateChild("Facing");
            body->GetTransform().SetLocalEulerAngles({0.f, 90.f, 0.f});
        }
        poser->Model = BuildCharacterModel(body, RandomLook());
        CharacterModel& m = poser->Model;
        d->_driverAnimator = poser;

        // A helmet, a hair or none, a mask or none: the outfit controller draws them per spawn.
        std::vector<GameObject*> hairs(m.Hairs.begin(), m.Hairs.end());
        // The leading null makes "no mask" one of the choices; the hairs are copied just as the
        // model lists them.
        std::vector<GameObject*> masks{nullptr};
        masks.insert(masks.end(), m.Masks.begin(), m.Masks.end());
        // Hats are not handed to the outfit controller, so they are switched off here instead of
        // being left to its draw.
        for (GameObject* hat : m.Hats) hat->SetActive(false);
        d->_outfitController = AddOutfitController(root, m.Helmets, hairs, masks);

        std::vector<MeshRenderer*> renderers;
        // Gathered before the set-up calls below, so whatever they attach, such as the spear,
        // stays out of the outline list.
        root->GetComponentsInChildren(renderers, true);
        d->outlineRenderers = renderers;
        d->characterSkinRenderer = m.Bone(BoneId::Chest)->GetComponent<MeshRenderer>();

        AddRagdoll(d, m);
        d->_hitFxLink = Template<ParticleSystem>("Blood", [](GameObject* g) { return BuildBloodPuff(g); });
        d->bloodFxPrewarm = BloodFxAtOnce;

        // Each cast also accepts derived classes. A driver that matched two of them would get both
        // set-ups in this order, and the values written last would stand.
        if (auto* s = dynamic_cast<CarDriverShooter*>(d)) SetUpShooter(s, m);
        if (auto* j = dynamic_cast<CarDriverRoofJumper*>(d)) SetUpJumper(j, m, options);
        if (auto* b = dynamic_cast<CarDriverBigBoss*>(d)) SetUpBoss(b, m);
        // Uses the same PoseOf as the poser's SetInteger, so the template already has its kind's
        // stance before its animator is told anything.
        SetPose(m, CharacterPoser::PoseOf(CarDriverBase::PoseNumber(kind)));
        return d;
    });
}

std::vector<DriverConfig> CrewDriverLinks(const CrewTemplateOptions& options) {
    std::vector<DriverConfig> list;
    // Player has no link here, though DefaultDriverDropSets does give it a drop set.
    for (AnimationType kind : {AnimationType::CarDriver, AnimationType::BikeDriver, AnimationType::Gunner,
                               AnimationType::CarSitter, AnimationType::GunnerSitter, AnimationType::Provoker,
                               AnimationType::RoofJumper, AnimationType::BigBoss, AnimationType::Shopkeeper,
                               AnimationType::DecorShopper})
        list.push_back(DriverConfig{kind, CharacterTemplate(kind, options)});
    return list;
}

std::vector<DriverDropSet> DefaultDriverDropSets() {
    // Killed riders are flung up and back off the car; a base blast throws them up and out.
    DriverDropConfig killed{{-1.f, 0.9f, -1.2f}, {1.f, 1.4f, -0.4f}, 30.f, 45.f};
    DriverDropConfig wrecked{{-1.5f, 1.f, -1.5f}, {1.5f, 1.6f, 0.f}, 40.f, 60.f};
    DriverDropConfig base{{-1.f, 1.2f, -0.5f}, {1.f, 1.8f, 0.5f}, 25.f, 40.f};
    std::vector<DriverDropSet> sets;
    // Each kind gets its own copy of the same three throws, so a change to one of the configs
    // above reaches all the kinds listed here.
    for (AnimationType kind : {AnimationType::CarDriver, AnimationType::BikeDriver, AnimationType::Gunner,
                               AnimationType::CarSitter, AnimationType::GunnerSitter, AnimationType::Provoker,
                               AnimationType::RoofJumper, AnimationType::BigBoss, AnimationType::Shopkeeper,
                               AnimationType::DecorShopper, AnimationType::Player})
        sets.push_back(DriverDropSet{kind, killed, wrecked, base});
    return sets;
}

}  // namespace lf
