/*
 * Steps a scene through two behaviours: a pooled particle effect that switches itself off and
 * calls back when its lifetime ends, and a body that freezes or vanishes once it lies below the
 * road. The effect tests count callbacks in one shared counter, so a missing or repeated return
 * shows up as a wrong number. The body test compares three positions after the same short step.
 */
#include "core/GameFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "road/DropedBody.h"
#include "weapons/ParticlesPoolObject.h"

namespace lf {
namespace {

class PooledEffectTest : public SceneFixture {
protected:
    ParticlesPoolObject* Effect(GameObject* parent, float lifeTime) {
        GameObject* go = scene->CreateObject("Fx", parent);
        auto* fx = go->AddComponent<ParticlesPoolObject>();
        fx->lifeTime = lifeTime;
        GameObject* inner = go->CreateChild("Sparks");
        auto* ps = inner->AddComponent<ParticleSystem>();
        ps->PlayOnAwake = false;
        inner->SetActive(false);  // found even when switched off
        // Left inactive, so the tests can see that OnCreateFromPool is what switches the object
        // on.
        go->SetActive(false);
        return fx;
    }
    int done = 0;
};

TEST_F(PooledEffectTest, AnEffectReportsBackWhenItsLifetimeIsOver) {
    ParticlesPoolObject* fx = Effect(nullptr, 0.5f);
    ASSERT_EQ(fx->PSystems().size(), 1u);
    fx->OnCreateFromPool([this] { ++done; });
    EXPECT_TRUE(fx->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(fx->PSystems()[0]->IsPlaying());
    // 0.4 s is short of the 0.5 s lifetime; the next 0.2 s brings the total to 0.6 s and passes
    // it.
    StepFor(0.4f);
    EXPECT_EQ(done, 0);
    StepFor(0.2f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(fx->GetGameObject()->ActiveSelf());

    fx->OnCreateFromPool([this] { ++done; });  // reused from its pool
    StepFor(0.6f);
    EXPECT_EQ(done, 2);
}

TEST_F(PooledEffectTest, OnAnInactiveObjectItIsBackInItsPoolAtOnce) {
    GameObject* hidden = scene->CreateObject("HiddenOwner");
    hidden->SetActive(false);
    ParticlesPoolObject* fx = Effect(hidden, 0.5f);
    // The hidden parent keeps the effect inactive in the hierarchy, so the callback runs inside
    // this call, before any step.
    fx->OnCreateFromPool([this] { ++done; });
    EXPECT_EQ(done, 1);
    StepFor(1.f);
    EXPECT_EQ(done, 1);
}

TEST_F(PooledEffectTest, AnEffectSwitchedOffEarlyNeverReportsBack) {
    ParticlesPoolObject* fx = Effect(nullptr, 0.5f);
    fx->OnCreateFromPool([this] { ++done; });
    StepFor(0.2f);
    // Switching off mid-life drops the pending callback, and switching on again does not resume
    // it.
    fx->GetGameObject()->SetActive(false);
    fx->GetGameObject()->SetActive(true);
    StepFor(1.f);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(fx->IsLiving());
}

class FallenBodyTest : public GameFixture {};

TEST_F(FallenBodyTest, BelowTheRoadABodyFreezesInViewAndGoesOutOfView) {
    PhysicsWorld::Install(*scene);
    AddFloatingTexts(*scene);  // a camera behind the origin looking down +z
    auto body = [this](const char* name, glm::vec3 pos) {
        GameObject* go = scene->CreateObject(name);
        go->GetTransform().SetPosition(pos);
        go->AddComponent<BoxCollider>();
        auto* rb = go->AddComponent<Rigidbody>();
        go->AddComponent<DropedBody>();
        return rb;
    };
    Rigidbody* seen = body("Seen", {0.f, -10.5f, 40.f});
    // Differs from the first body only in the sign of z, which puts it behind the camera.
    Rigidbody* unseen = body("Unseen", {0.f, -10.5f, -40.f});
    Rigidbody* above = body("Above", {0.f, 5.f, 40.f});
    StepFor(0.1f);
    EXPECT_TRUE(seen->IsKinematic());
    EXPECT_FALSE(seen->UseGravity());
    EXPECT_TRUE(seen->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(unseen->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(above->IsKinematic());
}

}  // namespace
}  // namespace lf
