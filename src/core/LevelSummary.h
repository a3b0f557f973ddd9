#pragma once
#include <string>

namespace lf {

// Combat counters of one level, sent as one "level_summary" analytics event when it is won or lost.
struct LevelSummary {
    static constexpr const char* EventName = "level_summary";

    std::string status;
    int enemy_attacks_count = 0;
    int enemy_successful_atacks_count = 0;
    int hero_contrattacks_count = 0;
    int hero_dodges_count = 0;

    void IncEnemyAttacksCount() { ++enemy_attacks_count; }
    void IncEnemySuccessAttacksCount() { ++enemy_successful_atacks_count; }
    void IncHeroContrAttacksCount() { ++hero_contrattacks_count; }
    void IncHeroDodgesCount() { ++hero_dodges_count; }

    // Every member as a string, in a fixed order.
    std::string GeneratedJson() const;
    void SendLevelSummaryEvent(bool win);

    // The summary of the level being played, or null before a level exists.
    static LevelSummary* Current();
};

}  // namespace lf
