/*
 * Checks the coins a finished level pays, running a table of level kind, coins gathered and
 * triple-claim switch through LevelCompletePanel::LevelCoins without building a scene.
 */
#include <gtest/gtest.h>

#include "content/game/LevelCompletePanel.h"
#include "core/LevelConfig.h"
#include "core/RemoteGameConfig.h"

namespace lf {
namespace {

TEST(LevelCompletePanelTest, RewardByLevelKind) {
    struct Case {
        LevelType type;
        int gathered;
        int tripleClaim;
        int expected;
    };
    // An ordinary level adds 10 to what was gathered, so 25 pays 35, while 80 would come to 90 and
    // stops at 50.
    const Case cases[] = {
        {LevelType::Level, 0, 1, 10},          // nothing picked up still pays the bonus
        {LevelType::Level, 25, 1, 35},
        {LevelType::Level, 80, 1, 50},         // capped
        {LevelType::BonusLevel, 0, 1, 30},     // the triple-claim floor
        {LevelType::BonusLevel, 100, 1, 40},   // MaxBonusCoins
        {LevelType::BonusLevel, 0, 0, 10},
        {LevelType::BonusLevel, 45, 0, 50},
        {LevelType::BossLevel, 70, 1, 10},     // the boss chest pays the rest
    };
    // Both configs are built anew for each row, so nothing carries over from the row before.
    for (const Case& c : cases) {
        LevelConfig config;
        config.flow.type = c.type;
        config.addCoins = c.gathered;
        RemoteGameConfig remote;
        remote.IsTripleClaimAvailable = c.tripleClaim;
        EXPECT_EQ(LevelCompletePanel::LevelCoins(config, remote), c.expected)
            << "type " << static_cast<int>(c.type) << " gathered " << c.gathered;
    }
}

}  // namespace
}  // namespace lf
