/*
 * Fits a bare character with the parts its driver code expects, then hands it a config.
 * MakeCharacter calls it while the object is inactive, so the references are in place before the
 * character is switched on.
 */
#include "DriverFixture.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace lf {

void DriverFixture::Dress(CarDriverBase* d, AnimationType type, float health) {
    GameObject* root = d->GetGameObject();
    d->characterSkinRenderer = root->CreateChild("Skin")->AddComponent<MeshRenderer>();
    d->_driverAnimator = root->AddComponent<CharacterAnimator>();
    auto* outfit = root->AddComponent<OutfitController>();
    outfit->helmets = {root->CreateChild("Helmet")};
    outfit->hairs = {root->CreateChild("HairA"), root->CreateChild("HairB")};
    outfit->masks = {root->CreateChild("MaskA"), root->CreateChild("MaskB")};
    d->_outfitController = outfit;
    GameObject* hips = root->CreateChild("Hips");
    d->_rootBody = hips->AddComponent<Rigidbody>();
    d->_rootBody->SetKinematic(true);
    // Both limbs hang from the hips as siblings, at the same height of 0.5, and each enters the
    // body list with a value of 1.
    for (const char* limb : {"Chest", "Head"}) {
        GameObject* g = hips->CreateChild(limb);
        g->GetTransform().SetLocalPosition({0.f, 0.5f, 0.f});
        auto* body = g->AddComponent<Rigidbody>();
        body->SetKinematic(true);
        d->_otherBodies.push_back({body, 1.f});
    }
    // The system sits below the template's root, as the content effects do.
    d->_hitFxLink = Template<ParticleSystem>("Blood", [](GameObject* g) {
        auto* p = g->CreateChild("FxBlood")->AddComponent<ParticleSystem>();
        p->Looping = false;
        // The effect must not play by itself when it is created; it lasts 0.2 seconds and does not
        // loop.
        p->PlayOnAwake = false;
        p->Duration = 0.2f;
        p->StartLifetime = {0.2f, 0.2f};
        p->SetMaxParticles(8);
        return p;
    });
    CarDriverConfig cfg;
    cfg.driverType = type;
    // Current health starts equal to full health, so the character begins unhurt.
    cfg.fullHealth = cfg.currentHealth = health;
    d->SetDriverConfig(cfg);
}

}  // namespace lf
