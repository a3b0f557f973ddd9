/*
 * Checks the jump of a roof jumper from an enemy car to the player car. The jumper hangs under a
 * jump root of its own, which the xMove and yMove curves carry across after a short wait. If the
 * jump meets a roof of the player car, the jumper explodes there and damages the player once; if
 * not, it drops off at the end. A roof is placed only by the tests that want one, and time is
 * advanced in small stretches to look at each stage.
 */
#include <gtest/gtest.h>

#include "DriverFixture.h"
#include "crews/CarDriverRoofJumper.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"

namespace lf {
namespace {

class JumperTest : public DriverFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because everything below needs its scene, and the curves are
        // set before the first frame is stepped.
        DriverFixture::SetUp();
        MakePlayerCar();
        car = scene->CreateObject("EnemyCar");
        jumper = MakeCharacter<CarDriverRoofJumper>(AnimationType::RoofJumper, 20.f, car);
        jumper->spearRoot = jumper->GetGameObject()->CreateChild("Spear");
        // A bare object is enough for the effect, since BlowFx finds it by name.
        jumper->blowFxRoot = Template<GameObject>("Blow", [](GameObject* g) { return g; });
        // Over to x = 3 in an arc that comes down to the roof height at the end.
        jumper->xMove = AnimationCurve::Linear(0.f, 0.f, 1.f, 3.f);
        // Each key holds time, value and the two tangents: the arc rises to 1.5 halfway and ends
        // at 0.5.
        jumper->yMove =
            AnimationCurve({{0.f, 0.f, 4.f, 4.f}, {0.5f, 1.5f, 0.f, 0.f}, {1.f, 0.5f, -4.f, -4.f}});
        Step();
    }
    // A roof of the player car where the jump ends (the roster's player car runs off along the road).
    void PlaceRoof() {
        // x = 3 matches the end of xMove. The default unit box reaches 0.5 above its centre, so
        // the roof's top lies at -0.2 + 0.5 = 0.3.
        GameObject* roof = scene->CreateObject("PlayerRoof");
        roof->SetLayer(LayerMask::CarPartsPlayer);
        roof->GetTransform().SetPosition({3.f, -0.2f, 0.f});
        roof->AddComponent<BoxCollider>();
    }
    // Looks under the player car's view, where the effect is attached; null means that none is
    // there.
    GameObject* BlowFx() const {
        GameObject* view = player->MainCarView()->GetGameObject();
        return view->FindInChildren("Blow");
    }

    GameObject* car = nullptr;
    CarDriverRoofJumper* jumper = nullptr;
};

// The chain is car, jump root, jumper, so the curves can move the root relative to the car.
TEST_F(JumperTest, JumpsFromItsOwnRoot) {
    ASSERT_NE(jumper->JumpRoot(), nullptr);
    EXPECT_EQ(jumper->GetGameObject()->Parent(), jumper->JumpRoot());
    EXPECT_EQ(jumper->JumpRoot()->Parent(), car);
}

// With no roof placed the jumper crosses and drops. At 0.3 s it has not moved, at 0.7 s it is past
// x = 2 of 3, and at 0.85 s the jump is over.
TEST_F(JumperTest, MissFallsOffWhenTheJumpEnds) {
    jumper->Jump();
    EXPECT_EQ(jumper->_driverAnimator->TriggerCount(CharacterAnimator::JumpTrigger), 1);
    StepFor(0.3f);
    EXPECT_NEAR(jumper->JumpRoot()->GetTransform().LocalPosition().x, 0.f, 1e-3f);  // still waiting
    StepFor(0.4f);
    EXPECT_FALSE(jumper->IsDroped());
    EXPECT_GT(jumper->JumpRoot()->GetTransform().LocalPosition().x, 2.f);
    StepFor(0.15f);
    EXPECT_TRUE(jumper->IsDroped());
    EXPECT_FALSE(jumper->HasLanded());
    EXPECT_TRUE(player->shots.empty());
    EXPECT_EQ(sounds->Count(SoundManager::ExplosionKey), 0);
}

TEST_F(JumperTest, LandingBlowsUpOnThePlayerCar) {
    SetRemote(R"({"JumperDamage": 35})");
    PlaceRoof();
    jumper->Jump();
    StepFor(0.85f);
    ASSERT_TRUE(jumper->HasLanded());
    EXPECT_TRUE(jumper->IsDroped());
    EXPECT_FALSE(jumper->IsJumping());
    EXPECT_FALSE(jumper->spearRoot->ActiveSelf());
    EXPECT_EQ(player->shots, std::vector<float>{35.f});
    EXPECT_EQ(sounds->Count(SoundManager::ExplosionKey), 1);
    GameObject* fx = BlowFx();
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->ActiveSelf());
    EXPECT_NEAR(fx->GetTransform().Position().y, 0.3f, 0.05f);  // the top of the roof
    // One second after the start of the jump the jumper has left the car's hierarchy.
    StepFor(0.15f);
    EXPECT_EQ(jumper->GetGameObject()->Parent(), scene->Root());  // detached
    StepFor(1.f);
    EXPECT_EQ(player->shots.size(), 1u);  // once
    StepFor(2.f);
    EXPECT_EQ(BlowFx(), nullptr);  // played and gone
}

TEST_F(JumperTest, BlownOffMidJumpNeverLands) {
    // The roof is there so that a landing would be possible; without it the checks below would
    // prove nothing.
    PlaceRoof();
    jumper->Jump();
    StepFor(0.5f);
    jumper->DropDriverBlow(jumper->GetTransform().Position() + glm::vec3(0.f, -1.f, 0.f), 500.f);
    EXPECT_FALSE(jumper->IsJumping());
    // Runs well past the 0.85 s at which an undisturbed jump has landed.
    StepFor(1.f);
    EXPECT_FALSE(jumper->HasLanded());
    EXPECT_TRUE(player->shots.empty());
    jumper->Jump();  // a dropped jumper stays down
    EXPECT_FALSE(jumper->IsJumping());
}

}  // namespace
}  // namespace lf
