/*
 * Counts how often a pool of particle effects has to build a new one. The template's factory
 * raises a counter, and the test compares it with the pool's idle, busy and total counts through
 * prewarming, playing and recycling.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/ParticleSystem.h"
#include "vehicles/HitFxPool.h"

namespace lf {
namespace {

class HitFxPoolTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        owner = scene->CreateObject("Owner");
        link = Template<ParticleSystem>("Fx", [this](GameObject* root) {
            ++built;
            auto* ps = root->AddComponent<ParticleSystem>();
            ps->Looping = false;
            ps->PlayOnAwake = false;
            ps->Duration = 0.2f;
            ps->StartLifetime = {0.1f, 0.1f};
            ps->SetBursts({{0.f, 3}});
            return ps;
        });
    }
    GameObject* owner = nullptr;
    Template<ParticleSystem> link;
    int built = 0;
};

// Made with the encounter, the pool serves the fight's hits without building; a busier moment
// grows it by what it lacks, and finished effects serve again.
TEST_F(HitFxPoolTest, PrewarmedEffectsServeTheHitsAndComeBack) {
    HitFxPool pool;
    pool.Prewarm(link, &owner->GetTransform(), 2);
    // The number is a total to reach, not an amount to add, so repeating the call builds nothing.
    pool.Prewarm(link, &owner->GetTransform(), 2);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(pool.IdleCount(), 2u);
    EXPECT_EQ(owner->GetTransform().ChildCount(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_FALSE(owner->GetTransform().GetChild(i)->GetGameObject()->ActiveSelf());

    pool.Play(link, &owner->GetTransform(), {1.f, 0.f, 0.f});
    pool.Play(link, &owner->GetTransform(), {2.f, 0.f, 0.f});
    EXPECT_EQ(built, 2);
    EXPECT_EQ(pool.BusyCount(), 2u);
    // Both prewarmed effects are busy, so this builds exactly one more.
    pool.Play(link, &owner->GetTransform(), {3.f, 0.f, 0.f});
    EXPECT_EQ(built, 3);
    EXPECT_EQ(pool.Count(), 3u);

    // An effect ends about 0.3 s after it starts, 0.2 s of duration plus 0.1 s of lifetime, so all
    // three have finished when Recycle takes them back to idle.
    StepFor(1.f);
    pool.Recycle();
    EXPECT_EQ(pool.IdleCount(), 3u);
    pool.Play(link, &owner->GetTransform(), {});
    EXPECT_EQ(built, 3);
    // Prewarming never shrinks a pool that grew.
    pool.Prewarm(link, &owner->GetTransform(), 1);
    EXPECT_EQ(pool.Count(), 3u);
}

}  // namespace
}  // namespace lf
