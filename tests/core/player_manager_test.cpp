/*
 * Checks how PlayerManager loads, changes and saves the player record, a JSON text kept under one
 * key, and how it treats level, difficulty count, best score, keys and coins. A test typically
 * seeds the store or the remote config, acts through the manager, then compares its in-memory
 * record, the stored text and the events or SDK reports that came out. Seeding has to come before
 * the manager first reads the record, because the loaded copy is then the one it works on. Several
 * tests also tell a value merely written to the store from one already flushed, using the store's
 * dirty flag.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/GameFixture.h"
#include "core/PlayerManager.h"
#include "core/RemoteGameConfig.h"
#include "platform/json/JsonRecords.h"

namespace lf {
namespace {

class PlayerManagerTest : public GameFixture {
protected:
    // Writes to the store behind the manager's back, so a record the manager has already loaded
    // does not pick this up until ForgetLoadedData is called.
    void StoreRecord(const PlayerData& d) {
        Prefs().SetString(PlayerManager::DataKey, JsonRecords::Write(d));
    }
    // Members not passed in, such as the booster map, keep the PlayerData defaults.
    PlayerData Record(float health, float maxHealth, float armor, float maxArmor = 300.f) {
        PlayerData d;
        d.CurrentHealth = health;
        d.MaxHealth = maxHealth;
        d.CurrentArmor = armor;
        d.MaxArmor = maxArmor;
        return d;
    }
};

TEST_F(PlayerManagerTest, DamageTakesArmorFirstAndClamps) {
    struct Case {
        float health, armor, damage, wantHealth, wantArmor;
        bool dead;
    } cases[] = {
        {300, 50, 50, 300, 0, false},  // exactly the armor: health untouched
        {300, 50, 51, 299, 0, false},  // one above: the excess comes off health
        {100, 0, 400, 0, 0, true},     // never below zero
        {0, 10, 5, 0, 5, false},       // no health left but armor: still alive
        {300, 300, 20, 300, 280, false},
    };
    for (const Case& c : cases) {
        // One manager serves the whole table. Without dropping its loaded record, the hit would
        // land on the numbers left by the previous case instead of the ones stored next.
        Player()->ForgetLoadedData();
        StoreRecord(Record(c.health, 300, c.armor));
        Player()->DamagePlayer(c.damage);
        const PlayerData& d = Player()->CurrentData();
        EXPECT_FLOAT_EQ(d.CurrentHealth, c.wantHealth) << c.damage;
        EXPECT_FLOAT_EQ(d.CurrentArmor, c.wantArmor) << c.damage;
        EXPECT_EQ(d.IsPlayerDead(), c.dead) << c.damage;
        // A hit that leaves health is held until the store saves; one that empties it is stored
        // and flushed at once.
        PlayerData stored;
        ASSERT_TRUE(JsonRecords::Read(Prefs().GetString(PlayerManager::DataKey), stored));
        // Judged by health alone, not by death: the case with 0 health and 10 armor survives with
        // 5 armor, yet it is still written at once and leaves nothing pending.
        const bool atOnce = c.wantHealth <= 0.f;
        EXPECT_FLOAT_EQ(stored.CurrentHealth, atOnce ? c.wantHealth : c.health) << c.damage;
        EXPECT_EQ(Player()->IsRecordPending(), !atOnce) << c.damage;
        // Saving the store also collects the hit the manager still holds, so afterwards the text
        // has the reduced values and neither the manager nor the store has anything left to write.
        EXPECT_TRUE(Prefs().Save());
        ASSERT_TRUE(JsonRecords::Read(Prefs().GetString(PlayerManager::DataKey), stored));
        EXPECT_FLOAT_EQ(stored.CurrentHealth, c.wantHealth) << c.damage;
        EXPECT_FLOAT_EQ(stored.CurrentArmor, c.wantArmor) << c.damage;
        EXPECT_FALSE(Player()->IsRecordPending());
        EXPECT_FALSE(Prefs().IsDirty());
    }
}

// The window closes by unloading the scene and then saving: hits the manager still held are in
// the store by then. Any other change of the record writes the held hit with it.
TEST_F(PlayerManagerTest, HeldHitsReachTheStoreWhenTheManagerGoesOrTheRecordChanges) {
    StoreRecord(Record(300, 300, 0));
    Player()->DamagePlayer(40);
    // No Save is called here. Adding the gun writes the whole record, which carries the held hit
    // along: 300 - 40 = 260.
    Player()->AddGun(BoosterType::ZBeam, 3);
    PlayerData stored;
    ASSERT_TRUE(JsonRecords::Read(Prefs().GetString(PlayerManager::DataKey), stored));
    EXPECT_FLOAT_EQ(stored.CurrentHealth, 260.f);
    EXPECT_FALSE(Player()->IsRecordPending());

    Player()->DamagePlayer(60);
    ASSERT_TRUE(Player()->IsRecordPending());
    // Destruction has to happen immediately, since the next lines inspect what it wrote. It puts
    // 260 - 60 = 200 into the store but does not flush, which is why the store is still dirty.
    GameObject::DestroyImmediate(Player()->GetGameObject());
    // The fixture's pointer would otherwise refer to the destroyed manager.
    player = nullptr;
    EXPECT_TRUE(Prefs().IsDirty());
    ASSERT_TRUE(JsonRecords::Read(Prefs().GetString(PlayerManager::DataKey), stored));
    EXPECT_FLOAT_EQ(stored.CurrentHealth, 200.f);
    // The gun added earlier sits beside the Machinegun entry that a default record starts with.
    EXPECT_EQ(stored.currentBoosters.size(), 2u);
}

TEST_F(PlayerManagerTest, HealthAndArmorPercentOfTheCapClamped) {
    StoreRecord(Record(200, 300, 0));
    int hpEvents = 0;
    auto sub = PlayerManager::OnPlayerHpChanged.Subscribe([&] { ++hpEvents; });
    // The argument is a percentage of the cap, not points: 50% of 300 is 150, and 200 + 150 is cut
    // to 300. Plain points would have given 250.
    Player()->AddHealth(50);
    EXPECT_FLOAT_EQ(Player()->CurrentData().CurrentHealth, 300.f);
    EXPECT_EQ(hpEvents, 1);
    // 20% of the 300 armor cap is 60. The flag decides whether the health event is raised for an
    // armor change, so the count stays at 1 here and rises with the next call.
    Player()->AddArmor(20, false);
    EXPECT_FLOAT_EQ(Player()->CurrentData().CurrentArmor, 60.f);
    EXPECT_EQ(hpEvents, 1);
    Player()->AddArmor(500, true);
    EXPECT_FLOAT_EQ(Player()->CurrentData().CurrentArmor, 300.f);
    EXPECT_EQ(hpEvents, 2);
    // A negative percentage takes health away: 150% of 300 is 450, more than is left, so the
    // result stops at 0.
    Player()->AddHealth(-150);
    EXPECT_FLOAT_EQ(Player()->CurrentData().CurrentHealth, 0.f);
}

TEST_F(PlayerManagerTest, FreshRecordFollowsTheRemoteDefaults) {
    // The remote values must be set before the record is first asked for, as they are used when it
    // is built.
    SetRemote(R"({"defaultHealth":250,"defaultArmor":40})");
    const PlayerData& d = Player()->CurrentData();
    EXPECT_FLOAT_EQ(d.MaxHealth, 250.f);
    EXPECT_FLOAT_EQ(d.MaxArmor, 250.f);  // the armor cap follows health
    EXPECT_FLOAT_EQ(d.CurrentHealth, 250.f);
    EXPECT_FLOAT_EQ(d.CurrentArmor, 40.f);
    ASSERT_EQ(d.currentBoosters.size(), 1u);
    EXPECT_EQ(d.currentBoosters.find(BoosterType::Machinegun)->second, 0);
    EXPECT_FALSE(d.nextLevelWithBoosters);
    // Held in memory only.
    EXPECT_FALSE(Prefs().HasKey(PlayerManager::DataKey));
}

TEST_F(PlayerManagerTest, StoredFormNamesMembersAndBoosters) {
    // A fresh record is not stored by itself, so a change is needed before there is any text to
    // parse.
    Player()->AddGun(BoosterType::Plasmagun, 12);
    const auto j = nlohmann::json::parse(Prefs().GetString(PlayerManager::DataKey));
    for (const char* member : {"MaxHealth", "MaxArmor", "nextLevelWithBoosters", "addToHp", "CurrentHealth",
                               "CurrentArmor", "currentBoosters", "IsUpgradesOn"})
        EXPECT_TRUE(j.contains(member)) << member;
    EXPECT_EQ(j["currentBoosters"]["Machinegun"], 0);
    EXPECT_EQ(j["currentBoosters"]["Plasmagun"], 12);
    EXPECT_EQ(j["IsUpgradesOn"], false);
    // Checks the JSON type, so a flag written as 0 or 1 would fail.
    EXPECT_TRUE(j["nextLevelWithBoosters"].is_boolean());
}

TEST_F(PlayerManagerTest, ReadingKeepsDefaultsForMissingMembersAndAcceptsWholeNumbers) {
    Prefs().SetString(PlayerManager::DataKey,
                      R"({"CurrentHealth":120,"MaxHealth":300.5,"IsUpgradesOn":true,"somethingNew":1})");
    // The whole number 120 loads into a float member, the unknown "somethingNew" is ignored, and
    // the absent MaxArmor stays at 300.
    const PlayerData& d = Player()->CurrentData();
    EXPECT_FLOAT_EQ(d.CurrentHealth, 120.f);
    EXPECT_FLOAT_EQ(d.MaxHealth, 300.5f);
    EXPECT_FLOAT_EQ(d.MaxArmor, 300.f);
    ASSERT_EQ(d.currentBoosters.size(), 1u);
    EXPECT_TRUE(d.currentBoosters.contains(BoosterType::Machinegun));
}

TEST_F(PlayerManagerTest, StoredBoostersAreSetIntoTheFreshMap) {
    Prefs().SetString(PlayerManager::DataKey, R"({"currentBoosters":{"ZBeam":30}})");
    const PlayerData& d = Player()->CurrentData();
    // Stored entries are merged into the default map instead of replacing it, so a record that
    // lists only ZBeam still has the Machinegun.
    EXPECT_EQ(d.currentBoosters.size(), 2u);
    EXPECT_EQ(d.currentBoosters.find(BoosterType::ZBeam)->second, 30);
    EXPECT_TRUE(d.currentBoosters.contains(BoosterType::Machinegun));
}

TEST_F(PlayerManagerTest, UnreadableRecordGivesAFreshOneWithBoostersAndKeepsTheText) {
    LogCapture log;
    Prefs().SetString(PlayerManager::DataKey, "{not json");
    const PlayerData& d = Player()->CurrentData();
    // Differs from a record built because the key is absent, where this flag is false. The bad
    // text stays in place because reading alone writes nothing.
    EXPECT_TRUE(d.nextLevelWithBoosters);
    EXPECT_FLOAT_EQ(d.CurrentHealth, 300.f);
    EXPECT_EQ(Prefs().GetString(PlayerManager::DataKey), "{not json");
    EXPECT_EQ(log.Count("stored player record can't be read"), 1);
}

TEST_F(PlayerManagerTest, RecalculateWithUpgradesOffAlwaysRewritesAndKeepsTheFraction) {
    StoreRecord(Record(150, 330, 0));
    Player()->RecalculatePlayerHp();
    const PlayerData& d = Player()->CurrentData();
    EXPECT_FLOAT_EQ(d.MaxHealth, 300.f);
    // Health keeps its share of the cap when the cap drops from 330 to 300: 150 / 330 * 300 =
    // 136.3636.
    EXPECT_NEAR(d.CurrentHealth, 136.3636f, 1e-3);
    EXPECT_EQ(d.addToHp, 0);
    EXPECT_FLOAT_EQ(d.MaxArmor, 300.f);
}

TEST_F(PlayerManagerTest, RecalculateWithUpgradesOnSumsLevelsAndSkipsAnUnchangedBonus) {
    SetRemote(R"({"DecorUpgradeOn":1,"DecorLevelHP":5})");
    // The bonus is the sum of the levels times DecorLevelHP: (2 + 0 + 1) * 5 = 15. That equals the
    // stored addToHp, so the recalculation stops before touching the record.
    unlocks->decorLevels = {2, 0, 1};
    PlayerData start = Record(150, 300, 0);
    start.addToHp = 15;
    // Hand-written text: a write would reformat it.
    const std::string text = R"({"CurrentHealth":150, "MaxHealth":300, "addToHp":15})";
    Prefs().SetString(PlayerManager::DataKey, text);
    Player()->RecalculatePlayerHp();
    EXPECT_EQ(Prefs().GetString(PlayerManager::DataKey), text);

    // Now (2 + 3) * 5 = 25, so the cap becomes 300 + 25 = 325. The skipped call left the old cap
    // at 300, so health is half full and becomes 162.5.
    unlocks->decorLevels = {2, 3};
    Player()->RecalculatePlayerHp();
    const PlayerData& d = Player()->CurrentData();
    EXPECT_EQ(d.addToHp, 25);
    EXPECT_FLOAT_EQ(d.MaxHealth, 325.f);
    EXPECT_FLOAT_EQ(d.CurrentHealth, 150.f / 300.f * 325.f);
    EXPECT_NE(Prefs().GetString(PlayerManager::DataKey), text);
}

TEST_F(PlayerManagerTest, RecalculateOnAZeroCapDoesNotMakeNaN) {
    // With a cap of 0 there is no fraction to keep, and dividing by it would spoil the health
    // value. The 50 points are carried over as they are while the cap returns to 300.
    StoreRecord(Record(50, 0, 0));
    Player()->RecalculatePlayerHp();
    const PlayerData& d = Player()->CurrentData();
    EXPECT_FLOAT_EQ(d.MaxHealth, 300.f);
    EXPECT_FLOAT_EQ(d.CurrentHealth, 50.f);
    EXPECT_FLOAT_EQ(PlayerData{.MaxHealth = 0.f}.HpProgress(), 0.f);
}

TEST_F(PlayerManagerTest, RessurectGivesAbsoluteHealthAndArmorShare) {
    SetRemote(R"({"ressurectHealth":300,"ContinueArmor":20})");
    StoreRecord(Record(0, 300, 0));
    PlayerManager::SetDifficultyLevelsComplete(4);
    Player()->RessurectPlayer();
    const PlayerData& d = Player()->CurrentData();
    EXPECT_FLOAT_EQ(d.CurrentHealth, 300.f);
    // ContinueArmor is a percentage of the armor cap: 20% of 300 is 60. Resurrecting also clears
    // the difficulty count set to 4 above.
    EXPECT_FLOAT_EQ(d.CurrentArmor, 60.f);
    EXPECT_EQ(PlayerManager::DifficultyLevelsComplete(), 0);
}

TEST_F(PlayerManagerTest, LevelSetterIgnoresNonPositiveAndEqualValues) {
    int events = 0;
    auto sub = PlayerManager::OnLevelChanged.Subscribe([&] { ++events; });
    EXPECT_EQ(PlayerManager::PlayerLevel(), 1);
    // The 1 is refused for being equal to the current level, which is 1 when nothing is stored.
    for (int bad : {0, -3, 1}) PlayerManager::SetPlayerLevel(bad);
    EXPECT_EQ(PlayerManager::PlayerLevel(), 1);
    EXPECT_EQ(events, 0);
    // Clears the dirty flag first, so that the check at the end can only be caused by the level
    // change.
    Prefs().Save();
    PlayerManager::SetPlayerLevel(4);
    EXPECT_EQ(PlayerManager::PlayerLevel(), 4);
    EXPECT_EQ(events, 1);
    // The level waits for the next flush.
    EXPECT_TRUE(Prefs().IsDirty());
}

TEST_F(PlayerManagerTest, BestScoreAndKeys) {
    std::vector<std::pair<int, int>> scores;
    auto s1 = PlayerManager::OnBestScoreChanged.Subscribe([&](int o, int n) { scores.emplace_back(o, n); });
    // Equal to the starting score, so no event; the repeated 7 is dropped the same way. Only the
    // step from 0 to 7 is reported.
    PlayerManager::SetBestScore(0);
    PlayerManager::SetBestScore(7);
    PlayerManager::SetBestScore(7);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0], std::make_pair(0, 7));

    int keyEvents = 0;
    auto s2 = PlayerManager::OnKeysCountChanged.Subscribe([&](int) { ++keyEvents; });
    Player()->SetTotalKeys(0);
    EXPECT_EQ(keyEvents, 0);
    Player()->SetTotalKeys(3);
    EXPECT_EQ(keyEvents, 1);
    EXPECT_EQ(Player()->TotalKeys(), 3);
    // Unlike the level, a new key count is flushed at once.
    EXPECT_FALSE(Prefs().IsDirty());
}

TEST_F(PlayerManagerTest, CoinsReportEveryChangeAndFlush) {
    std::vector<std::pair<int, int>> changes;
    auto sub = PlayerManager::OnCoinsChanged.Subscribe([&](int o, int n) { changes.emplace_back(o, n); });
    // Adding zero is reported to the SDK as an outcome, yet it raises no coin event because the
    // balance is the same.
    Player()->AddCoins(0);
    ASSERT_EQ(sdk.outcomes.size(), 1u);
    EXPECT_TRUE(changes.empty());
    Player()->AddCoins(120);
    Player()->AddCoins(-20);
    EXPECT_EQ(Player()->Coins(), 100);
    ASSERT_EQ(sdk.incomes.size(), 1u);
    // SDK pairs hold the amount and the balance before it, while event pairs hold the old and new
    // balance. So the -20 appears as (-20, 120) in one and (120, 100) in the other.
    EXPECT_EQ(sdk.incomes[0], std::make_pair(120, 0));
    EXPECT_EQ(sdk.outcomes.back(), std::make_pair(-20, 120));
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], std::make_pair(120, 100));
    EXPECT_FALSE(Prefs().IsDirty());
}

TEST_F(PlayerManagerTest, AddGunOverwritesAndNotifiesAfterStoring) {
    std::vector<std::pair<BoosterType, int>> seen;
    auto sub = PlayerManager::OnNewGunAdded.Subscribe([&](BoosterType t, int clip) {
        seen.emplace_back(t, clip);
        // Listeners read the new state.
        EXPECT_EQ(Player()->CurrentData().currentBoosters.find(t)->second, clip);
    });
    Player()->AddGun(BoosterType::Minigun, 40);
    // The second clip replaces the first, giving 25 and not 65, and listeners are still told.
    Player()->AddGun(BoosterType::Minigun, 25);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(Player()->CurrentData().currentBoosters.find(BoosterType::Minigun)->second, 25);
    EXPECT_EQ(Player()->CurrentData().currentBoosters.size(), 2u);
}

// Restarting can move the player forward as well as back: level 1 goes to 2. Level 2 gets the
// booster car under both lists, but level 6 gets it only when the list contains 0.
TEST_F(PlayerManagerTest, RestartWorldReturnsToTheBoosterLevelAndSchedulesTheBoosterCar) {
    struct Case {
        const char* boosterLevels;
        int level, wantLevel;
        bool wantBoosters;
    } cases[] = {
        {"[0,5]", 3, 2, true}, {"[0,5]", 7, 6, true},
        {"[5]", 3, 2, true},   {"[5]", 7, 6, false},  // 6 is not 2 and slot 0 is not a booster slot
        {"[0,5]", 1, 2, true},
    };
    for (const Case& c : cases) {
        // Each case needs an untouched world. The old scene goes first, taking its managers with
        // it, then the fixture pointers are cleared so that new managers are made, and the store
        // is emptied last so nothing written during teardown survives.
        scene.reset();
        scene = std::make_unique<Scene>("Test");
        scene->MakeActive();
        player = nullptr;
        levels = nullptr;
        Prefs().DeleteAll();
        // The list is passed as text inside a JSON string, hence the extra quotes around it.
        SetRemote(std::string(R"({"LevelBoosterCars":")") + c.boosterLevels + "\"}");
        Levels();
        PlayerManager::SetPlayerLevel(c.level);
        PlayerManager::SetDifficultyLevelsComplete(3);
        Player()->AddGun(BoosterType::ZBeam, 9);
        Player()->RestartWorld();
        EXPECT_EQ(PlayerManager::PlayerLevel(), c.wantLevel) << c.boosterLevels << " " << c.level;
        EXPECT_EQ(Player()->CurrentData().nextLevelWithBoosters, c.wantBoosters)
            << c.boosterLevels << " " << c.level;
        EXPECT_EQ(PlayerManager::DifficultyLevelsComplete(), 0);
        // The ZBeam added above is gone after the restart, leaving a single entry.
        EXPECT_EQ(Player()->CurrentData().currentBoosters.size(), 1u);
    }
}

TEST_F(PlayerManagerTest, LevelsCountTowardsDifficultyFromTheConfiguredLevel) {
    PlayerManager::SetPlayerLevel(7);
    Player()->IncreaseLevelsComplete();
    EXPECT_EQ(PlayerManager::DifficultyLevelsComplete(), 0);
    // Counting starts at level 8. Each call then adds one even though the level stays the same, so
    // two calls give 2.
    PlayerManager::SetPlayerLevel(8);
    Player()->IncreaseLevelsComplete();
    Player()->IncreaseLevelsComplete();
    EXPECT_EQ(PlayerManager::DifficultyLevelsComplete(), 2);
}

}  // namespace
}  // namespace lf
