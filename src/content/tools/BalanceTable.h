#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace lf {

// The balance simulator's results: every run it played (level, bot skill, run index, seed and
// what came of it) and, per level and skill, the sums those give. A table from one shard holds
// only that shard's runs; merging the shards' tables gives the table of the whole batch, the same
// as one machine playing it all.
struct BalanceTable {
    struct Run {
        int level = 0;
        std::string skill;
        int run = 0;  // 0 .. runsPerLevel-1
        uint32_t seed = 0;
        std::string result;  // "won", "lost", "timeout", or "failed" (the worker gave no report)
        float healthLeft = 0.f;
        int coins = 0;
        double seconds = 0.0;
        bool base = false;  // the line-up had an enemy base
    };
    struct Level {
        int level = 0;
        std::string type;  // LevelType name of the plan
        std::string location;
        std::string lineUp;  // the plan's, for a player who won every level before
        bool base = false;   // the plan's line-up has an enemy base
    };
    // One level and skill: what the means are taken over.
    struct Cell {
        int runs = 0, won = 0, lost = 0, timeout = 0, failed = 0, withBase = 0;
        double healthLeft = 0.0, coins = 0.0, seconds = 0.0;  // sums over all runs
        double PassRate() const { return runs ? static_cast<double>(won) / runs : 0.0; }
        double Mean(double sum) const { return runs ? sum / runs : 0.0; }
    };

    uint32_t seed = 0;
    int firstLevel = 1, lastLevel = 1;
    int runsPerLevel = 0;
    std::vector<std::string> skills;
    std::string tuning;  // the tuning digest the runs played against
    std::vector<std::string> shards;  // "K/N" of every shard in the table; "1/1" for a whole batch
    std::vector<Level> levels;
    std::vector<Run> runs;  // sorted by level, skill, run

    // Every level of first..last, in order, with its runs for `skill` summed.
    Cell Sum(int level, const std::string& skill) const;
    const Level* FindLevel(int level) const;
    // The share of a level's runs that met an enemy base (random line-ups bring one now and then);
    // for a level without runs, whether the plan's line-up has one.
    double BaseShare(int level) const;
    // At least half the runs met a base.
    bool IsBaseLevel(int level) const { return BaseShare(level) >= 0.5; }
    // Runs a whole batch would hold that this table lacks.
    int MissingRuns() const;

    std::string ToJson() const;
    // False with `error` set when the text is no balance table.
    static bool FromJson(const std::string& text, BalanceTable& out, std::string& error);
    static bool Load(const std::string& path, BalanceTable& out, std::string& error);
    // Writes `text` whole or not at all (a batch cut short leaves the last good file). False with
    // `error` set.
    static bool WriteFile(const std::string& path, const std::string& text, std::string& error);

    // Joins shard tables of one batch. False with `error` set when they are of different batches
    // (seed, levels, runs, skills, tuning) or share a run.
    static bool Merge(const std::vector<BalanceTable>& parts, BalanceTable& out, std::string& error);

    // The seed of one run: the same for every skill, so the skills meet the same roads.
    static uint32_t RunSeed(uint32_t batchSeed, int level, int run);

    // Plain text, one line per level: pass rate, health left, coins and seconds per skill.
    std::string TextTable() const;
};

}  // namespace lf
