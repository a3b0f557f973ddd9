#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "SceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/InlineFunction.h"
#include "platform/core/Routine.h"

#include "CountingNew.h"

namespace lf {
namespace {

// A capture as big as the callbacks of the game get: a pointer, a handle and two vectors' worth.
struct Capture {
    int* hits;
    std::array<float, 12> payload;
};

TEST(InlineFunctionTest, EmptySourcesGiveAnEmptyOneAndCallingItThrows) {
    const std::function<void()> none;
    void (*nullFn)() = nullptr;
    const InlineFunction<void(), 32> smallEmpty;
    const InlineFunction<void()> cases[] = {InlineFunction<void()>(), nullptr, none, nullFn, smallEmpty};
    for (const auto& f : cases) {
        EXPECT_FALSE(f);
        EXPECT_THROW(f(), std::bad_function_call);
    }
}

TEST(InlineFunctionTest, CopiesAndMovesKeepTheirOwnCaptures) {
    auto counter = std::make_shared<int>(0);
    InlineFunction<int(int)> add = [counter](int v) { return *counter += v; };
    InlineFunction<int(int)> copy = add;
    EXPECT_EQ(copy(2), 2);
    EXPECT_EQ(add(3), 5);  // both hold the same shared counter, each its own copy of the pointer
    EXPECT_EQ(counter.use_count(), 3);

    InlineFunction<int(int)> moved = std::move(copy);
    EXPECT_FALSE(copy);  // NOLINT: checking the moved-from state on purpose
    EXPECT_EQ(moved(1), 6);
    EXPECT_EQ(counter.use_count(), 3);
    moved = nullptr;
    add = InlineFunction<int(int)>();
    EXPECT_EQ(counter.use_count(), 1) << "dropping a function releases its captures";

    // A smaller one is held whole; a std::function with a target is held as it is.
    const InlineFunction<int(int), 16> small = [](int v) { return v * 2; };
    const InlineFunction<int(int)> outer = small;
    EXPECT_EQ(outer(4), 8);
    const std::function<int(int)> plain = [](int v) { return v + 1; };
    EXPECT_EQ(InlineFunction<int(int)>(plain)(1), 2);
}

TEST(InlineFunctionTest, MakingCopyingAndCallingAllocateNothing) {
    int hits = 0;
    Capture capture{&hits, {}};
    newCount = 0;
    countNews = true;
    {
        InlineFunction<void()> f = [capture] { ++*capture.hits; };
        InlineFunction<void()> g = f;
        InlineFunction<void()> h = std::move(f);
        g();
        h();
        g = h;
        g();
    }
    countNews = false;
    EXPECT_EQ(newCount.load(), 0);
    EXPECT_EQ(hits, 3);
}

class Runner : public Component {};

Routine Count(int& ticks, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++ticks;
        co_await NextFrame();
    }
}

Routine Outer(int& ticks) {
    co_await Count(ticks, 2);
    co_await Until([&ticks] { return ticks >= 2; });
}

class RoutineFramesTest : public SceneFixture {};

// A routine's coroutine frame goes back to a free list when it ends: starting the same kinds of
// routines again, nested ones and waits on a predicate included, allocates nothing.
TEST_F(RoutineFramesTest, RestartedRoutinesReuseTheirFrames) {
    auto* runner = scene->CreateObject("r")->AddComponent<Runner>();
    int ticks = 0;
    auto round = [&] {
        runner->StartRoutine(Count(ticks, 3));
        runner->StartRoutine(Outer(ticks));
        for (int i = 0; i < 5; ++i) Step();
    };
    round();
    ASSERT_EQ(runner->RunningRoutineCount(), 0u);
    ASSERT_EQ(ticks, 5);
    EXPECT_GE(Routine::PooledFrameCount(), 3u) << "two outer frames and a nested one";
    newCount = 0;
    countNews = true;
    for (int r = 0; r < 10; ++r) round();
    countNews = false;
    EXPECT_EQ(newCount.load(), 0);
    EXPECT_EQ(ticks, 55);
}

}  // namespace
}  // namespace lf
