/*
 * Builds the Main scene repeatedly in one process and checks that nothing of a destroyed scene
 * stays reachable or subscribed. Services holds lookup functions that are called anew for each
 * check, and Subscribers takes a snapshot of handler counts, compared with the first life's
 * snapshot during play and with zeros after teardown. The second test rebuilds once to see that
 * the road's car follows the unlock store. A rebuilt scene is created, made active and built in
 * that order, and frames then run until the level is ready.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "crews/CarViewBase.h"
#include "crews/CarViewPlayer.h"
#include "feedback/AtlasManager.h"
#include "feedback/CurvesManager.h"
#include "feedback/SoundManager.h"
#include "feedback/TweensManager.h"
#include "garage/UnlocksManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/road/TrackGenerator.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UIInputDispatcher.h"
#include "road/PartDropManager.h"
#include "road/PresetManager.h"
#include "ui/BoosterShopSlot.h"
#include "ui/GUIPopupManager.h"
#include "ui/GemsCollect.h"
#include "ui/MainScreen.h"
#include "vehicles/CameraController.h"
#include "vehicles/CameraResize.h"
#include "vehicles/CarPlayer.h"
#include "vehicles/CursorManager.h"
#include "road/EnemyBasePlacer.h"
#include "vehicles/PlayerInputManager.h"
#include "weapons/ActiveGunSlot.h"
#include "weapons/BoostersManager.h"
#include "weapons/GunsManager.h"

namespace lf {
namespace {

// Every scene-wide service the game reaches without a reference of its own: the managers (with
// the fixture's fake of the unbuilt unlock store) and the engine's current objects.
struct Service {
    // Printed with a failed check, since the pointers alone would not tell which service is wrong.
    const char* name;
    // A plain function pointer, so the lambdas in the table must stay free of captures. Null means
    // that no such service exists at the moment.
    const Component* (*find)();
};
// Converts each manager's own pointer type to const Component*, so that one table can hold them
// all.
template <class T>
const Component* InstanceOf() {
    return T::Instance();
}
const std::vector<Service>& Services() {
    // Built once and shared by all lives, which works because it stores the lookups and not their
    // results.
    static const std::vector<Service> all{
        {"PlayerManager", InstanceOf<PlayerManager>},
        {"LevelManager", InstanceOf<LevelManager>},
        {"CarManager", InstanceOf<CarManager>},
        {"PlayerInputManager", InstanceOf<PlayerInputManager>},
        {"CursorManager", InstanceOf<CursorManager>},
        {"CameraController", InstanceOf<CameraController>},
        {"GunsManager", InstanceOf<GunsManager>},
        {"PartDropManager", InstanceOf<PartDropManager>},
        {"PresetManager", InstanceOf<PresetManager>},
        {"GUIScreenManager", InstanceOf<GUIScreenManager>},
        {"SoundManager", InstanceOf<SoundManager>},
        {"TweensManager", InstanceOf<TweensManager>},
        {"CurvesManager", InstanceOf<CurvesManager>},
        {"AtlasManager", InstanceOf<AtlasManager>},
        {"MainScreen", [] { return static_cast<const Component*>(MainScreen::Find()); }},
        {"TrackGenerator", [] { return static_cast<const Component*>(TrackGenerator::Current()); }},
        {"UIInputDispatcher", [] { return static_cast<const Component*>(UIInputDispatcher::Current()); }},
        {"GemsCollect", InstanceOf<GemsCollect>},
        {"GUIPopupManager", InstanceOf<GUIPopupManager>},
        {"UnlocksManager", InstanceOf<UnlocksManager>},
        {"BoostersManager", InstanceOf<BoostersManager>},
    };
    return all;
}

// Subscribers of every static event: a scene must take its own away when it goes.
std::vector<size_t> Subscribers() {
    // The order is fixed, so two snapshots compare event by event and the index of a mismatch
    // tells which event differs.
    return {GUIScreenManager::OnScreenChanged.SubscriberCount(),
            GUIScreenManager::OnScreenWillBeShown.SubscriberCount(),
            MainScreen::OnBoosterShopClosed.SubscriberCount(),
            GUIPopupManager::OnPopupShowed.SubscriberCount(),
            GUIPopupManager::OnPopupClosed.SubscriberCount(),
            GUIPopupManager::OnPopupManagerReseted.SubscriberCount(),
            GunsManager::OnCooldownProgress.SubscriberCount(),
            GunsManager::OnNewGunUnlocked.SubscriberCount(),
            GunsManager::OnPlayerSelectActiveGun.SubscriberCount(),
            ActiveGunSlot::OnGunSelected.SubscriberCount(),
            SoundManager::OnSoundOn.SubscriberCount(),
            SoundManager::OnMusicOn.SubscriberCount(),
            CarViewPlayer::OnShotFired.SubscriberCount(),
            CarViewBase::OnCarDamaged.SubscriberCount(),
            PlayerManager::OnPlayerHpChanged.SubscriberCount(),
            PlayerManager::OnNewGunAdded.SubscriberCount(),
            UnlocksManager::OnNewDecorAvailable.SubscriberCount(),
            UnlocksManager::OnCarColorUpdated.SubscriberCount(),
            UnlocksManager::OnChangeDecorPart.SubscriberCount(),
            BoosterShopSlot::OnBoosterTaken.SubscriberCount(),
            PlayerManager::OnCoinsChanged.SubscriberCount(),
            PlayerManager::OnLevelChanged.SubscriberCount(),
            LevelManager::OnLevelStart.SubscriberCount(),
            LevelManager::OnPerfect.SubscriberCount(),
            CarPlayer::OnPlayedDead.SubscriberCount(),
            PlayerInputManager::OnMoveStarted.SubscriberCount(),
            PlayerInputManager::OnShootActivated.SubscriberCount(),
            CarManager::OnPlayerCarStop.SubscriberCount(),
            EnemyBasePlacer::OnBaseStateChanged.SubscriberCount(),
            CameraResize::OnCameraResized.SubscriberCount()};
}

class SceneRebuildTest : public MainSceneFixture {};

// Three lives of "Main" in one process, as a return to the menu would give: each one answers
// from its own objects, plays, and leaves nothing behind when it is destroyed.
TEST_F(SceneRebuildTest, TornDownAndBuiltAgainTwiceLeavesNoStaleService) {
    // Filled in the first life only. Later lives are compared with it, and its size gives the
    // length of the all-zero list after teardown.
    std::vector<size_t> playingSubscribers;
    // Life 0 plays the scene the fixture has already set up; lives 1 and 2 make their own, because
    // each pass ends with the scene destroyed.
    for (int life = 0; life < 3; ++life) {
        SCOPED_TRACE(life);
        if (life > 0) {
            scene = std::make_unique<Scene>("Main");
            scene->MakeActive();
            BuildScene();
        }
        // A negative result means the condition was not met within the frame limit, so the test
        // stops here instead of reading a level that is not ready.
        ASSERT_GE(FramesUntil([&] { return LevelReady(); }, 300), 0);
        // The tap is what starts the level; the two waits below follow the start and then the
        // camera's change to battle.
        Tap({270.f, 600.f});
        ASSERT_GE(FramesUntil([&] { return LevelManager::Instance()->IsLevelStarted; }, 60), 0);
        ASSERT_GE(
            FramesUntil([&] { return CameraController::Instance()->State() == CameraState::Battle; }, 60), 0);
        // Lets the battle run, so that services and subscriptions are looked at in play and not
        // just after the build.
        for (int i = 0; i < 120; ++i) Frame();

        // Everything the game reaches is this scene's.
        for (const Service& s : Services()) {
            // Not null is not enough: a pointer kept from an earlier life would pass that test
            // too, so the owning scene is compared as well.
            const Component* found = s.find();
            ASSERT_NE(found, nullptr) << s.name;
            EXPECT_EQ(found->GetScene(), scene.get()) << s.name;
        }
        // The lookup by scene and the global one must lead to the same object, or tweens could run
        // on a service other than this scene's.
        EXPECT_EQ(TweenService::Of(*scene), &TweenService::Get());
        EXPECT_NE(PhysicsWorld::Get(), nullptr);
        EXPECT_NE(Camera::Main(), nullptr);

        // The same wiring every time: no subscription left over from an earlier life.
        if (life == 0)
            playingSubscribers = Subscribers();
        else
            EXPECT_EQ(Subscribers(), playingSubscribers);

        // Teardown has to come before the checks below, which call the same lookups with no scene
        // alive. It also leaves the pointer empty for the next life to fill.
        scene.reset();
        for (const Service& s : Services()) EXPECT_EQ(s.find(), nullptr) << s.name << " outlived its scene";
        EXPECT_EQ(Scene::Active(), nullptr);
        // Comparing with zeros catches a handler leaked by the first life too, which the
        // comparison with the baseline could not show until the second.
        EXPECT_EQ(Subscribers(), std::vector<size_t>(playingSubscribers.size(), 0u));
    }
}

// The unlock store answers the roster: the road's car is the current car's own model, in its paint.
TEST_F(SceneRebuildTest, TheRoadCarIsTheCurrentCarOfTheUnlockStore) {
    ASSERT_GE(FramesUntil([&] { return LevelReady(); }, 300), 0);
    UnlocksManager* unlocks = UnlocksManager::Instance();
    ASSERT_NE(unlocks, nullptr);
    // The object on the road carries the name of the configured car prefab, so equal names show
    // that the right model was built.
    EXPECT_EQ(CarManager::Instance()->CurrentCarPlayer()->MainCarView()->GetGameObject()->Name(),
              unlocks->GetCurrentCarConfig()->gameCar.Name());

    // Another car, bought and selected: the next level's road shows it.
    scene = std::make_unique<Scene>("Main");
    // The assignment above destroys the old scene only after the new one is constructed, so the
    // new one is made active and built once the old one is gone.
    scene->MakeActive();
    BuildScene();
    // The earlier pointer belonged to the destroyed scene and must be fetched again.
    unlocks = UnlocksManager::Instance();
    // Nothing else here selects the car, so the checks below rely on the unlock also making it
    // current. Both changes are made before the first frame of this scene runs.
    unlocks->UnlockNewCar(unlocks->FindCarConfig(PlayerCarType::Car_5));
    unlocks->UpdateCarColor(PlayerCarType::Car_5, 6);
    ASSERT_GE(FramesUntil([&] { return LevelReady(); }, 300), 0);
    const VehicleView* view = CarManager::Instance()->CurrentCarPlayer()->MainCarView();
    EXPECT_EQ(view->GetGameObject()->Name(), unlocks->FindCarConfig(PlayerCarType::Car_5)->gameCar.Name());
    // The list of paintable renderers belongs to CarViewBase, while the car hands out its view as
    // a VehicleView.
    const auto* player = dynamic_cast<const CarViewBase*>(view);
    ASSERT_NE(player, nullptr);
    // Counts the materials equal to colour 6. One match is enough, since a renderer may also carry
    // materials that are not paint.
    int painted = 0;
    for (const MeshRenderer* r : player->ChangeCarMatsHere())
        for (const auto& m : r->Materials()) painted += m == unlocks->GetCarColorByIndex(6);
    EXPECT_GT(painted, 0);
}

}  // namespace
}  // namespace lf
