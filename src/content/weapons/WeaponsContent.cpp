/*
 * Builds the guns manager object and configures it while inactive, so that its catalogue and
 * templates are in place before it is switched on.
 */
#include "content/weapons/WeaponsContent.h"

#include "content/weapons/GunTemplates.h"
#include "content/weapons/GunsTuning.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "weapons/GunsManager.h"

namespace lf {

GunsManager* WeaponsContent::AddGunsManager(GameObject* parent) { return AddGunsManager(parent, GunsTuning::Get()); }

GunsManager* WeaponsContent::AddGunsManager(GameObject* parent, const GunsTuning& tuning) {
    // With no parent the object goes into the active scene, so one has to exist by then.
    Scene* scene = parent ? parent->GetScene() : Scene::Active();
    GameObject* go = scene->CreateObject("GunsManager", parent);
    // Fields first: the manager reads its catalogue on first use.
    go->SetActive(false);
    auto* guns = go->AddComponent<GunsManager>();
    GunTemplates::ConfigureGunsManager(*guns, tuning);
    go->SetActive(true);
    return guns;
}

}  // namespace lf
