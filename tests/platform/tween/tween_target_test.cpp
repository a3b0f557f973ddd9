/*
 * Pins down how tweens end other than by playing out: by a kill on their target, by the target's
 * destruction, from inside a callback, or by KillAll. Each test starts tweens on the fixture's
 * service, advances time in fixed frames, and then checks both the object's values and the
 * callback counts. Handles are tested as weak references, which must go quiet once their tween, or
 * the service behind it, is gone. The last test covers how a service is found through its scene.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"

namespace lf {
namespace {

class TweenTargets : public TweenFixture {
protected:
    // Callbacks hold this by reference, so an instance has to outlive the tweens it is hooked to.
    struct Counts {
        int updates = 0;
        int completes = 0;
    };
    // Hooks counters on a tween.
    static Tween Count(Tween t, Counts& c) {
        // Returns the same tween, so a caller can keep the handle. A later OnUpdate or OnComplete
        // on that handle replaces the counter set here.
        return t.OnUpdate([&c] { ++c.updates; }).OnComplete([&c] { ++c.completes; });
    }
};

TEST_F(TweenTargets, KillTweensOfStopsOnlyThatObject) {
    // Both passes share one scene, and the callbacks refer to locals of the pass, so every tween
    // has to be over before the pass ends.
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "kill");
        GameObject* car = scene->CreateObject("car");
        GameObject* other = scene->CreateObject("other");
        Counts move, scale, value, bystander;
        float fade = 0.f;
        Count(tweens->LocalMove(car, {10.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear), move);
        // With a 5 s delay this tween is still waiting at the kill after 0.5 s, yet it counts as
        // one of the car's three.
        Count(tweens->Scale(car, 2.f, 1.f).SetEase(Ease::Linear).SetDelay(5.f), scale);
        Count(tweens->Value(0.f, 1.f, 1.f, [&](float v) { fade = v; }).SetTarget(car), value);
        Tween keep = Count(tweens->LocalMove(other, {0.f, 5.f, 0.f}, 1.f), bystander);
        Frames(30);
        EXPECT_EQ(tweens->CountTweensOf(car), 3);

        EXPECT_EQ(tweens->KillTweensOf(car, complete), 3);
        EXPECT_FALSE(tweens->IsTweening(car));
        EXPECT_TRUE(keep.IsActive());
        if (complete) {
            EXPECT_EQ(car->GetTransform().LocalPosition(), glm::vec3(10.f, 0.f, 0.f));
            EXPECT_EQ(car->GetTransform().LocalScale(), glm::vec3(2.f));  // even before its delay ran out
            EXPECT_EQ(fade, 1.f);
            EXPECT_EQ(move.completes + scale.completes + value.completes, 3);
        } else {
            // 30 frames are half of the 1 s duration, so a linear move to 10 stands at 5 when a
            // plain kill freezes it.
            EXPECT_NEAR(car->GetTransform().LocalPosition().x, 5.f, 1e-3f);
            EXPECT_EQ(car->GetTransform().LocalScale(), glm::vec3(1.f));
            EXPECT_EQ(move.completes + scale.completes + value.completes, 0);
        }
        // Read after the kill, because completing may itself run an update. The next 60 frames
        // must add nothing, while they take the bystander to 90 frames, past its 1 s end.
        const int updatesAfterKill = move.updates + scale.updates + value.updates;
        Frames(60);
        EXPECT_EQ(move.updates + scale.updates + value.updates, updatesAfterKill);
        EXPECT_EQ(bystander.completes, 1);
        EXPECT_EQ(tweens->KillTweensOf(car), 0);
    }
}

TEST_F(TweenTargets, TweensOfADestroyedObjectDieWithoutCallbacks) {
    GameObject* car = scene->CreateObject("car");
    GameObject* wheel = scene->CreateObject("wheel", car);
    Counts move, wheelSpin, value, call;
    Tween t = Count(tweens->Move(car, {0.f, 0.f, 50.f}, 1.f), move);
    // The wheel is only a child of the car, so its tween has to die through the destruction of the
    // parent.
    Count(tweens->LocalRotate(wheel, {90.f, 0.f, 0.f}, 1.f), wheelSpin);
    Count(tweens->Value(0.f, 1.f, 1.f, [](float) {}).SetTarget(car), value);
    Count(tweens->DelayedCall(0.5f, [] {}).SetTarget(car), call);
    Frames(10);
    GameObject::Destroy(car);  // gone at the end of this frame
    Step();
    // The snapshot waits until after the Step, since the destruction is deferred and the tweens
    // may still update during that frame.
    const int updates = move.updates + wheelSpin.updates + value.updates;
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens->ActiveCount(), 0u);
    Frames(120);
    EXPECT_EQ(move.updates + wheelSpin.updates + value.updates, updates);
    EXPECT_EQ(move.completes + wheelSpin.completes + value.completes + call.completes, 0);
    // Killing with "complete" afterwards does nothing either.
    t.Kill(true);
    EXPECT_EQ(move.completes, 0);
}

TEST_F(TweenTargets, ObjectDestroyedInsideACallbackGetsNoMoreCallbacks) {
    GameObject* a = scene->CreateObject("a");
    GameObject* b = scene->CreateObject("b");
    Counts bc;
    // a's last update destroys b at once; b's tween ends on the same frame but must stay quiet.
    tweens->LocalMove(a, {1.f, 0.f, 0.f}, 0.5f).OnComplete([b] { GameObject::DestroyImmediate(b); });
    // Created after a's tween and expected to update after it: on frame 30 a completes and
    // destroys b before b's turn comes. If b went first, its last update would be counted.
    Count(tweens->LocalMove(b, {1.f, 0.f, 0.f}, 0.5f), bc);
    Frames(29);
    const int updates = bc.updates;
    Step();
    EXPECT_EQ(bc.updates, updates);
    EXPECT_EQ(bc.completes, 0);
}

TEST_F(TweenTargets, KillingFromCallbacksIsSafe) {
    GameObject* car = scene->CreateObject("car");
    Counts self, sibling;
    Tween t;
    // The handle is declared before this assignment so that the callback below can capture it by
    // reference and kill its own tween.
    t = Count(tweens->LocalMove(car, {1.f, 0.f, 0.f}, 1.f), self);
    // Takes the place of the counter from Count. If both ran, the count would rise by two a frame,
    // this check would see 2, 4, 6, and the kill at 3 would never happen.
    t.OnUpdate([&] {
        if (++self.updates == 3) t.Kill();
    });
    Count(tweens->Scale(car, 3.f, 1.f), sibling);
    Frames(10);
    EXPECT_EQ(self.updates, 3);
    EXPECT_EQ(self.completes, 0);
    EXPECT_EQ(sibling.updates, 10);

    // The bounce pattern: a completion that resets the object and kills all its tweens, itself included.
    GameObject* badge = scene->CreateObject("badge");
    int completes = 0;
    // The completing kill reaches the badge's tweens while one of them is inside its own
    // OnComplete. That one must not complete again, or the callback would re-enter itself; the
    // count of 1 checks this.
    tweens->Scale(badge, 1.15f, 0.3f).SetEase(Ease::Punch).OnComplete([&] {
        ++completes;
        badge->GetTransform().SetLocalScale(glm::vec3(1.f));
        tweens->KillTweensOf(badge, true);
    });
    Tween spin = tweens->LocalRotate(badge, {0.f, 90.f, 0.f}, 5.f);
    // The scale ends on frame 18 (0.3 s), long before the 5 s spin could reach 90 degrees by
    // itself.
    Frames(30);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(spin.IsActive());
    EXPECT_NEAR(badge->GetTransform().LocalEulerAngles().y, 90.f, 1e-3f);  // completed by the kill
    EXPECT_EQ(tweens->CountTweensOf(badge), 0);
}

TEST_F(TweenTargets, ATweenMadeInACallbackStartsNextFrame) {
    float second = -1.f;
    int secondStarts = 0;
    tweens->DelayedCall(0.25f, [&] {
        tweens->Value(0.f, 1.f, 1.f, [&](float v) { second = v; }).SetEase(Ease::Linear).OnStart([&] {
            ++secondStarts;
        });
    });
    // One 0.25 s step fires the call and creates the inner tween, which must not advance in that
    // same step. The value is still -1, so its setter has not run either.
    Quarters(1);
    EXPECT_EQ(secondStarts, 0);
    EXPECT_EQ(second, -1.f);
    Quarters(1);
    EXPECT_EQ(secondStarts, 1);
    EXPECT_NEAR(second, 0.25f, 1e-6f);
}

TEST_F(TweenTargets, StaleHandlesTouchNothing) {
    int completes = 0;
    Tween first = tweens->DelayedCall(0.f, [&] { ++completes; });
    Step();
    EXPECT_FALSE(first.IsActive());
    // The freed slot goes to the next tween; the old handle must not reach it.
    Tween second = tweens->DelayedCall(1.f, [&] { completes += 10; });
    first.Kill();
    first.Complete();
    // If these setters reached the second tween, its 9 s delay would keep it from firing within
    // the 60 frames below.
    first.SetDelay(9.f).SetLoops(-1);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(first == second);
    Frames(60);
    // 1 from the first call and 10 from the second, each fired once.
    EXPECT_EQ(completes, 11);

    // A default-made handle refers to no tween: calls on it do nothing and its duration reads 0.
    Tween none;
    EXPECT_FALSE(none.IsActive());
    none.Kill(true);
    EXPECT_EQ(none.Duration(), 0.f);

    // A handle outlives its scene's service quietly.
    Tween orphan;
    {
        // The inner scope destroys this scene, and the service installed in it, while the handle
        // lives on outside.
        Scene other("Other");
        orphan = TweenService::Install(other).DelayedCall(1.f, [] {});
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Kill(true);
}

TEST_F(TweenTargets, KillAll) {
    int completes = 0;
    GameObject* a = scene->CreateObject("a");
    tweens->LocalMove(a, {1.f, 1.f, 1.f}, 1.f).OnComplete([&] { ++completes; });
    tweens->DelayedCall(1.f, [&] { ++completes; });
    // The return value is the number of tweens ended. No frame has been stepped, so the end
    // position and both callbacks come from the kill alone.
    EXPECT_EQ(tweens->KillAll(true), 2);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(a->GetTransform().LocalPosition(), glm::vec3(1.f));
    tweens->DelayedCall(1.f, [&] { ++completes; });
    EXPECT_EQ(tweens->KillAll(), 1);
    // 1.5 s would be enough for the 1 s call to fire, had the plain kill not dropped it.
    Frames(90);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTargets, ServiceLookup) {
    // Installing twice on one scene gives back the service already there.
    EXPECT_EQ(&TweenService::Install(*scene), tweens);
    EXPECT_EQ(TweenService::Of(*scene), tweens);
    EXPECT_EQ(&TweenService::Get(), tweens);

    Scene bare("Bare");
    bare.MakeActive();
    LogCapture log;
    TweenService& fallback = TweenService::Get();
    EXPECT_NE(&fallback, tweens);
    EXPECT_TRUE(log.Contains("no tween service"));
    int calls = 0;
    Tween t = fallback.DelayedCall(0.f, [&] { ++calls; });
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(TweenService::Of(bare), nullptr);
    scene->MakeActive();

    // A null object gives an inactive handle and a log entry naming the call, not a crash.
    EXPECT_FALSE(tweens->LocalMove(nullptr, {}, 1.f).IsActive());
    EXPECT_TRUE(log.Contains("LocalMove: no object"));
}

}  // namespace
}  // namespace lf
