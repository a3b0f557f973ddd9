/*
 * Checks once a frame whether the player car's z has passed this segment's, then reports the base
 * encounter to the level manager as destroyed.
 */
#include "content/game/EnemyBaseStandIn.h"

#include "core/LevelManager.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarManager.h"

namespace lf {

void EnemyBaseStandIn::OnSegmentSpawned() {
    StartRoutine(WaitForPlayer());
}

Routine EnemyBaseStandIn::WaitForPlayer() {
    while (true) {
        const CarManager* cars = CarManager::Instance();
        const CarBase* player = cars ? cars->CurrentCarPlayer() : nullptr;
        if (player && player->GetTransform().Position().z > GetTransform().Position().z) break;
        co_await NextFrame();
    }
    LevelManager* levels = LevelManager::Instance();
    const LevelConfig* config = levels ? levels->CurrentLevelConfig() : nullptr;
    // Reported only while the current encounter is a base and the level is not complete.
    if (config && !config->IsLevelComplete && config->CurrentCarType == CarType::EnemyBase)
        levels->EnemyCarDestroyed(true);
}

}  // namespace lf
