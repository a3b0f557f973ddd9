/*
 * Checks how a LaneRunner turns speed, frame time and offsets into a distance and a position.
 * Frames runs fixed steps through the fixture, and a run begins with StartRun; until then the
 * runner must not touch its object. The tests cover straight travel without a road, scaled time,
 * speed changes made in the same frame, halting and resuming, and offsets on a turned road.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/core/MathUtil.h"
#include "platform/road/LaneRunner.h"
#include "platform/road/TrackGenerator.h"

namespace lf {
namespace {

// A power-of-two step keeps the sums exact, so positions can be compared with ==.
constexpr float kDt = 1.f / 64.f;

class LaneRunnerTest : public SceneFixture {
protected:
    LaneRunner* MakeRunner() { return scene->CreateObject("Car")->AddComponent<LaneRunner>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step(kDt);
    }
};

TEST_F(LaneRunnerTest, PositionAfterFramesIsExact) {
    struct Case {
        float speed, x, y, z, start;
        int frames;
    };
    const Case cases[] = {
        {20.f, 0.f, 0.f, 0.f, 0.f, 64},
        {20.f, -9.f, 0.5f, 0.f, 0.f, 100},
        {8.f, 3.25f, 0.f, 13.f, 5.f, 32},
        {0.f, 2.f, 1.f, -13.f, 40.f, 10},
    };
    for (const Case& c : cases) {
        LaneRunner* r = MakeRunner();
        r->FollowSpeed = c.speed;
        r->X = c.x;
        r->Y = c.y;
        r->Z = c.z;
        r->StartRun(c.start);
        Frames(c.frames);
        // The third case gives 5 + 8 * 32 / 64 = 9. Its Z of 13 moves the object to 22 but is not
        // part of the distance.
        const float d = c.start + c.speed * kDt * static_cast<float>(c.frames);
        EXPECT_EQ(r->Distance(), d) << "speed " << c.speed;
        const glm::vec3 p = r->GetTransform().Position();
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.z, d + c.z);
        // Removed at once, so the frames of the next case move only its own runner.
        GameObject::DestroyImmediate(r->GetGameObject());
    }
}

TEST_F(LaneRunnerTest, ScaledTimeDrivesTheRun) {
    LaneRunner* r = MakeRunner();
    r->FollowSpeed = 20.f;
    r->StartRun();
    Time::SetTimeScale(0.5f);
    // 64 frames are one unscaled second, halved by the time scale: 20 * 0.5 = 10.
    Frames(64);
    EXPECT_EQ(r->Distance(), 10.f);
}

// Speeds written in Update (directly or by tweens after it) count in the same frame.
class SpeedSetter : public Component {
public:
    // Must be set before the first frame, since Update uses it without a check.
    LaneRunner* Runner = nullptr;
    float Speed = 0.f;

protected:
    void Update() override { Runner->FollowSpeed = Speed; }
};

TEST_F(LaneRunnerTest, SpeedSetInUpdateCountsThisFrame) {
    LaneRunner* r = MakeRunner();
    r->StartRun();
    // The setter registers after the runner, so frame order alone cannot explain the result.
    auto* setter = scene->CreateObject("Setter")->AddComponent<SpeedSetter>();
    setter->Runner = r;
    setter->Speed = 16.f;
    Frames(1);
    // 16 / 64 = 0.25. A runner that moved in its own Update would run before the setter and still
    // use the old speed.
    EXPECT_EQ(r->Distance(), 16.f * kDt);
}

TEST_F(LaneRunnerTest, FollowOffHaltsButOffsetsStillApply) {
    LaneRunner* r = MakeRunner();
    r->FollowSpeed = 20.f;
    r->StartRun(0.f);
    Frames(16);
    const float held = r->Distance();
    // 20 * 16 / 64 = 5, exact because of the step size.
    EXPECT_EQ(held, 5.f);

    r->Follow = false;
    // Changed while halted: the sideways offset must show although the distance stands still.
    r->X = 4.f;
    Frames(16);
    EXPECT_EQ(r->Distance(), held);
    EXPECT_EQ(r->GetTransform().Position(), glm::vec3(4.f, 0.f, held));

    r->Follow = true;
    // The run resumes from the held 5 and adds another 5; the frames spent halted are not made up.
    Frames(16);
    EXPECT_EQ(r->Distance(), 10.f);
}

// Speed and Follow alone do not start a run. Without StartRun the distance stays zero and a
// position set by others survives.
TEST_F(LaneRunnerTest, NotStartedRunnerLeavesTheObjectAlone) {
    LaneRunner* r = MakeRunner();
    r->GetTransform().SetPosition({1.f, 2.f, 3.f});
    r->FollowSpeed = 20.f;
    r->Follow = true;
    Frames(8);
    EXPECT_EQ(r->Distance(), 0.f);
    EXPECT_EQ(r->GetTransform().Position(), glm::vec3(1.f, 2.f, 3.f));
}

TEST_F(LaneRunnerTest, TurnedRoadKeepsLaneOffsetsPerpendicular) {
    // A generator turned 90 degrees: the road runs along +x from (100, 0, 50).
    GameObject* g = scene->CreateObject("Generator");
    g->GetTransform().SetPosition({100.f, 0.f, 50.f});
    g->GetTransform().SetEulerAngles({0.f, 90.f, 0.f});
    auto* gen = g->AddComponent<TrackGenerator>();

    LaneRunner* r = MakeRunner();
    r->SetRoad(gen);
    r->X = 3.f;
    r->Y = 1.f;
    r->FollowSpeed = 20.f;
    // No frame runs before the position is read, so StartRun itself has to place the object.
    r->StartRun(10.f);
    const RoadFrame f = gen->Path().Evaluate(10.f);
    const glm::vec3 p = r->GetTransform().Position();
    EXPECT_NEAR(glm::dot(p - f.Position, f.Right), 3.f, 1e-4f);
    EXPECT_NEAR(glm::dot(p - f.Position, f.Up), 1.f, 1e-4f);
    EXPECT_NEAR(glm::dot(p - f.Position, f.Forward), 0.f, 1e-4f);
    // Ten along +x from 100 gives 110. With forward on +x, right is -z, so the lane offset of 3
    // takes z from 50 to 47.
    EXPECT_NEAR(glm::length(p - glm::vec3(110.f, 1.f, 47.f)), 0.f, 1e-4f);
}

}  // namespace
}  // namespace lf
