/*
 * Checks how the JSON text from the SDK becomes the game's tuning values, and how lists inside
 * that text are read. A config starts from built-in defaults, and a member replaces its default
 * only when it is known and within its range. Refused input is logged, and the tests count those
 * lines as well as the values. Lists sent as text go through RemoteList, which holds its first
 * result, and lists of records go through JsonRecords.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameFixture.h"
#include "core/LevelFlow.h"
#include "core/RemoteGameConfig.h"
#include "core/RemoteList.h"
#include "platform/json/JsonRecords.h"
#include "vehicles/CarHealth.h"
#include "vehicles/CharactersHealth.h"

namespace lf {
namespace {

using RemoteConfigTest = GameFixture;

TEST_F(RemoteConfigTest, MissingMembersKeepTheDefaults) {
    // PredefFlow is a string that itself holds JSON. At this stage it is stored as plain text, so
    // "[]" comes back unchanged.
    SetRemote(R"({"LevelBoss":5,"BlowSlowMoChance":12.5,"PredefFlow":"[]"})");
    const RemoteGameConfig& c = RemoteGameConfig::Current();
    EXPECT_EQ(c.LevelBoss, 5);
    EXPECT_FLOAT_EQ(c.BlowSlowMoChance, 12.5f);
    EXPECT_EQ(c.PredefFlow, "[]");
    EXPECT_EQ(c.LevelBonus, 3);
    EXPECT_FLOAT_EQ(c.defaultHealth, 300.f);
    EXPECT_FLOAT_EQ(c.GunSoundCd, 0.2f);
    EXPECT_EQ(c.defaultUnlockedGuns, "[1,2,7]");
    EXPECT_EQ(c.DecorUpgradeCost, "[90,130,180,250,320]");
    EXPECT_EQ(c.damageMpAfterLvl, 8);
}

// Current() has to notice that the SDK text has changed. A config parsed once and held for the
// whole run would still answer 7 at the second check.
TEST_F(RemoteConfigTest, FollowsTheSdkText) {
    SetRemote(R"({"paintCost":7})");
    EXPECT_EQ(RemoteGameConfig::Current().paintCost, 7);
    SetRemote(R"({"paintCost":9})");
    EXPECT_EQ(RemoteGameConfig::Current().paintCost, 9);
}

TEST_F(RemoteConfigTest, UnknownMembersAreLoggedOnceAndIgnored) {
    // Once per name for the whole run: a repeated test needs a name the run has not seen.
    static int run = 0;
    const std::string knob = "brandNewKnob" + std::to_string(++run);
    LogCapture log;
    SetRemote(R"({")" + knob + R"(":1,"ContinueArmor":30})");
    EXPECT_EQ(RemoteGameConfig::Current().ContinueArmor, 30);
    // The text differs from the first one, so it is parsed again, and ContinueArmor going from 30
    // to 31 proves it. The unknown name is met twice but logged once.
    SetRemote(R"({")" + knob + R"(":2,"ContinueArmor":31})");
    EXPECT_EQ(RemoteGameConfig::Current().ContinueArmor, 31);
    EXPECT_EQ(log.Count(knob), 1);
}

TEST_F(RemoteConfigTest, TextThatIsNotAnObjectLeavesEveryDefault) {
    LogCapture log;
    // The text is a cut-off array, so there is no object to take members from and LevelBoss stays
    // at its default of 7.
    SetRemote("[1,2");
    EXPECT_EQ(RemoteGameConfig::Current().LevelBoss, 7);
    EXPECT_TRUE(log.Contains("remote game config is not a JSON object"));
}

// Each member is judged alone: one bad number does not spoil its neighbours. 140, -5 and 1e9 are
// refused and give three log lines, while 100 and 0 sit on the ends of their ranges and are
// accepted. A refused number falls back to the default and is not clamped to the nearest end, so
// 140 gives 30 and not 100.
TEST_F(RemoteConfigTest, ANumberOutOfItsRangeKeepsTheDefaultWithALine) {
    LogCapture log;
    const RemoteGameConfig c = RemoteGameConfig::FromJson(
        R"({"GasCanChance":140,"ThornsChance":100,"defaultHealth":-5,"ContinueArmor":0,"HeadHitMp":1e9})");
    EXPECT_FLOAT_EQ(c.GasCanChance, 30.f);
    EXPECT_FLOAT_EQ(c.defaultHealth, 300.f);
    EXPECT_FLOAT_EQ(c.HeadHitMp, 10.f);
    // The ends of a range are in it.
    EXPECT_FLOAT_EQ(c.ThornsChance, 100.f);
    EXPECT_EQ(c.ContinueArmor, 0);
    EXPECT_EQ(log.Count("is out of its range"), 3);
    EXPECT_TRUE(log.Contains("GasCanChance = 140 is out of its range 0..100; using 30"));
}

// Variants 0, 1 and 2 map to themselves. Values on either side, such as 7 and -1, become 0, so the
// result stays within those three.
TEST_F(RemoteConfigTest, BoosterShopVariantOutsideTheKnownOnesIsDefault) {
    for (auto [value, want] : {std::pair{0, 0}, {1, 1}, {2, 2}, {7, 0}, {-1, 0}}) {
        RemoteGameConfig c;
        c.BoosterShopVar = value;
        EXPECT_EQ(c.BoosterShopVariantIndex(), want) << value;
    }
}

// The multiplier grows by 0.3 per step from a base of 1 and is then held to the maximum. With a
// maximum of 2, input 2 gives 1 + 0.6 = 1.6, and input 5 gives 2.5, which is cut to 2. With the
// default maximum equal to the base, the result stays at 1 however large the input.
TEST_F(RemoteConfigTest, EnemyDamageMultiplierIsClamped) {
    RemoteGameConfig c;
    EXPECT_FLOAT_EQ(c.EnemyDamageMultiplier(10), 1.f);  // defaults: max equals base
    c.damageMpMax = 2.f;
    EXPECT_FLOAT_EQ(c.EnemyDamageMultiplier(5), 2.f);  // 2.5 clamped
    EXPECT_FLOAT_EQ(c.EnemyDamageMultiplier(2), 1.6f);
    EXPECT_FLOAT_EQ(c.EnemyDamageMultiplier(0), 1.f);
}

// The fallback rule decides what a valid but empty list means: "[]" is either replaced by the
// built-in list or taken as a real, empty answer. Broken text and JSON that is not a list use the
// built-in values and log one line, while an empty string falls back silently.
TEST_F(RemoteConfigTest, RemoteListFallsBackOnEmptyBadOrEmptyLists) {
    const std::vector<int> builtIn{200, 300, 400, 500, 600};
    struct Case {
        const char* text;
        RemoteList<int>::Fallback rule;
        std::vector<int> want;
        int logLines;
    } cases[] = {
        {"", RemoteList<int>::Fallback::WhenEmptyText, builtIn, 0},
        {"[]", RemoteList<int>::Fallback::WhenEmptyOrNoEntries, builtIn, 0},
        {"[]", RemoteList<int>::Fallback::WhenEmptyText, {}, 0},
        {"[1,", RemoteList<int>::Fallback::WhenEmptyOrNoEntries, builtIn, 1},
        {"{\"a\":1}", RemoteList<int>::Fallback::WhenEmptyOrNoEntries, builtIn, 1},
        {"[9,8]", RemoteList<int>::Fallback::WhenEmptyOrNoEntries, {9, 8}, 0},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // A new list object per case is needed, since each one keeps the result of its first Get.
        RemoteList<int> list("DecorUpgradeCost", c.rule);
        EXPECT_EQ(list.Get(c.text, builtIn), c.want) << c.text;
        // Held: a second call neither re-parses nor logs again.
        EXPECT_EQ(list.Get("[1]", builtIn), c.want) << c.text;
        EXPECT_EQ(static_cast<int>(log.Lines().size()), c.logLines) << c.text;
    }
}

// The first flow names its type but not its enemy's count, and the second does the reverse.
// Between them they show that a missing type means an ordinary level and a missing count means one
// enemy.
TEST_F(RemoteConfigTest, RecordListsKeepDefaultsForMissingMembers) {
    std::vector<LevelFlow> flows;
    ASSERT_TRUE(JsonRecords::ReadList(
        R"([{"type":3,"enemies":[{"type":150}]},{"enemies":[{"type":100,"count":3}]}])", flows));
    ASSERT_EQ(flows.size(), 2u);
    EXPECT_EQ(flows[0].type, LevelType::BossLevel);
    EXPECT_EQ(flows[0].enemies[0].type, CarType::BossOne);
    EXPECT_EQ(flows[0].enemies[0].count, 1);
    EXPECT_EQ(flows[1].type, LevelType::Level);
    EXPECT_EQ(flows[1].enemies[0].count, 3);

    std::vector<CarHealth> health;
    ASSERT_TRUE(JsonRecords::ReadList(R"([{"type":1,"maxHp":90}])", health));
    EXPECT_EQ(health[0].maxHp, 90);
    EXPECT_FLOAT_EQ(health[0].pushMinCd, 1.f);
    EXPECT_FLOAT_EQ(health[0].pushMaxCd, 2.f);
    EXPECT_FLOAT_EQ(health[0].charHealth, 20.f);
    EXPECT_FLOAT_EQ(health[0].charShootCdMax, 3.f);

    std::vector<CharactersHealth> chars;
    ASSERT_TRUE(JsonRecords::ReadList(R"([{"type":8}])", chars));
    EXPECT_FLOAT_EQ(chars[0].rollChance, 30.f);
    EXPECT_EQ(chars[0].levelOpen, 1);
}

}  // namespace
}  // namespace lf
