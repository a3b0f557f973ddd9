/*
 * Feeds event logs, one JSON object per line, to AnalyticsSummary and checks the totals, the text
 * table and the JSON made from them. A level's end may be reported by its own event, by a
 * level_summary, or by both, and has to count once. The summary event carries no level number, so
 * the order of lines matters: it belongs to the level started last.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "content/tools/AnalyticsSummary.h"

namespace lf {
namespace {

// Two levels: the first won after a loss continued by video, the second lost; a purchase, an
// item, an interstitial closed early, and a line cut short by a crash.
const char* const Log = R"({"event":"level_started","level":1}
{"event":"stage_started","level":1,"stage":1}
{"event":"level_failed","level":1}
{"event":"level_summary","params":{"status":"lose"}}
{"event":"ad_shown","kind":"rewarded","placement":"ad_rewarded_continueWorld"}
{"event":"ad_completed","kind":"rewarded","placement":"ad_rewarded_continueWorld"}
{"event":"level_started","level":1}
{"event":"level_summary","params":{"status":"win"}}
{"event":"soft_currency_income","amount":25,"balance_before":0,"source":"level_finish"}
{"event":"soft_currency_income","amount":100,"balance_before":25,"source":"boss_money"}
{"event":"soft_currency_outcome","amount":-90,"balance_before":125,"sink":"decor"}
{"event":"item_acquired","item":"Gun_Plasmagun","source":"boss_chest"}

{"event":"level_started","level":2}
{"event":"ad_shown","kind":"interstitial","placement":"ad_interstitial_restart"}
{"event":"level_failed","level":2}
not json at all
{"no_event":1}
{"event":"level_completed","lev)";

TEST(AnalyticsSummary, CountsLevelsCoinsItemsAndAds) {
    const AnalyticsSummary s = AnalyticsSummary::FromLines(Log);
    // The blank line in the middle of the log is not counted; the other 18 are, good or bad.
    EXPECT_EQ(s.lines, 18);
    // The three are the text that is not JSON, the object without an event name, and the last line
    // that breaks off halfway. None of them stops the rest from being read.
    EXPECT_EQ(s.badLines, 3);
    ASSERT_EQ(s.levels.size(), 2u);
    const AnalyticsSummary::Level& one = s.levels.at(1);
    // The retry after the loss starts level 1 again, so one level can have more starts than wins.
    EXPECT_EQ(one.started, 2);
    // The win is told by its summary only; the loss by both, counted once.
    EXPECT_EQ(one.won, 1);
    EXPECT_EQ(one.lost, 1);
    EXPECT_EQ(s.levels.at(2).started, 1);
    EXPECT_EQ(s.levels.at(2).won, 0);
    // Level 2 has a level_failed and no summary, so that event alone must be enough for a loss.
    EXPECT_EQ(s.levels.at(2).lost, 1);
    EXPECT_EQ(s.coinsIn, 125);
    EXPECT_EQ(s.incomes, 2);
    // The log holds the spending as -90, but the summary keeps it as a positive amount.
    EXPECT_EQ(s.coinsOut, 90);
    EXPECT_EQ(s.coinsOutBySink.at("decor"), 90);
    EXPECT_EQ(s.coinsInBySource.at("boss_money"), 100);
    EXPECT_EQ(s.items.at("Gun_Plasmagun"), 1);
    // Ads are grouped by placement, with shown and completed counted apart: the interstitial was
    // shown once and has no completion.
    ASSERT_EQ(s.ads.size(), 2u);
    EXPECT_EQ(s.ads.at("ad_rewarded_continueWorld").shown, 1);
    EXPECT_EQ(s.ads.at("ad_rewarded_continueWorld").completed, 1);
    EXPECT_EQ(s.ads.at("ad_interstitial_restart").kind, "interstitial");
    EXPECT_EQ(s.ads.at("ad_interstitial_restart").completed, 0);
}

// Here the summary comes before the level's own event, the reverse of the loss in the log above,
// so the count must not depend on which arrives first.
TEST(AnalyticsSummary, BothEventsOfOneEndCountOnce) {
    const AnalyticsSummary s = AnalyticsSummary::FromLines(
        "{\"event\":\"level_started\",\"level\":3}\n{\"event\":\"level_summary\",\"params\":{\"status\":\"win\"}}\n"
        "{\"event\":\"level_completed\",\"level\":3}\n");
    EXPECT_EQ(s.levels.at(3).won, 1);
    EXPECT_EQ(s.levels.at(3).lost, 0);
}

TEST(AnalyticsSummary, TableAndJsonSayTheSame) {
    const AnalyticsSummary s = AnalyticsSummary::FromLines(Log);
    const std::string table = s.Table();
    // 18 lines less 3 bad ones. The searched texts include their spacing, so a change to the
    // table's columns breaks them too.
    EXPECT_NE(table.find("15 events (3 lines are no event"), std::string::npos) << table;
    EXPECT_NE(table.find("coins in        125 in 2 payments"), std::string::npos) << table;
    EXPECT_NE(table.find("coins out        90 in 1 purchases"), std::string::npos) << table;
    EXPECT_NE(table.find("Gun_Plasmagun"), std::string::npos) << table;
    const nlohmann::json j = nlohmann::json::parse(s.ToJson());
    EXPECT_EQ(j["events"], 15);
    // In the JSON the levels are an array with the number inside each entry, not an object keyed
    // by level.
    EXPECT_EQ(j["levels"][0]["level"], 1);
    EXPECT_EQ(j["levels"][0]["won"], 1);
    EXPECT_EQ(j["coins"]["in"], 125);
    EXPECT_EQ(j["coins"]["out"], 90);
    // Ads come out sorted by placement name, not in log order: the rewarded ad was shown first but
    // stands second here.
    EXPECT_EQ(j["ads"][0]["placement"], "ad_interstitial_restart");
    EXPECT_EQ(j["ads"][1]["completed"], 1);

    // Empty input is a valid summary without ads, and the table says so in words.
    const AnalyticsSummary empty = AnalyticsSummary::FromLines("");
    EXPECT_NE(empty.Table().find("(no ads)"), std::string::npos);
}

}  // namespace
}  // namespace lf
