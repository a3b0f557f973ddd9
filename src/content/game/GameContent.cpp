/*
 * Assembles the scene in one pass, with each content builder adding its own managers under a
 * shared "Managers" object. Services and the camera rig come first, then the interface and the
 * game's managers, then the core's. The last steps look up the car, preset and level managers by
 * their instances and fill in their links, so they must follow AddCoreManagers.
 */
#include "content/game/GameContent.h"

#include "content/core/CoreContent.h"
#include "content/core/GameTuning.h"
#include "content/feedback/SoundContent.h"
#include "content/game/BaseContent.h"
#include "content/game/CameraRig.h"
#include "content/game/CarContent.h"
#include "content/game/GameUi.h"
#include "content/game/RoadContent.h"
#include "content/garage/DecorShopContent.h"
#include "content/garage/GarageContent.h"
#include "content/weapons/BoostersContent.h"
#include "content/weapons/WeaponsContent.h"
#include "core/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Light.h"
#include "platform/tween/TweenService.h"
#include "road/PresetManager.h"
#include "vehicles/CarManager.h"

namespace lf {

void GameContent::BuildMain(Scene& scene) {
    TweenService::Install(scene);
    PhysicsWorld::Install(scene);
    // Must come before GameUi::Build, which looks the rig's controller up to hang the reward stage
    // on its camera.
    CameraRig::Build(scene);

    GameObject* sun = scene.CreateObject("Sun");
    sun->GetTransform().SetEulerAngles({50.f, -60.f, 0.f});
    Light* light = sun->AddComponent<Light>();
    light->Color = {1.f, 0.96f, 0.88f};
    light->Ambient = {0.38f, 0.38f, 0.42f};

    GameObject* managers = scene.CreateObject("Managers");
    const GameTuning& tuning = GameTuning::Get();
    GameUi::Build(scene, managers);
    CarContent::AddPartDropManager(managers);
    WeaponsContent::AddGunsManager(managers);
    BoostersContent::AddBoostersManager(managers);
    GarageContent::AddUnlocksManager(managers);
    SoundContent::AddSoundManager(managers);

    // The core's managers, then the real vehicles and road in place of their stand-ins; the level
    // manager builds the first level on its first frame, after this.
    CoreContent::AddCoreManagers(managers, tuning);
    // Each lookup is checked, so a manager that is absent just goes without its links.
    if (CarManager* cars = CarManager::Instance()) CarContent::ConfigureCarManager(*cars);
    // Every segment's ground wears the presets' ground material: the current location's colours.
    const PresetManager* presets = PresetManager::Instance();
    // The generator, shop and base links have to be in place before the level manager's first
    // frame, when it builds a level from them.
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->_generatorLink =
            RoadContent::Generator(tuning.locations, presets ? presets->sandMat : nullptr);
        DecorShopContent::Configure(*levels);
        levels->_basesLinks = BaseContent::BaseLinks();
    }
}

}  // namespace lf
