/*
 * Tests the table of simulated runs and the charts drawn from it, all on one small made-up batch.
 * Batch builds either the whole batch or one shard of it, with results simple enough to work out
 * by hand. The tests sum its runs into cells, write and reread it as JSON, merge shards back into
 * the whole, and read line coordinates out of the SVG. Merging depends on the shards agreeing on
 * seed, levels, runs per level, skills and tuning.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "content/tools/BalancePlot.h"
#include "content/tools/BalanceTable.h"

namespace lf {
namespace {

// A batch of levels 1..3, two skills, four runs; run r of a level is won when r < level's wins.
BalanceTable Batch(int shard = 1, int shards = 1) {
    // These fields describe the whole batch and are the same in each shard; only the shard label
    // and the runs below differ.
    BalanceTable t;
    t.seed = 7;
    t.firstLevel = 1;
    t.lastLevel = 3;
    t.runsPerLevel = 4;
    t.skills = {"novice", "expert"};
    t.tuning = "0123456789abcdef";
    t.shards = {std::to_string(shard) + "/" + std::to_string(shards)};
    t.levels = {{1, "Level", "Location1", "TutorCar", false},
                {2, "BonusLevel", "Location1", "CarOne", false},
                {3, "BossLevel", "Location1", "BossOne", false}};
    // Shards count from 1 and deal out runs in turn: of three shards, the first gets runs 0 and 3,
    // the second run 1, the third run 2. The whole batch has 3 levels x 4 runs x 2 skills = 24
    // runs.
    for (int level = 1; level <= 3; ++level)
        for (int run = shard - 1; run < 4; run += shards)
            for (const std::string& skill : t.skills) {
                // The expert wins all four runs; the novice wins 3, 2 and 1 of them on levels 1, 2
                // and 3.
                const int wins = skill == "expert" ? 4 : 4 - level;
                BalanceTable::Run r;
                r.level = level;
                r.skill = skill;
                r.run = run;
                // The skill plays no part in the seed, so both skills face the same run and their
                // results can be compared.
                r.seed = BalanceTable::RunSeed(t.seed, level, run);
                r.result = run < wins ? "won" : "lost";
                r.healthLeft = run < wins ? 0.5f : 0.f;
                r.coins = run < wins ? 10 : 0;
                r.seconds = 20.0 + run;
                r.base = level == 1 && run == 1;
                t.runs.push_back(r);
            }
    return t;
}

TEST(BalanceTable, RunSeedsDifferByLevelAndRunAndFitTheGamesSeedOption) {
    std::set<uint32_t> seen;
    for (int level = 1; level <= 40; ++level)
        for (int run = 0; run < 200; ++run) {
            const uint32_t s = BalanceTable::RunSeed(3, level, run);
            // The largest value of a signed 32-bit integer.
            EXPECT_LE(s, 2147483647u);
            seen.insert(s);
        }
    // 40 levels x 200 runs without a single repeated seed.
    EXPECT_EQ(seen.size(), 8000u);
    EXPECT_NE(BalanceTable::RunSeed(3, 1, 0), BalanceTable::RunSeed(4, 1, 0));
    EXPECT_EQ(BalanceTable::RunSeed(3, 5, 9), BalanceTable::RunSeed(3, 5, 9));
}

TEST(BalanceTable, CellsSumTheirRuns) {
    const BalanceTable t = Batch();
    const BalanceTable::Cell c = t.Sum(3, "novice");
    EXPECT_EQ(c.runs, 4);
    // The novice wins only run 0 on level 3. Averages are taken over all four runs, lost ones
    // included: health 0.5 / 4 = 0.125, coins 10 / 4 = 2.5, seconds (20 + 21 + 22 + 23) / 4 =
    // 21.5.
    EXPECT_EQ(c.won, 1);
    EXPECT_EQ(c.lost, 3);
    EXPECT_DOUBLE_EQ(c.PassRate(), 0.25);
    EXPECT_DOUBLE_EQ(c.Mean(c.healthLeft), 0.125);
    EXPECT_DOUBLE_EQ(c.Mean(c.coins), 2.5);
    EXPECT_DOUBLE_EQ(c.Mean(c.seconds), 21.5);
    // Level 9 has no runs; its pass rate must come out as 0 and not as a division by zero.
    EXPECT_EQ(t.Sum(9, "novice").runs, 0);
    EXPECT_DOUBLE_EQ(t.Sum(9, "novice").PassRate(), 0.0);
    // A base met in one run of four (each skill) is a share of the level.
    EXPECT_DOUBLE_EQ(t.BaseShare(1), 0.25);
    EXPECT_FALSE(t.IsBaseLevel(1));
    EXPECT_DOUBLE_EQ(t.BaseShare(3), 0.0);
    // The plan's line-up counts only where no run says otherwise.
    BalanceTable planned = t;
    // Index 2 is level 3, where no run met a base. The flag set here is ignored until the runs are
    // cleared.
    planned.levels[2].base = true;
    EXPECT_FALSE(planned.IsBaseLevel(3));
    planned.runs.clear();
    EXPECT_TRUE(planned.IsBaseLevel(3));
    EXPECT_EQ(t.MissingRuns(), 0);
}

TEST(BalanceTable, ReadsBackWhatItWrites) {
    const BalanceTable t = Batch();
    BalanceTable back;
    std::string error;
    ASSERT_TRUE(BalanceTable::FromJson(t.ToJson(), back, error)) << error;
    // Comparing the written text covers all fields that ToJson writes, without naming them one by
    // one.
    EXPECT_EQ(back.ToJson(), t.ToJson());
    EXPECT_EQ(back.runs.size(), t.runs.size());
    EXPECT_EQ(back.levels.size(), 3u);
    EXPECT_EQ(back.levels[2].type, "BossLevel");
}

TEST(BalanceTable, RefusesWhatIsNoTable) {
    const std::string whole = Batch().ToJson();
    std::string partial = whole;
    // Renames only the first result key, so a single damaged run is enough to refuse the whole
    // table.
    partial.replace(partial.find("\"result\""), 8, "\"outcome\"");
    // In turn: no JSON, JSON that is not an object, an object lacking most fields, and a table
    // with one bad run.
    for (const std::string& text : {std::string("nope"), std::string("[1,2]"), std::string("{\"seed\":1}"), partial}) {
        BalanceTable t;
        std::string error;
        EXPECT_FALSE(BalanceTable::FromJson(text, t, error)) << text.substr(0, 40);
        EXPECT_FALSE(error.empty());
    }
}

TEST(BalanceTable, MergedShardsAreTheWholeBatch) {
    const BalanceTable whole = Batch();
    BalanceTable merged;
    std::string error;
    // Out of order on purpose: the merge sorts.
    ASSERT_TRUE(BalanceTable::Merge({Batch(3, 3), Batch(1, 3), Batch(2, 3)}, merged, error)) << error;
    EXPECT_EQ(merged.runs.size(), whole.runs.size());
    EXPECT_EQ(merged.MissingRuns(), 0);
    // Runs are sorted by the merge, but the shard labels keep the order in which the tables were
    // given.
    EXPECT_EQ(merged.shards, (std::vector<std::string>{"3/3", "1/3", "2/3"}));
    // The labels differ from the whole batch's by design, so they are made equal before the texts
    // are compared.
    BalanceTable sameShards = whole;
    sameShards.shards = merged.shards;
    EXPECT_EQ(merged.ToJson(), sameShards.ToJson());

    // A shard short: the table says what it lacks.
    BalanceTable part;
    ASSERT_TRUE(BalanceTable::Merge({Batch(1, 3), Batch(2, 3)}, part, error)) << error;
    // The absent third shard holds run 2 for 3 levels and 2 skills, so 6 of the 24 runs are
    // missing.
    EXPECT_EQ(part.MissingRuns(), static_cast<int>(whole.runs.size() - part.runs.size()));
    EXPECT_NE(part.TextTable().find("runs of the batch are not in this table"), std::string::npos);
}

TEST(BalanceTable, MergeRefusesTablesOfOtherBatches) {
    // Each case changes one field of an otherwise fitting shard and names the words the error must
    // contain.
    struct Case {
        const char* name;
        void (*change)(BalanceTable&);
        const char* says;
    };
    const Case cases[] = {
        {"seed", [](BalanceTable& t) { t.seed = 8; }, "seed"},
        {"levels", [](BalanceTable& t) { t.lastLevel = 4; }, "levels"},
        {"runs", [](BalanceTable& t) { t.runsPerLevel = 5; }, "runs per level"},
        {"skills", [](BalanceTable& t) { t.skills = {"novice"}; }, "skills"},
        {"tuning", [](BalanceTable& t) { t.tuning = "ffffffffffffffff"; }, "other tuning"},
    };
    for (const Case& c : cases) {
        // The other half of the batch, so the changed field is the only reason to refuse and not a
        // repeated shard.
        BalanceTable other = Batch(2, 2);
        c.change(other);
        BalanceTable merged;
        std::string error;
        EXPECT_FALSE(BalanceTable::Merge({Batch(1, 2), other}, merged, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
    // The same shard twice would count its runs twice.
    BalanceTable merged;
    std::string error;
    EXPECT_FALSE(BalanceTable::Merge({Batch(1, 2), Batch(1, 2)}, merged, error));
    EXPECT_NE(error.find("repeats"), std::string::npos) << error;
}

// The y coordinates of the n-th polyline of a chart.
std::vector<double> LineYs(const std::string& svg, int n) {
    size_t at = 0;
    for (int i = 0; i <= n; ++i) {
        at = svg.find("<polyline", at);
        if (at == std::string::npos) return {};
        // Steps past the tag just found so the next search does not hit it again; after the last
        // one, the position stays on the wanted tag.
        if (i < n) ++at;
    }
    // Adds 8 to skip the text points=" itself and land on the first coordinate.
    const size_t from = svg.find("points=\"", at) + 8, to = svg.find('"', from);
    std::vector<double> ys;
    const std::string points = svg.substr(from, to - from);
    for (size_t p = 0; p < points.size();) {
        const size_t comma = points.find(',', p);
        if (comma == std::string::npos) break;
        // Reads the number after the comma and stops at the space: "10,20 30,40" yields 20 and 40.
        ys.push_back(std::strtod(points.c_str() + comma + 1, nullptr));
        p = points.find(' ', comma);
        if (p == std::string::npos) break;
        ++p;
    }
    return ys;
}

TEST(BalancePlot, ALinePerSkillRisingWithItsValuesAndTheLevelKindsMarked) {
    const BalanceTable t = Batch();
    const std::string svg = BalancePlot::Svg(t, BalancePlot::Measure::PassRate);
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the text begins with the tag.
    ASSERT_EQ(svg.rfind("<svg", 0), 0u);
    ASSERT_NE(svg.find("</svg>"), std::string::npos);
    // Novice passes 3/4, 2/4, 1/4: lower on the chart (larger y) level by level; expert stays on top.
    const std::vector<double> novice = LineYs(svg, 0), expert = LineYs(svg, 1);
    ASSERT_EQ(novice.size(), 3u);
    ASSERT_EQ(expert.size(), 3u);
    EXPECT_LT(novice[0], novice[1]);
    EXPECT_LT(novice[1], novice[2]);
    EXPECT_DOUBLE_EQ(expert[0], expert[2]);
    EXPECT_LT(expert[0], novice[0]);
    // Evenly spaced: 0.75 -> 0.5 is as far as 0.5 -> 0.25.
    EXPECT_NEAR(novice[1] - novice[0], novice[2] - novice[1], 0.2);
    // Two skills give two lines; a third must not exist.
    EXPECT_EQ(LineYs(svg, 2).size(), 0u);
    // A base in a quarter of level 1's runs, bonus level 2, boss level 3.
    EXPECT_NE(svg.find(">$</text>"), std::string::npos);
    // The base mark is as opaque as the share of runs that met one, here 0.25.
    EXPECT_NE(svg.find("fill-opacity=\"0.25\""), std::string::npos);
    EXPECT_NE(svg.find(">B</text>"), std::string::npos);
    EXPECT_NE(svg.find("novice"), std::string::npos);
    EXPECT_NE(svg.find("expert"), std::string::npos);
}

TEST(BalancePlot, AComparisonDrawsBothTablesAndOnlyTheirCommonLevels) {
    BalanceTable a = Batch(), b = Batch();
    // The runs of level 1 stay in the second table; only its declared range shrinks. The common
    // levels are then 2 and 3, so each line has two points.
    b.firstLevel = 2;
    const std::string svg = BalancePlot::CompareSvg(a, "A", b, "B", BalancePlot::Measure::Coins);
    // Two skills each; the second table's lines dashed.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(LineYs(svg, i).size(), 2u) << i;
    EXPECT_EQ(LineYs(svg, 4).size(), 0u);
    EXPECT_NE(svg.find("stroke-dasharray"), std::string::npos);
    EXPECT_NE(svg.find("novice B"), std::string::npos);
}

}  // namespace
}  // namespace lf
