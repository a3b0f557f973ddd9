/*
 * Makes the templates from which guns are built, along with those for their bullets, muzzle
 * flashes and blasts. Make returns a template whose builder creates the model first, then adds the
 * gun component for the type, and finally fills in the fields that component's class calls for,
 * using the model's muzzles and spinner. ConfigureGunsManager gives a GunsManager its configs and
 * matching templates from a single tuning.
 */
#include "content/weapons/GunTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "content/models/EffectTemplates.h"
#include "content/models/GunModels.h"
#include "content/weapons/GunsTuning.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "weapons/BulletBase.h"
#include "weapons/ParticlesPoolObject.h"
#include "weapons/GunFlameThrower.h"
#include "weapons/GunLightningGun.h"
#include "weapons/GunMachinegun.h"
#include "weapons/GunMinigun.h"
#include "weapons/GunPlasmagun.h"
#include "weapons/GunPulse.h"
#include "weapons/GunRocketLauncher.h"
#include "weapons/GunZBeam.h"
#include "weapons/GunsManager.h"

namespace lf {

namespace {

struct BulletLook {
    glm::vec4 color;
    float length;
};

// Picks tracer colour and length by gun type. The three rocket types share one short, pale look,
// and a type without its own case gets the default yellow one.
BulletLook LookOf(GunType type) {
    switch (type) {
        case GunType::ModelG: return {{1.f, 0.6f, 0.2f, 1.f}, 1.4f};
        case GunType::MrRed: return {{1.f, 0.2f, 0.15f, 1.f}, 2.f};
        case GunType::Minigun: return {{1.f, 0.9f, 0.4f, 1.f}, 0.9f};
        case GunType::Plasmagun: return {{0.3f, 0.95f, 1.f, 1.f}, 1.1f};
        case GunType::Pulse: return {{0.8f, 0.4f, 1.f, 1.f}, 1.f};
        case GunType::BoomR:
        case GunType::HawkX2:
        case GunType::RX4: return {{0.95f, 0.95f, 0.9f, 1.f}, 0.8f};
        default: return {{1.f, 0.85f, 0.3f, 1.f}, 1.2f};
    }
}

Template<BulletBase> BulletLink(GunType type) {
    const BulletLook look = LookOf(type);
    // The look is captured by value, so the builder does not depend on this function's locals when
    // it runs.
    return Template<BulletBase>("Bullet" + EnumText(type), [look](GameObject* root) {
        BuildTracer(root, look.color, look.length);
        return root->AddComponent<BulletBase>();
    });
}

// The flash is placed at the gun's pivot; its particles sit at the muzzle.
Template<ParticlesPoolObject> FlashLink(GunType type, glm::vec3 muzzleOffset) {
    // Only the particle system is moved by muzzleOffset. The root, which carries the pooled
    // component, stays where it is placed, so the offset must be in the gun's local space.
    return Template<ParticlesPoolObject>("Flash" + EnumText(type), [muzzleOffset](GameObject* root) {
        ParticleSystem* ps = BuildMuzzleFlash(root);
        ps->GetTransform().SetLocalPosition(muzzleOffset);
        auto* fx = root->AddComponent<ParticlesPoolObject>();
        fx->lifeTime = 0.15f;
        return fx;
    });
}

Template<ParticlesPoolObject> BlastLink(GunType type, float radius) {
    return Template<ParticlesPoolObject>("Blast" + EnumText(type), [radius](GameObject* root) {
        // The size argument grows with the splash radius: a radius of 3 passes 1, and a radius of
        // 6 passes 2.
        BuildExplosion(root, "FxExplosion", radius / 3.f);
        auto* fx = root->AddComponent<ParticlesPoolObject>();
        fx->lifeTime = 1.2f;
        return fx;
    });
}

// Chooses the component class for a type. A new type without a case here becomes a GunMachinegun,
// so a gun with its own behaviour has to be added to the switch.
GunBase* AddGun(GunType type, GameObject* root) {
    switch (type) {
        case GunType::BoomR:
        case GunType::HawkX2:
        case GunType::RX4: return root->AddComponent<GunRocketLauncher>();
        case GunType::Minigun: return root->AddComponent<GunMinigun>();
        case GunType::Plasmagun: return root->AddComponent<GunPlasmagun>();
        case GunType::Pulse: return root->AddComponent<GunPulse>();
        case GunType::FlameThrower: return root->AddComponent<GunFlameThrower>();
        case GunType::LightningGun: return root->AddComponent<GunLightningGun>();
        case GunType::ZBeam: return root->AddComponent<GunZBeam>();
        default: return root->AddComponent<GunMachinegun>();
    }
}

// Creates the effect object as a child of the gun and hands both its transform and its particle
// system to the gun. The default case covers ZBeam, and would also serve another channeling type
// added later.
void AddBeam(GunChanneling& gun, GunType type, const GunModel& model, GameObject* root) {
    GameObject* fxRoot = root->CreateChild("FireFx");
    // The muzzle's world position is converted to the root's local space because fxRoot is a
    // direct child of root. A model without muzzles leaves the effect at the child's initial
    // position.
    if (!model.Muzzles.empty())
        fxRoot->GetTransform().SetLocalPosition(root->GetTransform().InverseTransformPoint(model.Muzzles[0]->Position()));
    ParticleSystem* ps = nullptr;
    switch (type) {
        case GunType::FlameThrower: ps = BuildFlameStream(fxRoot); break;
        case GunType::LightningGun: ps = BuildGlow(fxRoot, GlowKind::Lightning); break;
        default: ps = BuildGlow(fxRoot, GlowKind::ZBeam); break;
    }
    gun.fireFxRoot = &fxRoot->GetTransform();
    gun.fireFx = {ps};
}

}  // namespace

Template<GunBase> GunTemplates::Make(GunType type, const GunsTuning& tuning) {
    // Looked up now and captured by value, so the builder does not hold a reference to `tuning`.
    // It is fetched for every type but used only by rocket launchers.
    const RocketSplashTuning splash = tuning.SplashFor(type);
    return Template<GunBase>("Gun" + EnumText(type), [type, splash](GameObject* root) -> GunBase* {
        // The cast relies on GunModelKind and GunType having matching numeric values; reordering
        // one enum alone would pair guns with the wrong models.
        const GunModel model = BuildGunModel(static_cast<GunModelKind>(type), root);
        GunBase* gun = AddGun(type, root);
        gun->currentGunType = type;
        if (auto* beam = dynamic_cast<GunChanneling*>(gun)) AddBeam(*beam, type, model, root);
        // These casts are independent checks rather than an else chain, so a gun gets the fields
        // of each class it derives from.
        if (auto* bullets = dynamic_cast<GunWithBullets*>(gun)) {
            bullets->shootPoses = model.Muzzles;
            // All muzzles become shoot poses, but the flash uses only the first. For an unrotated,
            // unscaled gun at (10, 0, 0) with that muzzle at (10, 0, 1), the offset is (0, 0, 1).
            const glm::vec3 muzzle = model.Muzzles.empty()
                                         ? glm::vec3(0.f)
                                         : root->GetTransform().InverseTransformPoint(model.Muzzles[0]->Position());
            bullets->_gunFireFXLink = FlashLink(type, muzzle);
            bullets->_bulletLink = BulletLink(type);
        }
        if (auto* minigun = dynamic_cast<GunMinigun*>(gun))
            minigun->spinRoot = model.Spinner ? &model.Spinner->GetTransform() : nullptr;
        if (auto* rocket = dynamic_cast<GunRocketLauncher*>(gun)) {
            rocket->splashRadius = splash.splashRadius;
            rocket->maxDropsPerView = splash.maxDropsPerView;
            // The blast takes the same radius as splashRadius, so the visible explosion follows
            // the tuned area.
            rocket->blowFx = BlastLink(type, splash.splashRadius);
        }
        return gun;
    });
}

std::vector<GunLink> GunTemplates::All(const GunsTuning& tuning) {
    std::vector<GunLink> links;
    // Gives one link per config in catalogue order; a type listed twice gets two links.
    for (const GunConfig& c : tuning.guns) links.push_back({c.type, Make(c.type, tuning)});
    return links;
}

void GunTemplates::ConfigureGunsManager(GunsManager& guns, const GunsTuning& tuning) {
    // Both lists come from the same tuning, so every configured gun type has a template.
    guns._gunConfigs = tuning.guns;
    guns.allGuns = All(tuning);
}

}  // namespace lf
