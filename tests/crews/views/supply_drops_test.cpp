/*
 * Checks which supply drop, if any, a new enemy view shows. Tests add candidates to a view and
 * then call OnCarCreated, which rolls against the remote chances, shows at most one random drop
 * and stores its kind in the static PreviousSupDropType. That value carries over from view to view
 * and holds the same kind back next time, so the order in which views are made matters. Tests that
 * need independent cases reset it to None.
 */
#include "ViewFixture.h"

namespace lf {
namespace {

class SupplyDropsTest : public ViewFixture {
protected:
    // A view offering one gas can and one money box.
    CarViewEnemy* MakeOffering(CarType type = CarType::CarOne) {
        auto* v = MakeView<CarViewEnemy>(0);
        // Candidates must be in place before OnCarCreated, since the choice is made there. Both
        // members are overwritten on each call, so Got() speaks only for the latest view.
        gas = AddGasCan(v);
        money = AddMoneyBox(v);
        v->OnCarCreated(Health(type));
        return v;
    }
    SupDropType Got() const {
        // The gas can is checked first, so if both were shown only the gas can would be reported.
        if (Shown(gas)) return SupDropType::GasCan;
        if (Shown(money)) return SupDropType::MoneyBox;
        return SupDropType::None;
    }

    FakeDrop* gas = nullptr;
    FakeDrop* money = nullptr;
};

TEST_F(SupplyDropsTest, LevelOneShowsNoSupplyDropsForcedOnesIncluded) {
    SetRemote(R"({"GasCanChance":100,"MoneyDropChance":100})");
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // Twenty fixed seeds make the check repeatable while still covering different rolls.
        Random::InitState(seed);
        auto* v = MakeView<CarViewEnemy>(0);
        FakeDrop* forcedGas = AddGasCan(v, true);
        FakeDrop* forcedMoney = AddMoneyBox(v, true);
        FakeDrop* randomGas = AddGasCan(v);
        FakeDrop* randomMoney = AddMoneyBox(v);
        v->OnCarCreated(Health(CarType::CarOne));
        EXPECT_FALSE(Shown(forcedGas) || Shown(forcedMoney) || Shown(randomGas) || Shown(randomMoney));
        EXPECT_EQ(CarViewBase::PreviousSupDropType, SupDropType::None);
    }
}

TEST_F(SupplyDropsTest, ForcedDropsShowFromLevelTwoWhateverTheRoll) {
    PlayerManager::SetPlayerLevel(2);
    // With both chances at zero, a visible drop can only come from the forced flag.
    SetRemote(R"({"GasCanChance":0,"MoneyDropChance":0})");
    auto* v = MakeView<CarViewEnemy>(0);
    FakeDrop* forced = AddMoneyBox(v, true);
    FakeDrop* random = AddMoneyBox(v);
    v->OnCarCreated(Health(CarType::CarOne));
    EXPECT_TRUE(Shown(forced));
    EXPECT_FALSE(Shown(random));
    // A forced drop isn't recorded as the previous kind, so it doesn't hold back the next view's
    // random one.
    EXPECT_EQ(CarViewBase::PreviousSupDropType, SupDropType::None);
}

TEST_F(SupplyDropsTest, KindsAlternateWhenBothAreCertain) {
    PlayerManager::SetPlayerLevel(3);
    SetRemote(R"({"GasCanChance":100,"MoneyDropChance":100})");
    // The gas can wins when both are allowed. After it only the money box is left, and after the
    // money box the gas can is free again, so the two take turns.
    const SupDropType expected[] = {SupDropType::GasCan, SupDropType::MoneyBox, SupDropType::GasCan,
                                    SupDropType::MoneyBox};
    for (SupDropType kind : expected) {
        MakeOffering();
        EXPECT_EQ(Got(), kind);
        EXPECT_EQ(CarViewBase::PreviousSupDropType, kind);
    }
}

TEST_F(SupplyDropsTest, NoViewGetsTheSameKindAsTheOneBefore) {
    PlayerManager::SetPlayerLevel(4);
    SetRemote(R"({"GasCanChance":50,"MoneyDropChance":50})");
    SupDropType before = CarViewBase::PreviousSupDropType;
    // Indexed by the enum value, which needs the three kinds to be numbered 0 to 2.
    bool sawEach[3] = {};
    for (int i = 0; i < 300; ++i) {
        MakeOffering();
        const SupDropType now = Got();
        // None may follow None, so only real kinds are compared with the view before.
        if (now != SupDropType::None) {
            EXPECT_NE(now, before) << "view " << i;
        }
        EXPECT_EQ(CarViewBase::PreviousSupDropType, now);
        sawEach[static_cast<int>(now)] = true;
        before = now;
    }
    // After a view without a drop either kind may come.
    EXPECT_TRUE(sawEach[0] && sawEach[1] && sawEach[2]);
}

// The money box is held back after a money box too, even when no gas can was drawn in between.
TEST_F(SupplyDropsTest, ASingleCertainKindComesEveryOtherView) {
    PlayerManager::SetPlayerLevel(2);
    struct Case {
        const char* remote;
        SupDropType kind;
    } cases[] = {
        {R"({"GasCanChance":100,"MoneyDropChance":0})", SupDropType::GasCan},
        {R"({"GasCanChance":0,"MoneyDropChance":100})", SupDropType::MoneyBox},
    };
    for (const Case& c : cases) {
        SetRemote(c.remote);
        // The value is static and outlives the views, so it is cleared to keep one case from
        // holding back the first drop of the next.
        CarViewBase::PreviousSupDropType = SupDropType::None;
        // A shown kind blocks itself for one view. That view gets nothing and records None, which
        // allows the kind again, so the pattern is on, off, on, off.
        for (SupDropType expected : {c.kind, SupDropType::None, c.kind, SupDropType::None}) {
            MakeOffering();
            EXPECT_EQ(Got(), expected) << c.remote;
        }
    }
}

TEST_F(SupplyDropsTest, BikesUseTheirOwnGasCanChance) {
    PlayerManager::SetPlayerLevel(2);
    struct Case {
        const char* remote;
        CarType type;
        SupDropType expected;
    } cases[] = {
        {R"({"GasCanChance":0,"GasCanBikeChance":100,"MoneyDropChance":0})", CarType::BikeOne,
         SupDropType::GasCan},
        {R"({"GasCanChance":0,"GasCanBikeChance":100,"MoneyDropChance":0})", CarType::CarOne,
         SupDropType::None},
        {R"({"GasCanChance":100,"GasCanBikeChance":0,"MoneyDropChance":0})", CarType::BikeOne,
         SupDropType::None},
        {R"({"GasCanChance":100,"GasCanBikeChance":0,"MoneyDropChance":0})", CarType::PoliceCarOne,
         SupDropType::GasCan},
    };
    for (const Case& c : cases) {
        SetRemote(c.remote);
        CarViewBase::PreviousSupDropType = SupDropType::None;
        MakeOffering(c.type);
        EXPECT_EQ(Got(), c.expected) << c.remote << " type " << static_cast<int>(c.type);
    }
}

TEST_F(SupplyDropsTest, OneOfSeveralCandidatesIsShownAndEveryOneCanBe) {
    PlayerManager::SetPlayerLevel(2);
    SetRemote(R"({"GasCanChance":100,"MoneyDropChance":100})");
    int shownCount[3] = {};
    for (int i = 0; i < 60; ++i) {
        // Without this reset the gas can would be held back after each view that showed one, and
        // the money box would take its place.
        CarViewBase::PreviousSupDropType = SupDropType::None;
        auto* v = MakeView<CarViewEnemy>(0);
        FakeDrop* cans[3] = {AddGasCan(v), AddGasCan(v), AddGasCan(v)};
        FakeDrop* box = AddMoneyBox(v);
        v->OnCarCreated(Health(CarType::CarOne));
        int shown = 0;
        for (int k = 0; k < 3; ++k) {
            // Shown adds 0 or 1, so the sum is the number of cans visible on this view.
            shown += Shown(cans[k]);
            shownCount[k] += Shown(cans[k]);
        }
        EXPECT_EQ(shown, 1);
        EXPECT_FALSE(Shown(box));
    }
    // If the choice is even, one given can is missed 60 times with a chance of (2/3)^60, far below
    // one in a billion.
    EXPECT_GT(shownCount[0], 0);
    EXPECT_GT(shownCount[1], 0);
    EXPECT_GT(shownCount[2], 0);
}

TEST_F(SupplyDropsTest, EveryViewCreationUpdatesThePreviousKind) {
    PlayerManager::SetPlayerLevel(2);
    SetRemote(R"({"GasCanChance":100})");
    MakeOffering();
    ASSERT_EQ(CarViewBase::PreviousSupDropType, SupDropType::GasCan);
    // The player's view has no supply drops: it still counts as a view that got none.
    MakeView<CarViewPlayer>(0)->OnCarCreated(Health(CarType::Player));
    EXPECT_EQ(CarViewBase::PreviousSupDropType, SupDropType::None);
    // The gas can is allowed here only because the player's view recorded None. Had the value
    // stayed at GasCan, the can would be held back.
    MakeOffering();
    EXPECT_EQ(Got(), SupDropType::GasCan);
}

TEST_F(SupplyDropsTest, SupplyDropsTakeOneHitOfHealth) {
    PlayerManager::SetPlayerLevel(2);
    auto* v = MakeView<CarViewEnemy>(2);
    AddGasCan(v);
    AddMoneyBox(v);
    v->OnCarCreated(Health(CarType::CarOne));
    // The view was made with two ordinary parts, which take indices 0 and 1 and have 30 health.
    // The gas can and the money box follow at 2 and 3, in the order they were added.
    EXPECT_FLOAT_EQ(v->currentParts[0].partShootListener->CurrentHp, 30.f);
    EXPECT_FLOAT_EQ(v->currentParts[2].partShootListener->CurrentHp, 1.f);
    EXPECT_FLOAT_EQ(v->currentParts[3].partShootListener->CurrentHp, 1.f);
    EXPECT_EQ(v->currentParts[0].drop->ConnectedToCar.Get(), v);
}

}  // namespace
}  // namespace lf
