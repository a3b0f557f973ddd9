/*
 * Feeds touches, finger events and key events through the gesture layer and checks how they start
 * the level, arm the gun and move the cursor. A press sets the shooting state at once, but the gun
 * counts as pressed after the car's shot delay has run; letting go afterwards switches firing off
 * and starts a dodge. Drags and steering keys move the cursor within a bounded area, and what it
 * aims at depends on the encounter in the level config. Touch handlers run inside the call that
 * injects the event, so several checks need no step in between.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "VehicleFixture.h"
#include "crews/ShootCarPartListener.h"
#include "platform/input/Gestures.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace lf {
namespace {

class InputCursorTest : public VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        GameObject* canvasObject = scene->CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasRect = canvasObject->AddComponent<RectTransform>();
        canvasRect->Stretch();
        GameObject* c = scene->CreateObject("Cursor", canvasObject);
        RectTransform* cursorRect = c->AddComponent<RectTransform>();
        cursorRect->Set({0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, {0.f, 0.f}, {90.f, 90.f});
        GameObject* p = scene->CreateObject("Pointer", c);
        RectTransform* pointerRect = p->AddComponent<RectTransform>();
        pointerRect->SetSize({90.f, 90.f});

        GameObject* cm = scene->CreateObject("CursorManager");
        // Kept inactive while its references are filled in, so nothing that runs on activation
        // finds them null.
        cm->SetActive(false);
        cursor = cm->AddComponent<CursorManager>();
        cursor->cursor = cursorRect;
        cursor->pointer = pointerRect;
        cursor->canvasRect = canvasRect;
        cm->SetActive(true);
        Input();
    }

    // One frame with the finger held, moved by delta pixels.
    void HeldFrame(glm::vec2 delta = {0.f, 0.f}) {
        // The move goes in before the step and the gesture frame closes after it, so both belong
        // to the same input frame.
        if (delta != glm::vec2(0.f)) gestures.InjectMove(gestures.Position() + delta);
        Step();
        gestures.EndFrame();
    }
    void Hold(float seconds) {
        // The added half rounds to the nearest frame: 0.15 s gives 9 frames even when the float
        // product falls just short of 9.
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) HeldFrame();
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    Gestures gestures;
    Canvas* canvas = nullptr;
    RectTransform* canvasRect = nullptr;
    CursorManager* cursor = nullptr;
};

TEST_F(InputCursorTest, TheFirstTapStartsTheLevelWithoutArming) {
    Generate({{CarType::CarOne, 1}});
    int moves = 0;
    Subscription s = PlayerInputManager::OnMoveStarted.Subscribe([&] { ++moves; });
    gestures.InjectDown({270.f, 600.f});
    EXPECT_TRUE(levels->IsLevelStarted);
    EXPECT_EQ(moves, 0);
    // The touch that started the level does not arm while it stays down; it takes a lift and a
    // fresh press to raise OnMoveStarted.
    Hold(0.5f);
    EXPECT_FALSE(input->ShootPressed());
    gestures.InjectUp({270.f, 600.f});
    gestures.InjectDown({270.f, 600.f});
    EXPECT_EQ(moves, 1);
    EXPECT_TRUE(input->IsShooting());
}

TEST_F(InputCursorTest, ArmingTakesTheGunDelayInRealTimeAndAnEarlyReleaseDoesNothing) {
    StartLevel();
    PlayerBody()->shotDelay = 0.2f;
    std::vector<bool> switches;
    Subscription s = PlayerInputManager::OnShootActivated.Subscribe([&](bool on) { switches.push_back(on); });

    gestures.InjectDown({270.f, 600.f});
    Hold(0.1f);
    gestures.InjectUp({270.f, 600.f});
    // Waiting past the 0.2 s delay shows that the release cancelled the arming instead of leaving
    // it pending.
    Hold(0.3f);
    EXPECT_TRUE(switches.empty());
    EXPECT_FALSE(PlayerCar()->IsDodging());
    EXPECT_EQ(Summary().hero_dodges_count, 0);

    // Slow motion does not stretch it.
    Time::SetTimeScale(0.25f);
    gestures.InjectDown({270.f, 600.f});
    // In real time 0.15 s is short of the 0.2 s delay and 0.25 s is past it. In scaled time the
    // total would be about 0.06 s, far too little to arm.
    Hold(0.15f);
    EXPECT_FALSE(input->ShootPressed());
    Hold(0.1f);
    EXPECT_TRUE(input->ShootPressed());
    gestures.InjectUp({270.f, 600.f});
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
    EXPECT_TRUE(PlayerCar()->IsDodging());
}

TEST_F(InputCursorTest, ATouchOnAButtonNeitherStartsNorArmsButItsLiftDisarms) {
    Generate({{CarType::CarOne, 1}});
    // The second argument marks a touch on the interface. With it set, a press is ignored, while
    // the lift further down still ends the shooting.
    gestures.OnTouchStart.Invoke({270.f, 600.f}, true);
    EXPECT_FALSE(levels->IsLevelStarted);
    levels->LevelStart();
    gestures.OnTouchStart.Invoke({270.f, 600.f}, true);
    EXPECT_FALSE(input->IsShooting());

    gestures.OnTouchStart.Invoke({270.f, 600.f}, false);
    EXPECT_TRUE(input->IsShooting());
    gestures.OnTouchUp.Invoke({270.f, 600.f}, true);
    EXPECT_FALSE(input->IsShooting());
}

TEST_F(InputCursorTest, ASecondFingerIsIgnored) {
    StartLevel();
    gestures.SetScreenSize(540, 960);
    gestures.Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.4f));
    Hold(0.3f);
    ASSERT_TRUE(input->ShootPressed());
    const glm::vec2 before = cursor->CursorPosition();
    gestures.Feed(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));
    // The second finger crosses most of the screen; the cursor must stay exactly where it was, and
    // this finger's lift must not disarm the first.
    gestures.Feed(Finger(SDL_FINGERMOTION, 2, 0.9f, 0.9f));
    HeldFrame();
    EXPECT_EQ(cursor->CursorPosition(), before);
    gestures.Feed(Finger(SDL_FINGERUP, 2, 0.9f, 0.9f));
    EXPECT_TRUE(input->ShootPressed());
    gestures.Feed(Finger(SDL_FINGERUP, 1, 0.5f, 0.4f));
    EXPECT_FALSE(input->ShootPressed());
}

TEST_F(InputCursorTest, CursorStaysInsideItsArea) {
    StartLevel();
    cursor->EnableCursor(true);
    const glm::vec2 size = cursor->CanvasSize();
    EXPECT_EQ(cursor->CursorPosition(), glm::vec2(0.5f * size.x, 0.7f * size.y));
    gestures.InjectDown({270.f, 600.f});
    HeldFrame({0.f, -400.f});  // three times over: far below the area
    EXPECT_FLOAT_EQ(cursor->CursorPosition().y, CursorManager::MinY * size.y);
    HeldFrame({0.f, 2000.f});
    EXPECT_FLOAT_EQ(cursor->CursorPosition().y, CursorManager::MaxY * size.y);
    HeldFrame({-1000.f, 0.f});
    // The clamp at the left edge also makes the next check simple: starting from 0, the new x is
    // the distance moved.
    EXPECT_FLOAT_EQ(cursor->CursorPosition().x, 0.f);
    // Movement is three times the finger's, in canvas units.
    HeldFrame({10.f, -10.f});
    EXPECT_NEAR(cursor->CursorPosition().x, 3.f * 10.f / canvas->ScaleFactor(), 1e-3f);

    cursor->EnableCursor(false);
    HeldFrame({50.f, 0.f});
    // Enabling puts the cursor back at its start point, so what happened before or while it was
    // off does not carry over.
    cursor->EnableCursor(true);
    EXPECT_EQ(cursor->CursorPosition(), glm::vec2(0.5f * size.x, 0.7f * size.y));
}

TEST_F(InputCursorTest, TheKeyboardPlaysLikeTheFinger) {
    Generate({{CarType::CarOne, 1}});
    const auto key = [this](SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        gestures.Feed(e);
    };
    // The first press starts the level, as the first tap does.
    key(SDL_SCANCODE_SPACE, true);
    EXPECT_TRUE(levels->IsLevelStarted);
    key(SDL_SCANCODE_SPACE, false);
    PlayerBody()->shotDelay = 0.2f;
    cursor->EnableCursor(true);
    const glm::vec2 start = cursor->CursorPosition();

    // Steering needs no held fire, and slow motion does not slow it.
    Time::SetTimeScale(0.25f);
    key(SDL_SCANCODE_A, true);
    Hold(0.25f);
    key(SDL_SCANCODE_A, false);
    // The speed is in canvas units per second of real time, so a quarter second moves the cursor
    // left by a quarter of it; scaled time would give a sixteenth.
    EXPECT_NEAR(cursor->CursorPosition().x, start.x - 0.25f * PlayerInputManager::PadCursorSpeed, 1.f);
    EXPECT_FALSE(input->IsShooting());
    Time::SetTimeScale(1.f);

    // Held Space arms after the gun's delay; letting go stops firing and dodges.
    std::vector<bool> switches;
    Subscription s = PlayerInputManager::OnShootActivated.Subscribe([&](bool on) { switches.push_back(on); });
    key(SDL_SCANCODE_SPACE, true);
    EXPECT_TRUE(input->IsShooting());
    key(SDL_SCANCODE_UP, true);
    Hold(0.3f);
    key(SDL_SCANCODE_UP, false);
    EXPECT_TRUE(input->ShootPressed());
    EXPECT_GT(cursor->CursorPosition().y, start.y);
    key(SDL_SCANCODE_SPACE, false);
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
    EXPECT_TRUE(PlayerCar()->IsDodging());

    // While a finger is down it has the shot: the key neither starts nor stops it.
    gestures.InjectDown({270.f, 600.f});
    key(SDL_SCANCODE_SPACE, true);
    key(SDL_SCANCODE_SPACE, false);
    EXPECT_TRUE(input->IsShooting());
    gestures.InjectUp({270.f, 600.f});
    EXPECT_FALSE(input->IsShooting());
}

TEST_F(InputCursorTest, AnEnemyBaseSwapsCarPartsForBaseParts) {
    GameObject* camObject = scene->CreateObject("Camera");
    // Qualified because the fixture has a member named Camera that hides the type.
    camObject->AddComponent<lf::Camera>();
    const auto box = [this](const char* name, int layer, float z) {
        GameObject* go = scene->CreateObject(name);
        go->SetLayer(layer);
        go->GetTransform().SetPosition({0.f, 0.f, z});
        go->AddComponent<BoxCollider>()->SetSize({4.f, 4.f, 1.f});
        return go->AddComponent<ShootCarPartListener>();
    };
    // The car part stands in front of the base part on the same ray. In a base encounter the ray
    // has to pass it by layer, or the nearer box would win.
    ShootCarPartListener* carPart = box("CarPart", LayerMask::CarParts, 10.f);
    ShootCarPartListener* basePart = box("BasePart", LayerMask::BaseParts, 15.f);
    Step();
    const glm::vec2 centre{270.f, 480.f};

    struct Case {
        CarType encounter;
        ShootHitType type;
        ShootListener* listener;
    };
    for (const Case c : {Case{CarType::CarOne, ShootHitType::CarHit, carPart},
                         Case{CarType::EnemyBase, ShootHitType::BaseHit, basePart}}) {
        // Preparing the config is enough to switch the aimed layers; no cars are generated.
        levels->PrepareLevelConfig(LevelFlow{LevelType::Level, {{c.encounter, 1}}});
        const CursorManager::AimResult aim = cursor->Aim(centre);
        ASSERT_TRUE(aim.hit);
        EXPECT_EQ(aim.type, c.type);
        EXPECT_EQ(aim.listener, c.listener);
        EXPECT_TRUE(aim.target);
    }
    EXPECT_FALSE(cursor->Aim({10.f, 950.f}).hit);  // into the sky
}

}  // namespace
}  // namespace lf
