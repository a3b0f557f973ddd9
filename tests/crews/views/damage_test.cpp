/*
 * Checks how enemy and player car views take, scale and report damage. Tests usually set the
 * remote tuning and player progress first, then build a view and call OnCarCreated, because the
 * multiplier, thorns and health are expected to be settled by that call. DamageTest listens to the
 * static OnCarDamaged event for the whole test and collects what it raises in reports, so a test
 * can check the count and the order of hits. The remaining tests read health, effects and
 * cooldowns straight from the view.
 */
#include "ViewFixture.h"
#include "platform/render/ParticleSystem.h"

namespace lf {
namespace {

class DamageTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        sub = CarViewBase::OnCarDamaged.Subscribe([this](bool bot, float f) { reports.push_back({bot, f}); });
    }
    struct Report {
        bool bot;
        float fraction;
    };
    Subscription sub;
    std::vector<Report> reports;
};

TEST_F(DamageTest, EnemyDamageGrowsWithCompletedDifficultyLevels) {
    SetRemote(R"({"damageMpBase":1,"damageMpStep":0.3,"damageMpMax":2,"ThornsChance":0})");
    struct Case {
        // The multiplier is base + step * levels, capped at the max: 2 levels give 1 + 0.3 * 2 =
        // 1.6, while 5 levels would give 2.5 and are held at 2.
        int levelsComplete;
        float mp;
    } cases[] = {{0, 1.f}, {2, 1.6f}, {5, 2.f}};
    for (const Case& c : cases) {
        PlayerManager::SetDifficultyLevelsComplete(c.levelsComplete);
        auto* v = MakeView<CarViewEnemy>(0);
        v->OnCarCreated(Health(CarType::CarOne));
        EXPECT_FLOAT_EQ(v->DamageMp, c.mp);
        EXPECT_FLOAT_EQ(v->GunDamage(), 10.f * c.mp);
        EXPECT_FLOAT_EQ(v->PushDamage(), 20.f * c.mp);
        // The player's own push is never scaled.
        auto* p = MakeView<CarViewPlayer>(0);
        p->OnCarCreated(Health(CarType::Player));
        EXPECT_FLOAT_EQ(p->PushDamage(), 20.f);
    }
}

TEST_F(DamageTest, WithTheDefaultTuningEnemyDamageIsNeverScaled) {
    // Uncapped, 3 levels would give 1.9 and 40 would give 13, so the max of 1 is what keeps the
    // multiplier flat.
    SetRemote(R"({"ThornsChance":0})");  // base 1, step 0.3, max 1
    for (int levelsComplete : {0, 3, 40}) {
        PlayerManager::SetDifficultyLevelsComplete(levelsComplete);
        auto* v = MakeView<CarViewEnemy>(0);
        v->OnCarCreated(Health(CarType::CarOne));
        EXPECT_FLOAT_EQ(v->DamageMp, 1.f) << levelsComplete;
        EXPECT_FLOAT_EQ(v->GunDamage(), 10.f) << levelsComplete;
    }
}

TEST_F(DamageTest, ThornsMultiplyThePushFromTheirLevelOn) {
    // A chance of 100 takes the luck out of the roll, which leaves the player level as the only
    // thing that decides. The open level itself counts: 4 is off, 5 is on.
    SetRemote(R"({"ThornsChance":100,"ThornsLevelOpen":5,"ThornsDamageMp":1.5})");
    struct Case {
        int level;
        bool thorns;
    } cases[] = {{4, false}, {5, true}, {9, true}};
    for (const Case& c : cases) {
        PlayerManager::SetPlayerLevel(c.level);
        auto* v = MakeView<CarViewEnemy>(0);
        GameObject* spike = v->GetGameObject()->CreateChild("Spike");
        // The spike has to be registered before OnCarCreated, since its active state is expected
        // to follow the thorns decision right after that call.
        v->allThorns.push_back(spike);
        v->OnCarCreated(Health(CarType::CarTwo));
        EXPECT_EQ(v->IsThornsOn, c.thorns) << "level " << c.level;
        EXPECT_EQ(spike->ActiveSelf(), c.thorns);
        // The base push of 20 times 1.5 gives 30.
        EXPECT_FLOAT_EQ(v->PushDamage(), c.thorns ? 30.f : 20.f);
    }
}

TEST_F(DamageTest, HealthStaysWithinZeroAndFull) {
    auto* v = MakeView<CarViewEnemy>(0);
    v->OnCarCreated(Health(CarType::CarOne, 100));
    EXPECT_FLOAT_EQ(v->CurrentCarHP(), 100.f);
    // DamageCar returns true when no health is left after the hit, not when the hit took some.
    EXPECT_FALSE(v->DamageCar(30.f));
    EXPECT_FLOAT_EQ(v->CurrentCarHP(), 70.f);
    EXPECT_FALSE(v->DamageCar(-500.f));  // heals, up to full only
    EXPECT_FLOAT_EQ(v->CurrentCarHP(), 100.f);
    EXPECT_TRUE(v->DamageCar(250.f));
    EXPECT_FLOAT_EQ(v->CurrentCarHP(), 0.f);
    EXPECT_TRUE(v->DamageCar(0.f));  // the car's health probe
    // The setter clamps as well, so writing a huge value can't lift the car above its full 100.
    v->SetCurrentCarHP(1e6f);
    EXPECT_FLOAT_EQ(v->CurrentCarHP(), 100.f);
}

TEST_F(DamageTest, DamageReportsTheHealthFractionUntilTheCarIsDestroyed) {
    auto* v = MakeView<CarViewEnemyBike>(0);
    v->OnCarCreated(Health(CarType::BikeOne, 200));
    v->DamageCar(50.f);
    // A hit of zero is reported like any other: 150 of 200 left gives 0.75 both times.
    v->DamageCar(0.f);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[0].bot);
    EXPECT_FLOAT_EQ(reports[0].fraction, 0.75f);
    EXPECT_FLOAT_EQ(reports[1].fraction, 0.75f);
    v->DestroyCar();
    // Once the car is destroyed, further damage must stay silent, so the count remains at 2.
    v->DamageCar(10.f);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_TRUE(v->IsCarDestroyed());
}

TEST_F(DamageTest, ThePlayerViewSpendsArmorFirst) {
    Player()->AddArmor(50, false);  // 150 of 300
    auto* v = MakeView<CarViewPlayer>(0);
    v->OnCarCreated(Health(CarType::Player));
    EXPECT_FLOAT_EQ(v->FullCarHp(), 300.f);
    EXPECT_FALSE(v->DamageCar(100.f));
    EXPECT_FLOAT_EQ(Player()->CurrentData().CurrentArmor, 50.f);
    EXPECT_FLOAT_EQ(v->CurrentCarHP(), 300.f);
    // Armor absorbs 50 of the 300 and health pays the other 250, which leaves 300 - 250 = 50.
    EXPECT_FALSE(v->DamageCar(300.f));  // 50 armor, 250 health
    EXPECT_FLOAT_EQ(v->CurrentCarHP(), 50.f);
    EXPECT_TRUE(v->DamageCar(50.f));
    // The hit that armor took completely is reported too, which is why three calls give three
    // reports.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_FALSE(reports[2].bot);
    EXPECT_FLOAT_EQ(reports[1].fraction, 50.f / 300.f);
}

TEST_F(DamageTest, SmokeDarkensWithDamageAndSparksComeLate) {
    struct Case {
        float health;  // of 100
        bool smoke, sparks;
        // The grey of the smoke is the health fraction left, so 50 of 100 gives 0.5 and a nearly
        // dead car smokes almost black.
        float grey;
    } cases[] = {{95.f, false, false, 0.f}, {50.f, true, false, 0.5f}, {20.f, true, true, 0.2f}};
    for (const Case& c : cases) {
        auto* v = MakeView<CarViewEnemy>(0);
        GameObject* smokeObject = v->GetGameObject()->CreateChild("Smoke");
        GameObject* sparksObject = v->GetGameObject()->CreateChild("Sparks");
        v->smoke = smokeObject->AddComponent<ParticleSystem>();
        v->sparks = sparksObject->AddComponent<ParticleSystem>();
        // Both effects start switched off, so an active object afterwards shows that the damage
        // turned it on.
        smokeObject->SetActive(false);
        sparksObject->SetActive(false);
        v->OnCarCreated(Health(CarType::CarOne, 100));
        v->DamageCar(100.f - c.health);
        EXPECT_EQ(smokeObject->ActiveSelf(), c.smoke) << c.health;
        EXPECT_EQ(sparksObject->ActiveSelf(), c.sparks) << c.health;
        if (c.smoke) {
            EXPECT_EQ(v->smoke->StartColor, glm::vec4(c.grey, c.grey, c.grey, 1.f));
        }
    }
    // A car without smoke has no damage effects at all, and that is fine.
    auto* bare = MakeView<CarViewEnemy>(0);
    bare->OnCarCreated(Health(CarType::CarOne, 100));
    EXPECT_FALSE(bare->DamageCar(90.f));
}

TEST_F(DamageTest, EnemyShotCooldownIsDrawnOnEveryRead) {
    auto* v = MakeView<CarViewEnemy>(0);
    CarHealth h = Health(CarType::CarOne);
    h.gunShootCdMin = 1.f;
    h.gunShootCdMax = 3.f;
    v->OnCarCreated(h);
    // Both start outside the 1 to 3 range on the far side, so the first read replaces them.
    float lo = 10.f, hi = 0.f;
    for (int i = 0; i < 200; ++i) {
        const float cd = v->ShotCd();
        lo = std::min(lo, cd);
        hi = std::max(hi, cd);
    }
    EXPECT_GE(lo, 1.f);
    EXPECT_LE(hi, 3.f);
    // A cooldown drawn once and kept would give equal lo and hi and fail one of these two checks.
    // With an even draw a quarter of the reads land below 1.5, so 200 reads practically can't miss
    // either end.
    EXPECT_LT(lo, 1.5f);
    EXPECT_GT(hi, 2.5f);
}

}  // namespace
}  // namespace lf
