/*
 * Tests how coroutines started on a component advance as the scene is stepped. SetUp puts one
 * Runner on a fresh object; a test starts a routine on it, steps frames and compares what the
 * routine wrote with what should have run by then. Routines report through references to locals of
 * the test body, so none may be resumed once those locals are gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SceneFixture.h"
#include "platform/core/GameObject.h"

namespace lf {
namespace {

class Runner : public Component {};

class RoutineTest : public SceneFixture {
protected:
    Runner* runner = nullptr;
    void SetUp() override {
        SceneFixture::SetUp();
        runner = scene->CreateObject("r")->AddComponent<Runner>();
    }
    // Frames until `flag` turns true, at a 1/30 s step.
    int FramesUntil(const bool& flag, int limit = 1000) {
        // The flag is read again after each step, so the result includes the frame that set it.
        // The limit turns a wait that never ends into -1 instead of a hang.
        for (int i = 1; i <= limit; ++i) {
            Step(1.f / 30.f);
            if (flag) return i;
        }
        return -1;
    }
};

// The coroutine keeps its own copy of s but only a reference to done, so the caller's flag must
// outlive the wait.
Routine WaitScaled(float s, bool& done) {
    co_await Seconds(s);
    done = true;
}
Routine WaitReal(float s, bool& done) {
    co_await RealSeconds(s);
    done = true;
}

TEST_F(RoutineTest, ScaledAndUnscaledWaitsUnderHalfTimeScale) {
    // At 1/30 s frames, half a second is 15 frames; at time scale 0.5 scaled waits take twice as long.
    struct Case {
        bool scaled;
        float timeScale;
        int frames;
    } cases[] = {{true, 1.f, 15}, {true, 0.5f, 30}, {false, 0.5f, 15}, {false, 1.f, 15}};
    for (const auto& c : cases) {
        // The time scale is static state, so each case sets it before its routine starts; the last
        // case leaves it at 1.
        Time::SetTimeScale(c.timeScale);
        bool done = false;
        runner->StartRoutine(c.scaled ? WaitScaled(0.5f, done) : WaitReal(0.5f, done));
        EXPECT_EQ(FramesUntil(done), c.frames) << "scaled=" << c.scaled << " scale=" << c.timeScale;
    }
}

Routine Sequence(std::vector<int>& log) {
    log.push_back(1);
    co_await NextFrame();
    log.push_back(2);
    co_await EndOfFrame();
    log.push_back(3);
}

TEST_F(RoutineTest, RunsAtOnceThenOnePhasePerAwait) {
    std::vector<int> log;
    runner->StartRoutine(Sequence(log));
    EXPECT_EQ(log, (std::vector<int>{1}));
    Step();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));  // next frame, then the end of that same frame
    EXPECT_EQ(runner->RunningRoutineCount(), 0u);
}

Routine Child(std::vector<int>& log) {
    log.push_back(10);
    co_await NextFrame();
    log.push_back(11);
}
Routine Parent(std::vector<int>& log) {
    co_await Child(log);
    log.push_back(20);
    // The log already holds 10, 11 and 20 here, so the condition is true at once, yet the routine
    // still waits for the next check: 21 comes one Step later.
    co_await Until([&log] { return log.size() >= 3; });
    log.push_back(21);
}

TEST_F(RoutineTest, NestedRoutineResumesParentWhenDone) {
    std::vector<int> log;
    runner->StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<int>{10}));
    Step();
    EXPECT_EQ(log, (std::vector<int>{10, 11, 20}));
    Step();  // conditions are checked once per frame, after Update
    EXPECT_EQ(log, (std::vector<int>{10, 11, 20, 21}));
}

Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, StoppedWithOwnerDisableAndDestroy) {
    int ticks = 0;
    RoutineHandle h = runner->StartRoutine(Forever(ticks));
    Step();
    EXPECT_TRUE(runner->IsRoutineRunning(h));
    runner->GetGameObject()->SetActive(false);
    int before = ticks;
    Step();
    EXPECT_EQ(ticks, before);
    EXPECT_FALSE(runner->IsRoutineRunning(h));
    runner->GetGameObject()->SetActive(true);
    Step();
    EXPECT_EQ(ticks, before);  // not resumed by re-enabling

    runner->StartRoutine(Forever(ticks));
    // The count is sampled one Step later, so a tick during the frame of the destruction is
    // allowed and a later one fails. The runner is not touched after this.
    GameObject::Destroy(runner->GetGameObject());
    Step();
    before = ticks;
    Step();
    EXPECT_EQ(ticks, before);
}

// Stopping lets the running body go on to its next co_await: ticks is 1 at the start and 2 in the
// first frame, and the third increment is not reached.
Routine StopsItself(Runner* owner, int& ticks) {
    ++ticks;
    co_await NextFrame();
    owner->StopAllRoutines();  // freeing our own frame here would be fatal: it must wait
    ++ticks;
    co_await NextFrame();
    ++ticks;
}

TEST_F(RoutineTest, RoutineStoppingItsOwnerIsSafe) {
    int ticks = 0;
    runner->StartRoutine(StopsItself(runner, ticks));
    Step();
    Step();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(runner->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, InactiveComponentCannotStartRoutines) {
    LogCapture log;
    runner->SetEnabled(false);
    int ticks = 0;
    RoutineHandle h = runner->StartRoutine(Forever(ticks));
    EXPECT_FALSE(h);
    // Forever counts before its first wait, so zero shows that the refused body did not run at
    // all.
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace lf
