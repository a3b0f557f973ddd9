#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

// `lanefire analytics [FILE] [--json]`: what an analytics.jsonl says, summed up: levels started,
// won and lost per level, coins in and out, items acquired, ads shown and completed per placement.
// Without FILE it reads the game's own data folder (or --data-dir DIR).
struct AnalyticsSummary {
    // A level's end is told twice: level_completed / level_failed, and the level_summary event
    // (status "win" or "lose") that the level started last gets. The larger count of each stands,
    // so a game that sends only one of them is still counted.
    struct Level {
        int started = 0, won = 0, lost = 0;
        int completedEvents = 0, failedEvents = 0, summaryWins = 0, summaryLosses = 0;
    };
    struct Ad {
        std::string kind;
        int shown = 0, completed = 0;
    };
    std::map<int, Level> levels;
    long long coinsIn = 0, coinsOut = 0;  // both as positive sums
    int incomes = 0, outcomes = 0;
    std::map<std::string, long long> coinsInBySource, coinsOutBySink;
    std::map<std::string, int> items;
    std::map<std::string, Ad> ads;  // by placement
    std::map<std::string, int> events;  // every event by name
    int lines = 0, badLines = 0;

    // Reads every line; a line that is no event object counts as bad and is skipped.
    static AnalyticsSummary FromLines(std::string_view text);
    std::string Table() const;
    std::string ToJson() const;

    static int Main(const std::vector<std::string>& args);
};

}  // namespace lf
