#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "TweenFixture.h"

// Counts heap allocations made while `counting` is on, for the whole test binary.
namespace {
bool counting = false;
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace lf {
namespace {

using TweenAllocations = TweenFixture;

TEST_F(TweenAllocations, SteadyPlayAllocatesNothing) {
    AnimationCurve curve = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    std::vector<GameObject*> objects;
    float sink = 0.f;
    int ticks = 0;
    for (int i = 0; i < 200; ++i) {
        GameObject* o = scene->CreateObject("o");
        objects.push_back(o);
        tweens->LocalMove(o, {1.f, 2.f, 3.f}, 0.5f + 0.01f * i).SetLoops(-1, LoopType::Yoyo).SetEase(&curve);
        tweens->Value(0.f, 1.f, 0.3f, [&sink](float v) { sink += v; })
            .SetLoops(-1, LoopType::Restart)
            .SetTarget(o)
            .OnUpdate([&ticks] { ++ticks; });
    }
    tweens->ShakePosition(objects[0], 100.f, 1.f);
    tweens->PunchScale(objects[1], glm::vec3(0.2f), 100.f);
    tweens->LocalRotate(objects[2], {0.f, 360.f, 0.f}, 1.f).SetLoops(-1, LoopType::Incremental);
    // Short tweens without callbacks come and go: their records and list slots are reused.
    auto churn = [&](int frame) {
        if (frame % 10 == 0) tweens->Scale(objects[3 + frame % 50], 1.1f, 0.05f);
    };
    for (int f = 0; f < 60; ++f) {
        churn(f);
        Step();
    }
    counting = true;
    for (int f = 60; f < 360; ++f) {
        churn(f);
        Step();
    }
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(ticks, 0);
    EXPECT_GT(sink, 0.f);
}

// Tweens made while playing, with callbacks that capture as much as the game's do, a curve ease
// and delayed calls: once the pool has grown, making them allocates nothing either.
TEST_F(TweenAllocations, TweensWithCallbacksMadeInPlayAllocateNothing) {
    AnimationCurve curve = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    GameObject* o = scene->CreateObject("o");
    struct Payload {
        float* sink;
        int* done;
        glm::vec3 a, b, c;
    };
    float sink = 0.f;
    int done = 0;
    const Payload p{&sink, &done, {1.f, 2.f, 3.f}, {}, {}};
    auto make = [&] {
        tweens->Value(0.f, 1.f, 0.05f, [p](float v) { *p.sink += v + p.a.x; })
            .SetEase(curve)
            .SetTarget(o)
            .OnStart([p] { *p.sink += p.b.y; })
            .OnComplete([p] { ++*p.done; });
        tweens->Value(glm::vec3(0.f), p.a, 0.05f, [p](glm::vec3 v) { *p.sink += v.z; });
        tweens->DelayedCall(0.02f, [p] { ++*p.done; });
    };
    for (int f = 0; f < 60; ++f) {
        make();
        Step();
    }
    counting = true;
    allocations = 0;
    for (int f = 0; f < 120; ++f) {
        make();
        Step();
    }
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(done, 300);
    EXPECT_GT(sink, 0.f);
}

}  // namespace
}  // namespace lf
