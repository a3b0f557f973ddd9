/*
 * Runs tweens on real object transforms and checks where they pass and where they land. The tests
 * set a start pose, step part of the way to look at the motion, then step to the last frame and
 * compare with the target. Plain moves have to finish on the end value, while punches and shakes
 * have to return to the start. Tests with oscillating motion track the extremes on the frames
 * before the last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TweenFixture.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"

namespace lf {
namespace {

using TweenTransforms = TweenFixture;

TEST_F(TweenTransforms, MoveScaleAndRotateLandExactly) {
    GameObject* parent = scene->CreateObject("parent");
    parent->GetTransform().SetLocalPosition({100.f, 0.f, 0.f});
    parent->GetTransform().SetLocalEulerAngles({0.f, 90.f, 0.f});
    // The child sits at its parent's origin, so its world position starts at (100, 0, 0), far from
    // the target.
    GameObject* child = scene->CreateObject("child", parent);
    GameObject* box = scene->CreateObject("box");
    const glm::quat target = QuatFromEuler({10.f, 20.f, 30.f});

    tweens->Move(child, {1.f, 2.f, 3.f}, 0.5f);  // world position through a turned parent
    tweens->LocalMove(box, {4.f, 5.f, 6.f}, 0.5f).SetEase(Ease::InOutBack);
    tweens->Scale(box, {2.f, 3.f, 4.f}, 0.5f);
    tweens->LocalRotateQuaternion(box, target, 0.5f);
    Frames(15);
    // Half-way through the 0.5 s; it proves the move takes time and does not jump to the end.
    const glm::vec3 mid = child->GetTransform().Position();
    EXPECT_GT(glm::length(mid - glm::vec3(1.f, 2.f, 3.f)), 1.f);
    Frames(15);
    const glm::vec3 p = child->GetTransform().Position();
    // The world target is converted through the parent's position and turn, which costs some
    // rounding. The local values below are compared exactly.
    EXPECT_NEAR(p.x, 1.f, 1e-4f);
    EXPECT_NEAR(p.y, 2.f, 1e-4f);
    EXPECT_NEAR(p.z, 3.f, 1e-4f);
    EXPECT_EQ(box->GetTransform().LocalPosition(), glm::vec3(4.f, 5.f, 6.f));
    EXPECT_EQ(box->GetTransform().LocalScale(), glm::vec3(2.f, 3.f, 4.f));
    // A quaternion and its negative are the same rotation, so the absolute dot product is what has
    // to be 1.
    EXPECT_NEAR(std::fabs(glm::dot(box->GetTransform().LocalRotation(), target)), 1.f, 1e-6f);
}

TEST_F(TweenTransforms, EulerTakesTheShortWayUnlessAskedNot) {
    GameObject* a = scene->CreateObject("a");
    GameObject* b = scene->CreateObject("b");
    a->GetTransform().SetLocalEulerAngles({0.f, 350.f, 0.f});
    b->GetTransform().SetLocalEulerAngles({0.f, 350.f, 0.f});
    tweens->LocalRotate(a, {0.f, 10.f, 0.f}, 1.f).SetEase(Ease::Linear);
    // This mode runs through the angles as plain numbers: from 350 down to 10, with 180 at half
    // time.
    tweens->LocalRotate(b, {0.f, 10.f, 0.f}, 1.f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // At half time a stands at 0, which may read as 0 or as 360; DeltaAngle treats the two as
    // equal.
    Quarters(2);
    // a passes through 0 (20 degrees of travel); b swings back through 180 (340 degrees).
    EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(a->GetTransform().LocalEulerAngles().y, 0.f)), 0.f, 1e-3f);
    EXPECT_NEAR(b->GetTransform().LocalEulerAngles().y, 180.f, 1e-3f);
    Quarters(2);
    EXPECT_NEAR(a->GetTransform().LocalEulerAngles().y, 10.f, 1e-3f);
    EXPECT_NEAR(b->GetTransform().LocalEulerAngles().y, 10.f, 1e-3f);
}

TEST_F(TweenTransforms, OneAxisMoveLeavesTheOthersFree) {
    GameObject* view = scene->CreateObject("view");
    view->GetTransform().SetLocalPosition({3.f, 1.f, -13.f});
    tweens->LocalMoveZ(view, 0.f, 1.f).SetEase(Ease::Linear);
    for (int i = 1; i <= 4; ++i) {
        // Reads the current position before changing x, so the z the tween has written so far is
        // kept.
        glm::vec3 p = view->GetTransform().LocalPosition();
        p.x = static_cast<float>(i);  // the lane runner moves it sideways meanwhile
        view->GetTransform().SetLocalPosition(p);
        Quarters(1);
    }
    // x holds the last value written by the loop and z the tween's end. A tween that wrote back
    // its whole start position would have reset x to 3.
    EXPECT_EQ(view->GetTransform().LocalPosition(), glm::vec3(4.f, 1.f, 0.f));
}

TEST_F(TweenTransforms, RelativeEndsAreAddedToTheStart) {
    GameObject* box = scene->CreateObject("box");
    box->GetTransform().SetLocalPosition({2.f, 0.f, 0.f});
    tweens->LocalMove(box, {1.f, 0.f, 0.f}, 0.5f).SetRelative();
    float v = 5.f;
    // The end is an offset here: 5 + (-2) = 3, just as the box goes from 2 to 2 + 1.
    tweens->To([&] { return v; }, [&](float x) { v = x; }, -2.f, 0.5f).SetRelative();
    Frames(30);
    EXPECT_EQ(box->GetTransform().LocalPosition(), glm::vec3(3.f, 0.f, 0.f));
    EXPECT_EQ(v, 3.f);
}

TEST_F(TweenTransforms, BackOvershootsThenSettlesOnTheTarget) {
    GameObject* box = scene->CreateObject("box");
    tweens->LocalMoveX(box, 10.f, 1.f).SetEase(Ease::OutBack);
    float maxX = 0.f;
    // 59 of the 60 frames, so the peak is taken before the final write of the exact target.
    for (int i = 0; i < 59; ++i) {
        Step();
        maxX = std::max(maxX, box->GetTransform().LocalPosition().x);
    }
    // The ease must carry x more than 0.9 past the target of 10 on the way.
    EXPECT_GT(maxX, 10.9f);
    Step();
    EXPECT_EQ(box->GetTransform().LocalPosition().x, 10.f);
}

TEST_F(TweenTransforms, PunchesSwingBothWaysAndReturnToTheStart) {
    struct Case {
        const char* name;
        float elasticity;
        bool swingsBack;
    };
    for (const Case c : {Case{"elastic", 1.f, true}, Case{"stiff", 0.f, false}}) {
        SCOPED_TRACE(c.name);
        GameObject* box = scene->CreateObject("box");
        box->GetTransform().SetLocalScale(glm::vec3(2.f));
        // The scale starts at 2 and the punch is 0.5, so the first peak is expected near 2.5. With
        // elasticity 1 it also swings more than 0.3 below the start; with 0 it never goes under
        // it.
        Tween t = tweens->PunchScale(box, glm::vec3(0.5f), 1.f, 10, c.elasticity);
        float maxS = 2.f, minS = 2.f;
        for (int i = 0; i < 59; ++i) {
            Step();
            const float s = box->GetTransform().LocalScale().x;
            maxS = std::max(maxS, s);
            minS = std::min(minS, s);
        }
        EXPECT_NEAR(maxS, 2.5f, 0.01f);
        if (c.swingsBack)
            EXPECT_LT(minS, 1.7f);
        else
            EXPECT_GE(minS, 2.f);
        // Frame 60 ends the tween, which must write back the start scale exactly.
        Step();
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(box->GetTransform().LocalScale(), glm::vec3(2.f));
    }

    // Position and rotation punches end where they began too.
    GameObject* view = scene->CreateObject("view");
    view->GetTransform().SetLocalPosition({1.f, 2.f, 3.f});
    tweens->PunchPosition(view, {0.f, 1.f, 0.f}, 0.5f);
    tweens->PunchRotation(view, {0.f, 0.f, 20.f}, 0.5f);
    Frames(1);  // near the first peak, at t = 0.05
    // The punch adds to the start value: y begins at 2 and may rise by up to about 1, the angle by
    // up to about 20 degrees.
    EXPECT_GT(view->GetTransform().LocalPosition().y, 2.8f);
    EXPECT_GT(view->GetTransform().LocalEulerAngles().z, 15.f);
    Frames(29);
    EXPECT_EQ(view->GetTransform().LocalPosition(), glm::vec3(1.f, 2.f, 3.f));
    // A w of 1 or -1 is the unrotated pose, which is where the view began.
    EXPECT_NEAR(std::fabs(view->GetTransform().LocalRotation().w), 1.f, 1e-6f);
}

TEST_F(TweenTransforms, PunchEaseSpringsTowardsTheEndValueAndBack) {
    // The game's bounce: scale towards 1.15 over 0.3 s with the punch ease.
    GameObject* cursor = scene->CreateObject("cursor");
    tweens->Scale(cursor, 1.15f, 0.3f).SetEase(Ease::Punch);
    float maxS = 1.f, minS = 1.f;
    // 0.3 s are 18 frames; the loop leaves the last one for the check of the resting scale.
    for (int i = 0; i < 17; ++i) {
        Step();
        maxS = std::max(maxS, cursor->GetTransform().LocalScale().x);
        minS = std::min(minS, cursor->GetTransform().LocalScale().x);
    }
    EXPECT_NEAR(maxS, 1.15f, 0.01f);
    EXPECT_LT(minS, 1.f);
    Step();
    // This ease finishes at 0, so the tween ends on its start scale; 1.15 is only the height of
    // the first swing.
    EXPECT_EQ(cursor->GetTransform().LocalScale(), glm::vec3(1.f));
}

TEST_F(TweenTransforms, ShakeStaysInsideItsStrengthAndEndsAtTheStart) {
    // Seeds the shared random generator first, then shakes a new object from the same start, so
    // two runs differ only by their seed.
    auto run = [&](uint32_t seed) {
        Random::InitState(seed);
        GameObject* cam = scene->CreateObject("cam");
        cam->GetTransform().SetLocalPosition({0.f, 5.f, -10.f});
        // The strength is given per axis. The zero for z means the shake must leave z untouched.
        tweens->ShakePosition(cam, 0.5f, glm::vec3(0.4f, 0.2f, 0.f), 20);
        std::vector<glm::vec3> path;
        for (int i = 0; i < 30; ++i) {
            Step();
            path.push_back(cam->GetTransform().LocalPosition());
        }
        return path;
    };
    const std::vector<glm::vec3> path = run(7);
    float maxX = 0.f;
    // Leaves out the last sample, which is the return to the start and is checked separately.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const glm::vec3 d = path[i] - glm::vec3(0.f, 5.f, -10.f);
        EXPECT_LE(std::fabs(d.x), 0.4f + 1e-5f);
        EXPECT_LE(std::fabs(d.y), 0.2f + 1e-5f);
        EXPECT_EQ(d.z, 0.f);
        maxX = std::max(maxX, std::fabs(d.x));
    }
    // Guards against a shake that keeps within its limits simply by not moving.
    EXPECT_GT(maxX, 0.1f);
    EXPECT_EQ(path.back(), glm::vec3(0.f, 5.f, -10.f));
    // One seed, one shake: replays are repeatable.
    EXPECT_EQ(run(7), path);
    // The paths are compared sample by sample and exactly, so any change in how many random
    // numbers a shake draws, or in what order, can alter a replay.
    EXPECT_NE(run(8), path);

    GameObject* turret = scene->CreateObject("turret");
    tweens->ShakeRotation(turret, 0.3f, glm::vec3(0.f, 0.f, 15.f));
    // Nine frames are half of the 0.3 s, where the turret has to be turned; nine more bring it
    // back.
    Frames(9);
    EXPECT_GT(glm::length(turret->GetTransform().LocalEulerAngles()), 0.f);
    Frames(9);
    EXPECT_NEAR(std::fabs(turret->GetTransform().LocalRotation().w), 1.f, 1e-6f);
}

TEST_F(TweenTransforms, CompletingBeforeTheStartStillStartsIt) {
    GameObject* box = scene->CreateObject("box");
    box->GetTransform().SetLocalPosition({1.f, 0.f, 0.f});
    int starts = 0, completes = 0;
    Tween t = tweens->LocalMove(box, {2.f, 0.f, 0.f}, 1.f)
                  .SetDelay(3.f)
                  .SetLoops(3, LoopType::Incremental)
                  .OnStart([&] { ++starts; })
                  .OnComplete([&] { ++completes; });
    // The tween is still inside its 3 s delay, so completing has to read the start value and fire
    // OnStart first. Each incremental loop adds 2 - 1 = 1, so three loops from x = 1 end on 4.
    t.Complete();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(box->GetTransform().LocalPosition(), glm::vec3(4.f, 0.f, 0.f));
}

}  // namespace
}  // namespace lf
