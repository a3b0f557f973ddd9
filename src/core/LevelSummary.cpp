/*
 * Turns a level's combat counters into JSON text and sends it as a custom analytics event; the
 * counters live inside the level manager's current config.
 */
#include "core/LevelSummary.h"

#include <nlohmann/json.hpp>

#include "core/LevelManager.h"
#include "platform/sdk/PublisherSdk.h"

namespace lf {

std::string LevelSummary::GeneratedJson() const {
    nlohmann::ordered_json j;
    // The ordered JSON type keeps insertion order, so these lines fix the member order.
    j["status"] = status;
    j["enemy_attacks_count"] = std::to_string(enemy_attacks_count);
    j["enemy_successful_atacks_count"] = std::to_string(enemy_successful_atacks_count);
    j["hero_contrattacks_count"] = std::to_string(hero_contrattacks_count);
    j["hero_dodges_count"] = std::to_string(hero_dodges_count);
    return j.dump();
}

void LevelSummary::SendLevelSummaryEvent(bool win) {
    status = win ? "win" : "lose";
    PublisherSdk::Get().CustomEvent(EventName, GeneratedJson());
}

// Points into the manager's own config, so fetch it afresh instead of keeping it.
LevelSummary* LevelSummary::Current() {
    LevelManager* levels = LevelManager::Instance();
    LevelConfig* config = levels ? levels->CurrentLevelConfig() : nullptr;
    return config ? &config->summary : nullptr;
}

}  // namespace lf
