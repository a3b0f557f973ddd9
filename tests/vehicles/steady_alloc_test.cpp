/*
 * Counts calls to operator new while the player holds fire, to show that steady frames make none.
 * The scene is built, the level started and the gun armed first; the counter then covers 20 frames
 * of dragging and shooting.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "VehicleFixture.h"
#include "platform/input/Gestures.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include "CountingNew.h"

namespace lf {
namespace {

class SteadyAllocTest : public VehicleFixture {};

// Between two rams: the finger drags the cursor, the aim rays run, the gun fires on its
// cooldown, the camera follows and the enemy waits out its push cycle.
TEST_F(SteadyAllocTest, HeldFireBetweenRamsAllocatesNothing) {
    Gestures gestures;
    GameObject* canvasObject = scene->CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    RectTransform* canvasRect = canvasObject->AddComponent<RectTransform>();
    canvasRect->Stretch();
    RectTransform* cursorRect = scene->CreateObject("Cursor", canvasObject)->AddComponent<RectTransform>();
    cursorRect->Set({0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, {0.f, 0.f}, {90.f, 90.f});
    auto* cursor = AddManager<CursorManager>("Cursor");
    cursor->cursor = cursorRect;
    cursor->canvasRect = canvasRect;
    GameObject* rig = scene->CreateObject("Rig");
    auto* cam = scene->CreateObject("Camera", rig)->AddComponent<lf::Camera>();
    Camera()->mainCamera = cam;
    GameObject* floor = scene->CreateObject("Floor");
    floor->SetLayer(LayerMask::Floor);
    floor->GetTransform().SetPosition({0.f, 0.f, 20.f});
    floor->AddComponent<BoxCollider>()->SetSize({200.f, 200.f, 1.f});
    Input();

    StartLevel();
    cursor->EnableCursor(true);
    // The fixture records each shot in this vector; without the reserve its growth would be
    // counted as well.
    PlayerBody()->shots.reserve(1024);
    PlayerBody()->shotCd = 0.05f;
    CarEnemy* enemy = EnemyCar();
    for (int i = 0; i < 300 && !enemy->IsPushRoutineRunning(); ++i) Step();
    // The press waits for the push routine because warm-up and measurement take 35 frames, about
    // 0.58 s, and the attack sound comes 0.7 s into the shortest cycle.
    gestures.InjectDown({270.f, 600.f});
    for (int i = 0; i < 15; ++i) {  // armed, pools and tween records warm
        gestures.InjectMove(gestures.Position() + glm::vec2(1.f, 0.f));
        Step();
        gestures.EndFrame();
    }
    ASSERT_TRUE(input->ShootPressed());
    const size_t shotsBefore = PlayerBody()->shots.size();
    newCount = 0;
    countNews = true;
    for (int i = 0; i < 20; ++i) {
        // The sideways moves cancel out in pairs, so the cursor stays near its column while still
        // moving each frame.
        gestures.InjectMove(gestures.Position() + glm::vec2(i % 2 ? 2.f : -2.f, 1.f));
        Step();
        gestures.EndFrame();
    }
    // Off before the checks, whose own allocations must not count.
    countNews = false;
    EXPECT_EQ(newCount.load(), 0);
    EXPECT_GT(PlayerBody()->shots.size(), shotsBefore);
    EXPECT_FALSE(enemy->IsPushing());
}

}  // namespace
}  // namespace lf
