// Damaged progress on disk: values out of range, broken player records. The game mends what it
// reads, says so once, and keeps the prefs file as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "core/GameFixture.h"
#include "core/LevelManager.h"
#include "core/PlayerManager.h"

namespace lf {
namespace {

namespace fs = std::filesystem;
constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();

// Reads the raw bytes, so a comparison with the written text is exact. A file that can't be opened
// gives an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test writes a prefs.json by hand, opens the store on it and then reads through the
// managers. The exact text written is remembered, so a test can compare it later with the copy the
// game set aside.
class StoredProgressTest : public GameFixture {
protected:
    // Opens the game's store on a prefs.json holding these members, as a launch does.
    void Launch(const std::string& ints, const std::string& strings = "") {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep runs and tests in separate directories.
        dir = fs::temp_directory_path() /
              ("lf_stored_progress_" + std::to_string(::getpid()) + "_" + info->name());
        // Tests launch several times in a loop and get the same directory each time. Without
        // clearing it, files kept by an earlier case would break the count of exactly one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        text = R"({"ints":{)" + ints + R"(},"floats":{},"strings":{)" + strings + "}}";
        // The stream is a temporary that closes at the end of this statement, so the text is fully
        // on disk before the store opens it.
        std::ofstream(dir / "prefs.json", std::ios::binary) << text;
        // A failed assertion returns from Launch only, and the calling test goes on.
        ASSERT_TRUE(Prefs().Open(dir));
        // The player manager holds on to a record once it is loaded. Forgetting it makes the next
        // read come from the store just opened.
        Player()->ForgetLoadedData();
    }
    // The base fixture is torn down first, so the directory is still there while it finishes.
    void TearDown() override {
        GameFixture::TearDown();
        fs::remove_all(dir);
    }
    // Finds the copies set aside, by their file name prefix; rfind with position 0 matches at the
    // start only, so prefs.json itself does not count. Launch must have run first, as iterating
    // over a missing directory throws.
    std::vector<fs::path> Kept() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("prefs.json.bad-", 0) == 0) found.push_back(e.path());
        return found;
    }
    // Exactly one copy must exist, and it must hold the text as it was before anything was mended.
    void ExpectOriginalKept() {
        const auto kept = Kept();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadFile(kept[0]), text);
    }
    // Each flow has a different car, so the enemy type tells which entry was chosen: TutorCar for
    // the first fixed level, CarOne for the second and CarTwo for the random list.
    void SetUpLevels() {
        Presets();
        Player();
        Cars();
        Levels();
        levels->predefFlow = {{LevelType::Level, {{CarType::TutorCar, 1}}},
                              {LevelType::Level, {{CarType::CarOne, 1}}}};
        levels->randomFlow = {{LevelType::Level, {{CarType::CarTwo, 1}}}};
    }

    fs::path dir;
    std::string text;
};

// Every case opens a new store, reads one number twice and compares the value, the log and the
// directory. A stored level of -1, for instance, reads as 1 both times, logs one line, leaves one
// kept copy and is 1 in the store afterwards.
TEST_F(StoredProgressTest, NumbersOutsideTheirRangeAreClampedOnceAndTheFileKept) {
    struct Case {
        const char* key;
        int stored, expected;
        std::function<int(PlayerManager&)> read;
    };
    const auto level = [](PlayerManager&) { return PlayerManager::PlayerLevel(); };
    const auto difficulty = [](PlayerManager&) { return PlayerManager::DifficultyLevelsComplete(); };
    const auto coins = [](PlayerManager& p) { return p.Coins(); };
    const auto keys = [](PlayerManager& p) { return p.TotalKeys(); };
    const auto best = [](PlayerManager&) { return PlayerManager::BestScore(); };
    // The cases cover both sides of the ranges as well as values that must pass untouched. The
    // lower end is 1 for the level and 0 for the others, and coins may go right up to the largest
    // int.
    const Case cases[] = {
        {PlayerManager::LevelKey, 0, 1, level},
        {PlayerManager::LevelKey, -1, 1, level},
        {PlayerManager::LevelKey, IntMin, 1, level},
        {PlayerManager::LevelKey, IntMax, PlayerManager::MaxLevel, level},
        {PlayerManager::LevelKey, PlayerManager::MaxLevel, PlayerManager::MaxLevel, level},
        {PlayerManager::LevelKey, 7, 7, level},
        {PlayerManager::DifficultyKey, -3, 0, difficulty},
        {PlayerManager::DifficultyKey, IntMax, PlayerManager::MaxLevel, difficulty},
        {PlayerManager::CoinsKey, -5, 0, coins},
        {PlayerManager::CoinsKey, IntMax, IntMax, coins},
        {PlayerManager::KeysKey, -1, 0, keys},
        {PlayerManager::BestScoreKey, IntMin, 0, best},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        Launch("\"" + std::string(c.key) + "\":" + std::to_string(c.stored));
        // Capturing starts after the launch, so the line counted below has to come from the reads.
        LogCapture log;
        EXPECT_EQ(c.read(*Player()), c.expected);
        // The second read must find the mended value and add no second log line.
        EXPECT_EQ(c.read(*Player()), c.expected);
        const bool mended = c.stored != c.expected;
        ASSERT_EQ(log.Lines().size(), mended ? 1u : 0u);
        // A value already in range must leave no trace: no line and no kept copy.
        if (!mended) {
            EXPECT_TRUE(Kept().empty());
            continue;
        }
        EXPECT_TRUE(
            log.Contains("stored " + std::string(c.key) + " " + std::to_string(c.stored) + " is outside"))
            << log.Lines()[0];
        EXPECT_TRUE(log.Contains("the original file is kept as")) << log.Lines()[0];
        ExpectOriginalKept();
        EXPECT_EQ(Prefs().GetInt(c.key), c.expected) << "the mended value is what gets saved";
    }
}

// The level picks an entry from the fixed list, so a value below one would point before its start.
// Each stored value is raised to 1, which selects the TutorCar level, and a restart then leads to
// level 2.
TEST_F(StoredProgressTest, AStoredLevelBelowOneStartsTheFixedListAtItsFirstLevel) {
    for (int stored : {0, -1, -2, IntMin}) {
        SCOPED_TRACE(stored);
        Launch("\"CURRENT_PLAYER_LEVEL\":" + std::to_string(stored));
        SetUpLevels();
        const LevelFlow flow = levels->GetFlowForCurrentLevel();
        ASSERT_EQ(flow.enemies.size(), 1u);
        EXPECT_EQ(flow.enemies[0].type, CarType::TutorCar);
        EXPECT_EQ(levels->LevelAfterRestart(), 2);
    }
}

TEST_F(StoredProgressTest, WinningOnTheLastLevelStaysThere) {
    // Both counters start at the largest int, so they are first clamped to MaxLevel on reading.
    // The test then tries to go one step further.
    Launch("\"CURRENT_PLAYER_LEVEL\":2147483647,\"DifficultyLevelsComplete\":2147483647");
    SetUpLevels();
    ASSERT_EQ(PlayerManager::PlayerLevel(), PlayerManager::MaxLevel);
    int changes = 0;
    auto sub = PlayerManager::OnLevelChanged.Subscribe([&] { ++changes; });
    PlayerManager::SetPlayerLevel(PlayerManager::PlayerLevel() + 1);
    Player()->IncreaseLevelsComplete();
    EXPECT_EQ(PlayerManager::PlayerLevel(), PlayerManager::MaxLevel);
    // The clamped level equals the one already set, so listeners hear nothing.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(PlayerManager::DifficultyLevelsComplete(), PlayerManager::MaxLevel);
    // This level is far past the two fixed entries, and a flow with enemies must still be found
    // for it.
    EXPECT_FALSE(levels->GetFlowForCurrentLevel().enemies.empty());
    EXPECT_GE(levels->LevelAfterRestart(), 1);
}

// Covers sums that leave the int range or drop below zero, and ties the log and the change event
// to the outcome. The event reports the old and the new balance actually stored, not the amount
// asked for: 5 with -10 added is reported as 5 to 0.
TEST_F(StoredProgressTest, AddCoinsKeepsTheBalanceWithinItsRange) {
    struct Case {
        int before, amount, after;
    };
    const Case cases[] = {
        {IntMax - 5, 10, IntMax}, {IntMax, IntMax, IntMax},  {5, -10, 0},
        {0, IntMin, 0},           {IntMax - 10, 10, IntMax}, {100, -100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.amount));
        Launch("\"coinsAmount\":" + std::to_string(c.before));
        std::vector<std::pair<int, int>> changes;
        auto sub = PlayerManager::OnCoinsChanged.Subscribe([&](int o, int n) { changes.emplace_back(o, n); });
        LogCapture log;
        Player()->AddCoins(c.amount);
        EXPECT_EQ(Player()->Coins(), c.after);
        // The sum is made in long long, as IntMax - 5 + 10 would overflow an int. A line is
        // expected only when the true sum differs from the stored one, so IntMax - 10 + 10 ends
        // exactly at the limit and logs nothing.
        const bool exact = static_cast<long long>(c.before) + c.amount == c.after;
        EXPECT_EQ(log.Lines().size(), exact ? 0u : 1u);
        // A full balance that is given more, or an empty one that loses more, logs a line but
        // raises no event, because the balance did not move.
        if (c.before == c.after) {
            EXPECT_TRUE(changes.empty());
        } else {
            ASSERT_EQ(changes.size(), 1u);
            EXPECT_EQ(changes[0], std::make_pair(c.before, c.after));
        }
    }
}

TEST_F(StoredProgressTest, AnUnreadableRecordIsKeptAsideAndSaidOnce) {
    // As they stand in prefs.json, escaped.
    const std::string texts[] = {"{not json", "[1,2]",
                                 "{\\\"currentBoosters\\\":" + std::string(100000, '[') + "}"};
    for (const std::string& record : texts) {
        // The trace shows the first 24 characters only, to keep the long record out of the output.
        SCOPED_TRACE(record.substr(0, 24));
        Launch("", "\"CURRENT_PLAYER_DATA\":\"" + record + "\"");
        LogCapture log;
        // The player gets a fresh record: full health and the flag for opening with boosters.
        EXPECT_TRUE(Player()->CurrentData().nextLevelWithBoosters);
        EXPECT_FLOAT_EQ(Player()->CurrentData().CurrentHealth, 300.f);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("stored player record can't be read")) << log.Lines()[0];
        EXPECT_TRUE(log.Contains("the original file is kept as")) << log.Lines()[0];
        ExpectOriginalKept();
    }
}

// Four members can't be used: MaxHealth is text, addToHp is not a whole number, Laser is not a
// known booster and Pulse has a text value. Each falls away alone, and the good values beside
// them, CurrentHealth and ZBeam, are kept.
TEST_F(StoredProgressTest, EachDroppedMemberOfTheRecordIsSaidOnce) {
    Launch("", R"("CURRENT_PLAYER_DATA":"{\"MaxHealth\":\"lots\",\"CurrentHealth\":120,\"addToHp\":2.5,)"
               R"(\"currentBoosters\":{\"Laser\":5,\"Pulse\":\"x\",\"ZBeam\":30},\"FutureField\":1}")");
    LogCapture log;
    const PlayerData& d = Player()->CurrentData();
    EXPECT_FLOAT_EQ(d.MaxHealth, 300.f);
    EXPECT_FLOAT_EQ(d.CurrentHealth, 120.f);
    EXPECT_EQ(d.addToHp, 0);
    EXPECT_FALSE(d.nextLevelWithBoosters) << "a readable record is kept, not started over";
    // Machinegun is in the result although the record does not list it, so it is there by default
    // with 0.
    EXPECT_EQ(d.currentBoosters,
              (OrderedMap<BoosterType, int>{{BoosterType::Machinegun, 0}, {BoosterType::ZBeam, 30}}));
    EXPECT_EQ(log.Lines().size(), 4u) << "MaxHealth, addToHp, Laser and Pulse; unknown members are ignored";
    // The comma ends the member's name in the log line, so a longer name that begins the same way
    // is not counted.
    for (const char* member : {"MaxHealth", "addToHp", "currentBoosters.Laser", "currentBoosters.Pulse"})
        EXPECT_EQ(log.Count(std::string("dropped ") + member + ","), 1) << member;
    EXPECT_EQ(log.Count("FutureField"), 0);
    ExpectOriginalKept();

    // Said once: the record is written back without them.
    Player()->AddHealth(10);
    // Forgetting the record forces another read of the saved text. No new line and no second copy
    // may appear, since the dropped members are no longer in it.
    Player()->ForgetLoadedData();
    Player()->CurrentData();
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(Kept().size(), 1u);
}

TEST_F(StoredProgressTest, RecordValuesOutsideTheirRangeAreMendedOnce) {
    struct Case {
        const char* record;  // as it stands in prefs.json, escaped
        const char* said;
        float maxHealth, health, armor;
        // A pulseClip of -1 stands for no Pulse entry at all, which differs from an entry holding
        // 0.
        int bonus, pulseClip;
    };
    // A bad maximum goes back to the default of 300, while current values are held between 0 and
    // their maximum: armor of 80 with a maximum of 50 becomes 50. A booster with a negative count
    // keeps its entry, with 0 in it.
    const Case cases[] = {
        {R"({\"MaxHealth\":-5,\"CurrentHealth\":100})", "MaxHealth -5 is out of range; using 300", 300, 100, 0, 0, -1},
        {R"({\"MaxHealth\":0})", "MaxHealth 0 is out of range; using 300", 300, 300, 0, 0, -1},
        {R"({\"CurrentHealth\":1e30})", "CurrentHealth 1e+30 is out of range; using 300",
         300, 300, 0, 0, -1},
        {R"({\"CurrentHealth\":-7})", "CurrentHealth -7 is out of range; using 0", 300, 0, 0, 0, -1},
        {R"({\"MaxArmor\":50,\"CurrentArmor\":80})", "CurrentArmor 80 is out of range; using 50", 300, 300, 50, 0,
         -1},
        {R"({\"CurrentArmor\":-1})", "CurrentArmor -1 is out of range; using 0", 300, 300, 0, 0, -1},
        {R"({\"addToHp\":-3})", "addToHp -3 is out of range; using 0", 300, 300, 0, 0, -1},
        {R"({\"currentBoosters\":{\"Pulse\":-4}})", "currentBoosters.Pulse -4 is out of range; using 0", 300, 300,
         0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Launch("", std::string("\"CURRENT_PLAYER_DATA\":\"") + c.record + "\"");
        LogCapture log;
        const PlayerData& d = Player()->CurrentData();
        EXPECT_FLOAT_EQ(d.MaxHealth, c.maxHealth);
        EXPECT_FLOAT_EQ(d.CurrentHealth, c.health);
        EXPECT_FLOAT_EQ(d.CurrentArmor, c.armor);
        EXPECT_EQ(d.addToHp, c.bonus);
        const auto pulse = d.currentBoosters.find(BoosterType::Pulse);
        EXPECT_EQ(pulse == d.currentBoosters.end() ? -1 : pulse->second, c.pulseClip);
        // One bad value must give one line, so mending it may not set off further reports about
        // the values that depend on it.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(c.said)) << log.Lines()[0];
        ExpectOriginalKept();
    }
}

}  // namespace
}  // namespace lf
