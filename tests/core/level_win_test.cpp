#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/GameFixture.h"
#include "core/LevelConfig.h"
#include "core/LevelManager.h"
#include "core/LevelWin.h"
#include "core/PlayerManager.h"
#include "core/RemoteGameConfig.h"
#include "road/PresetManager.h"

namespace lf {
namespace {

TEST(LevelWinRewardTest, ByLevelKind) {
    struct Case {
        LevelType type;
        int gathered;
        int tripleClaim;
        int maxBonus;
        int expected;
    };
    const Case cases[] = {
        {LevelType::Level, 0, 1, 40, 10},  // nothing picked up still pays the bonus
        {LevelType::Level, 25, 1, 40, 35},       {LevelType::Level, 80, 1, 40, 50},  // capped
        {LevelType::BonusLevel, 0, 1, 40, 30},                                       // the triple-claim floor
        {LevelType::BonusLevel, 100, 1, 40, 40},                                     // MaxBonusCoins
        {LevelType::BonusLevel, 100, 1, 20, 30},  // a cap under the floor keeps the floor
        {LevelType::BonusLevel, 0, 0, 40, 10},   {LevelType::BonusLevel, 45, 0, 40, 50},
        {LevelType::BossLevel, 70, 1, 40, 10},  // the boss chest pays the rest
    };
    for (const Case& c : cases) {
        LevelConfig config;
        config.flow.type = c.type;
        config.addCoins = c.gathered;
        RemoteGameConfig remote;
        remote.IsTripleClaimAvailable = c.tripleClaim;
        remote.MaxBonusCoins = c.maxBonus;
        EXPECT_EQ(LevelWin::Reward(config, remote), c.expected)
            << "type " << static_cast<int>(c.type) << " gathered " << c.gathered << " cap " << c.maxBonus;
    }
}

class LevelWinTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Presets();
        Player();
        Cars();
        Levels();
    }
};

TEST_F(LevelWinTest, EveryEighthWinMovesToTheNextLocationWithAFreshRecord) {
    // The location the next level is played in, after winning levels 1 to 17.
    const std::string locationAfter = "11111112222222233";
    for (int won = 1; won <= 17; ++won) {
        ASSERT_EQ(PlayerManager::PlayerLevel(), won);
        player->DamagePlayer(10.f);
        const float damaged = player->CurrentData().CurrentHealth;
        const LocationType before = PresetManager::CurrentLocationType();
        LevelWin::Advance();
        EXPECT_EQ(PlayerManager::PlayerLevel(), won + 1);
        // Counted once the player reaches level 8 (damageMpAfterLvl): first after winning 7.
        EXPECT_EQ(PlayerManager::DifficultyLevelsComplete(), std::max(0, won - 6)) << "won " << won;
        const LocationType now = PresetManager::CurrentLocationType();
        EXPECT_EQ(static_cast<int>(now), locationAfter[static_cast<size_t>(won - 1)] - '0') << "won " << won;
        // Health carries over inside a location; a new one starts with a full record.
        if (now != before)
            EXPECT_EQ(player->CurrentData().CurrentHealth, player->CurrentData().MaxHealth) << "won " << won;
        else
            EXPECT_EQ(player->CurrentData().CurrentHealth, damaged) << "won " << won;
    }
    EXPECT_TRUE(sdk.incomes.empty()) << "advancing pays nothing";
}

TEST_F(LevelWinTest, WinningMarksWhetherTheNextLevelOpensWithTheBoosterCar) {
    struct Case {
        int won;
        bool boosters;
    };
    // The booster car opens level 2 (after the tutorial), the levels of slot 5 (6, 14) and the
    // first level of each later world (9, 17), whose fresh record asks for it.
    const Case cases[] = {{1, true}, {2, false}, {5, true},  {7, false},
                          {8, true}, {9, false}, {13, true}, {16, true}};
    for (const Case& c : cases) {
        PlayerManager::SetPlayerLevel(c.won);
        player->SetNextLevelWithBoosters(!c.boosters);
        LevelWin::Advance();
        EXPECT_EQ(player->CurrentData().nextLevelWithBoosters, c.boosters) << "won " << c.won;
    }
}

TEST_F(LevelWinTest, PayAddsTheCoinsOnce) {
    const int before = player->Coins();
    LevelWin::Pay(35);
    EXPECT_EQ(player->Coins(), before + 35);
    ASSERT_EQ(sdk.incomes.size(), 1u);
    EXPECT_EQ(sdk.incomes[0], std::make_pair(35, before));
    LevelWin::Pay(0);
    LevelWin::Pay(-5);
    EXPECT_EQ(player->Coins(), before + 35);
    EXPECT_TRUE(sdk.outcomes.empty());
}

}  // namespace
}  // namespace lf
