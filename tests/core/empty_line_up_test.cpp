// A remote line-up with no enemies would give a level that never ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameFixture.h"
#include "core/LevelManager.h"
#include "core/PlayerManager.h"
#include "platform/json/JsonRecords.h"

namespace lf {
namespace {

class EmptyLineUpTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Presets();
        Player();
        Cars();
    }
    // Remote lists are read once per level manager, as once per launch.
    LevelManager* FreshLevels() {
        LevelManager* m = AddManager<LevelManager>("LevelManager");
        m->predefFlow = {{LevelType::Level, {{CarType::TutorCar, 1}}}};
        m->randomFlow = {{LevelType::Level, {{CarType::CarTwo, 1}}}};
        return m;
    }
};

TEST_F(EmptyLineUpTest, ALevelWithNothingToFightGetsALineUpAsIfPastTheList) {
    const std::string empty = R"({"type":1,"enemies":[]})";
    const std::string one = R"({"type":1,"enemies":[{"type":1,"count":1}]})";
    struct Case {
        std::string predef, random;
        int level;
        CarType first;
        int lines;
    };
    const Case cases[] = {
        {"[" + empty + "]", "", 1, CarType::CarTwo, 1},
        {"[" + one + "," + empty + "]", "", 2, CarType::CarTwo, 1},
        {"[" + one + "," + one + "]", "", 2, CarType::CarOne, 0},
        // Slot 3 is the bonus level, whatever the list said.
        {"[" + one + "," + one + "," + one + "," + empty + "]", "", 4, CarType::PoliceCarOne, 1},
        // Nothing in the pool can be fought either: one ordinary car.
        {"[" + empty + "]", "[" + empty + "," + empty + "]", 1, CarType::CarOne, 2},
        {"", "[" + empty + "," + one + "]", 3, CarType::CarOne, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.predef + " / " + c.random + " level " + std::to_string(c.level));
        SetRemote("{\"PredefFlow\":" + JsonRecords::Write(c.predef) +
                  ",\"RandomFlow\":" + JsonRecords::Write(c.random) + "}");
        LevelManager* lm = FreshLevels();
        PlayerManager::SetPlayerLevel(c.level);
        LogCapture log;
        const LevelFlow flow = lm->GetFlowForCurrentLevel();
        ASSERT_FALSE(flow.enemies.empty());
        EXPECT_EQ(flow.enemies[0].type, c.first);
        EXPECT_EQ(static_cast<int>(log.Lines().size()), c.lines);
    }
}

}  // namespace
}  // namespace lf
