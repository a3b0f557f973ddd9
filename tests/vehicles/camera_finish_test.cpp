/*
 * Exercises the camera controller on a small rig, then the finish line, the orthographic resize
 * and the level summary event. Tests ask for an effect, advance the game in steps and read the
 * outcome from the rotate root's local position, the time scale, the cursor or the recorded
 * screens and events. Swing, shake and state offsets all act on that one root, so one effect can
 * cut another short. The time scale is global, so the slow motion tests run on until it is back at
 * exactly 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VehicleFixture.h"
#include "core/FinishLine.h"
#include "feedback/AccessibilitySettings.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/road/RoadSegment.h"
#include "platform/road/TrackGenerator.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "vehicles/CameraResize.h"

namespace lf {
namespace {

class CameraFinishTest : public VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        GameObject* rig = scene->CreateObject("Rig");
        // The rig stays inactive until its roots, camera and state configs are assigned, so code
        // that runs on activation finds them in place.
        rig->SetActive(false);
        GameObject* rotate = scene->CreateObject("RotateRoot", rig);
        GameObject* target = scene->CreateObject("RotateToTarget", rotate);
        GameObject* fake = scene->CreateObject("FakeRotate", rotate);
        GameObject* cam = scene->CreateObject("Camera", target);
        camera = rig->AddComponent<CameraController>();
        camera->rotateRoot = &rotate->GetTransform();
        camera->rotateToTargetRoot = &target->GetTransform();
        camera->fakeRotate = &fake->GetTransform();
        camera->mainCamera = cam->AddComponent<lf::Camera>();
        CameraStateConfig battle;
        battle.stateType = CameraState::Battle;
        battle.posOffset = {1.f, 2.f, 3.f};
        battle.rotateOffset = {10.f, 0.f, 0.f};
        battle.posOffsetSpeed = 0.5f;
        battle.rotateOffsetSpeed = 1.f;
        CameraStateConfig menu = battle;
        menu.stateType = CameraState::MenuIdle;
        menu.posOffset = {0.f, 5.f, -5.f};
        camera->_cameraStateConfigs = {battle, menu};
        rig->SetActive(true);

        GameObject* c = scene->CreateObject("Cursor");
        cursorObject = c->AddComponent<CursorManager>();
        cursorObject->cursor = c->AddComponent<RectTransform>();
        Settle();
    }
    Transform& Root() const { return *camera->rotateRoot; }

    CursorManager* cursorObject = nullptr;
};

TEST_F(CameraFinishTest, StatesMoveTheRigAndSwitchTheCursor) {
    Generate({{CarType::CarOne, 1}});
    levels->LevelStart();  // Battle, asked by the level flow
    // The cursor switch has to fall between 0.9 s and 1.1 s, with the root settled on the Battle
    // offset by then.
    StepFor(0.9f);
    EXPECT_FALSE(cursorObject->IsCursorEnabled());
    StepFor(0.2f);
    EXPECT_TRUE(cursorObject->IsCursorEnabled());
    EXPECT_NEAR(glm::distance(Root().LocalPosition(), glm::vec3(1.f, 2.f, 3.f)), 0.f, 1e-4f);

    // No config for BattleEnds: nothing happens, the cursor stays.
    camera->SetCameraState(CameraState::BattleEnds, false);
    StepFor(0.2f);
    EXPECT_TRUE(cursorObject->IsCursorEnabled());
    EXPECT_NEAR(glm::distance(Root().LocalPosition(), glm::vec3(1.f, 2.f, 3.f)), 0.f, 1e-4f);

    // With true the pose is applied inside the call: no step runs before the exact comparison.
    camera->SetCameraState(CameraState::MenuIdle, true);
    EXPECT_EQ(Root().LocalPosition(), glm::vec3(0.f, 5.f, -5.f));
}

TEST_F(CameraFinishTest, NoCursorWhileTheBoosterCarIsOn) {
    Generate({{CarType::BoostersCar, 1}});
    camera->SetCameraState(CameraState::Battle, true);
    EXPECT_FALSE(cursorObject->IsCursorEnabled());
}

TEST_F(CameraFinishTest, SlowMotionRestoresTimeAndPitchExactly) {
    Sounds();
    camera->cameraPosOffset = {0.f, 3.f, 0.f};
    // Taken before the swing starts, because the return leg must land on precisely this pose.
    const glm::vec3 home = Root().LocalPosition();
    camera->SlowMoCamera();
    StepFor(1.f);
    EXPECT_NEAR(Root().LocalPosition().y, 3.f, 0.1f);  // the swing's far end
    // At 1.99 s the time scale is within 0.01 of its lowest value and the swing is about to land.
    // The recovery needs about two more seconds, which the steps below cover.
    StepFor(0.99f);
    EXPECT_NEAR(Time::TimeScale(), CameraController::SlowTimeScale, 0.01f);
    // Exact equality: the pitch has to carry the very value the time scale has at this moment.
    EXPECT_EQ(sounds->manager->MusicPitch(), Time::TimeScale());
    StepFor(0.05f);
    EXPECT_EQ(Root().LocalPosition(), home);  // the swing ended on the remembered pose
    StepFor(2.1f);
    EXPECT_EQ(Time::TimeScale(), 1.f);
    EXPECT_EQ(sounds->manager->MusicPitch(), 1.f);
}

TEST_F(CameraFinishTest, APushCutsTheSwingButNotTheSlowdown) {
    camera->cameraPosOffset = {0.f, 3.f, 0.f};
    camera->SlowMoCamera();
    StepFor(0.5f);
    const float mid = Root().LocalPosition().y;
    // Makes the later check meaningful: had the swing not moved the root yet, an unchanged y would
    // prove nothing.
    ASSERT_GT(mid, 0.5f);
    camera->HitPlayerCar(false);
    StepFor(2.1f);  // the shake is over, in scaled time even in slow motion
    // 0.5 + 2.1 + 2.1 = 4.7 s since the slowdown began, enough for it to recover. The root keeps
    // the y it had at the push, while x, the shake's axis, returns to 0.
    StepFor(2.1f);
    EXPECT_FLOAT_EQ(Root().LocalPosition().y, mid);
    EXPECT_NEAR(Root().LocalPosition().x, 0.f, 1e-4f);
    EXPECT_EQ(Time::TimeScale(), 1.f);
}

TEST_F(CameraFinishTest, ReducedShakeAndSlowMotionSwingLessAndSlowLess) {
    camera->cameraPosOffset = {0.f, 3.f, 0.f};
    camera->hitOffset = 2.f;
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        AccessibilitySettings::SetShakeReduced(reduced);
        AccessibilitySettings::SetSlowMoReduced(reduced);
        const float shake = reduced ? AccessibilitySettings::ReducedShake : 1.f;
        // Read again on each pass, because the swing covers a share of the way from here to y 3.
        // From a home of 0 the full pass peaks at 3, the reduced one at 3 times ReducedShake.
        const float home = Root().LocalPosition().y;
        camera->SlowMoCamera();
        StepFor(1.f);
        EXPECT_NEAR(Root().LocalPosition().y, home + (3.f - home) * shake, 0.1f);
        StepFor(0.99f);
        EXPECT_NEAR(Time::TimeScale(), AccessibilitySettings::SlowTimeScale(CameraController::SlowTimeScale), 0.01f);
        StepFor(4.2f);
        // The shake runs in scaled time, so with time still slowed the 150 steps below might end
        // before its peak.
        ASSERT_EQ(Time::TimeScale(), 1.f);

        camera->HitPlayerCar(false);
        float widest = 0.f;
        for (int i = 0; i < 150; ++i) {
            Step();
            widest = std::max(widest, std::fabs(Root().LocalPosition().x));
        }
        EXPECT_NEAR(widest, 2.f * shake, 0.05f);
    }
    // The last pass leaves both reductions on; clearing the store keeps them from reaching later
    // tests.
    PrefsStore::Instance().DeleteAll();
}

TEST_F(CameraFinishTest, ActionCameraOffRestsAtMinusNinety) {
    GameObject* enemy = scene->CreateObject("Enemy");
    enemy->GetTransform().SetPosition({-9.f, 0.f, 13.f});
    camera->SetFollowTarget(&enemy->GetTransform());
    camera->SetCameraFollow(true);
    const Transform& follower = camera->GetTransform();
    for (const bool action : {false, true}) {
        camera->ActionCameraEnabled = action;
        // 600 frames of 1/60 s give the yaw ten seconds to settle. Clock and follow update are
        // driven by hand, so nothing else is updated.
        for (int i = 0; i < 600; ++i) {
            Time::BeginFrame(1.f / 60.f);
            camera->UpdateFollowCamera(follower, 1.f);
        }
        const float yaw = camera->rotateToTargetRoot->LocalEulerAngles().y;
        if (action) {
            // DeltaAngle takes care of wrapping: a yaw reported as 270 differs from -90 by 0, not
            // by 360.
            EXPECT_GT(std::fabs(Mathf::DeltaAngle(yaw, CameraController::RestYaw)), 5.f);
        } else {
            EXPECT_NEAR(Mathf::DeltaAngle(yaw, CameraController::RestYaw), 0.f, 0.05f);
        }
    }
}

TEST_F(CameraFinishTest, VisibilityIncludesTheViewportEdges) {
    const lf::Camera* cam = camera->MainCamera();
    EXPECT_FALSE(camera->IsVisibleToCamera(nullptr));
    EXPECT_TRUE(camera->IsVisibleToCamera(cam->ViewportToWorldPoint({1.f, 0.5f, 10.f})));
    EXPECT_TRUE(camera->IsVisibleToCamera(cam->ViewportToWorldPoint({0.5f, 0.5f, 0.5f})));
    EXPECT_FALSE(camera->IsVisibleToCamera(cam->ViewportToWorldPoint({1.02f, 0.5f, 10.f})));
    // A point straight behind the camera can still project to the middle of the viewport, so its
    // depth has to rule it out.
    EXPECT_FALSE(
        camera->IsVisibleToCamera(cam->GetTransform().Position() - cam->GetTransform().Forward() * 5.f));
}

TEST_F(CameraFinishTest, FollowingEasesToAHaltOverSevenTenths) {
    camera->SetCameraFollow(true);
    camera->SetCameraFollow(false);
    StepFor(0.35f);
    // The flag stays up while the halt is easing, with the multiplier near 0.5 half-way through
    // the 0.7 s; it has dropped by the check at 0.75 s.
    EXPECT_TRUE(camera->IsCameraFollow);
    EXPECT_NEAR(camera->FollowMp(), 0.5f, 0.05f);
    StepFor(0.4f);
    EXPECT_FALSE(camera->IsCameraFollow);
    camera->SetCameraFollow(true);
    EXPECT_EQ(camera->FollowMp(), 1.f);
}

TEST_F(CameraFinishTest, ResizeKeepsTheWidth) {
    GameObject* go = scene->CreateObject("Ortho");
    go->SetActive(false);
    auto* cam = go->AddComponent<lf::Camera>();
    cam->IsMain = false;
    cam->Orthographic = true;
    cam->SetPixelSize(500, 1000);
    auto* resize = go->AddComponent<CameraResize>();
    resize->MainCamera = cam;
    resize->adaptPosition = 1;
    lf::Camera* raised = nullptr;
    // Subscribed before activation, so the event is caught whether it comes on activation or in
    // the first step.
    Subscription s = CameraResize::OnCameraResized.Subscribe([&](lf::Camera* c) { raised = c; });
    go->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(cam->OrthographicSize, 1.5f);
    EXPECT_FLOAT_EQ(go->GetTransform().Position().y, -0.5f);
    EXPECT_EQ(raised, cam);
}

TEST_F(CameraFinishTest, FinishLineOpensTheCongratulationsOnce) {
    StartLevel();
    GameObject* go = scene->CreateObject("Finish");
    // Ten units ahead at 20 units a second means a crossing after 0.5 s: the car has covered 6
    // units at the first check and 16 at the second.
    go->GetTransform().SetPosition({0.f, 0.f, PlayerCar()->GetTransform().Position().z + 10.f});
    auto* finish = go->AddComponent<FinishLine>();
    finish->StartWatch();
    StepFor(0.3f);
    EXPECT_FALSE(finish->IsFinished());
    EXPECT_TRUE(screens->asked.empty());
    StepFor(0.5f);  // 20 units a second
    EXPECT_TRUE(finish->IsFinished());
    EXPECT_FALSE(finish->IsWatching());
    EXPECT_EQ(screens->asked, std::vector<ScreenId>{ScreenId::Congrat});
    EXPECT_TRUE(camera->IsStopFollowRunning());
    finish->SetIsFinished(true);
    EXPECT_EQ(screens->asked.size(), 1u);
}

// The road keeps its finish segment and places it again for the next level: the line must see
// the car pass once more.
TEST_F(CameraFinishTest, AFinishSegmentPlacedAgainFinishesAgain) {
    StartLevel();
    // At the world origin, so the cars' lane runners, which take the newest road, stay where they are.
    auto* generator = scene->CreateObject("Road")->AddComponent<TrackGenerator>();
    FinishLine* line = nullptr;
    int built = 0;
    generator->Levels = {TrackLevel{
        "Finish", {{"Level", {Template<RoadSegment>("F", [&](GameObject* root) {
                                  ++built;
                                  auto* segment = root->AddComponent<RoadSegment>();
                                  segment->Length = 1000.f;
                                  line = root->GetScene()->CreateObject("Line", root)->AddComponent<FinishLine>();
                                  return segment;
                              })},
                    true}}}};
    generator->SegmentsAhead = 0;
    generator->SegmentsBehind = 0;
    for (int lap = 1; lap <= 2; ++lap) {
        SCOPED_TRACE(lap);
        generator->StartFromLevel(0, PlayerCar()->GetTransform().Position().z + 10.f);
        ASSERT_NE(line, nullptr);
        // On the second lap this is the same object that finished before, so being placed again
        // must have cleared its flag.
        EXPECT_FALSE(line->IsFinished());
        StepFor(0.3f);
        EXPECT_FALSE(line->IsFinished());
        StepFor(0.5f);  // 20 units a second
        EXPECT_TRUE(line->IsFinished());
        EXPECT_EQ(screens->asked.size(), static_cast<size_t>(lap));
    }
    EXPECT_EQ(built, 1) << "the second lap used the kept segment";
}

TEST_F(CameraFinishTest, LevelSummaryIsOneEventWithStringMembers) {
    StartLevel();
    EnemyCar()->OnEnemyCarDestroyed();  // stops its own rams
    // Each of these signals with false counts as a dodge, and the two, 1.1 s apart, give the 2 in
    // the payload. The push after them becomes the 1 counterattack, with no successful enemy
    // attack recorded.
    PlayerInputManager::OnShootActivated.Invoke(false);
    StepFor(1.1f);
    PlayerInputManager::OnShootActivated.Invoke(false);
    StepFor(0.7f);
    PlayerCar()->CarPushed(1.f);  // countered
    Summary().IncEnemyAttacksCount();
    Summary().SendLevelSummaryEvent(false);
    ASSERT_EQ(recSdk.events.size(), 1u);
    EXPECT_EQ(recSdk.events[0].first, "level_summary");
    // Compared as text: member names, their order and the counts as quoted strings must all stay
    // as they are.
    EXPECT_EQ(recSdk.events[0].second,
              R"({"status":"lose","enemy_attacks_count":"1","enemy_successful_atacks_count":"0",)"
              R"("hero_contrattacks_count":"1","hero_dodges_count":"2"})");
}

}  // namespace
}  // namespace lf
