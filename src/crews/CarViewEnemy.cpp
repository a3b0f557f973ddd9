/*
 * Applies damage to an enemy car, reports it as a bot's, refreshes smoke and sparks, and paints
 * the car in a random bot colour.
 */
#include "crews/CarViewEnemy.h"

#include "road/PresetManager.h"

namespace lf {

bool CarViewEnemy::DamageCar(float damage) {
    SetCurrentCarHP(CurrentCarHP() - damage);
    RaiseCarDamaged(true);
    UpdateDamageEffects();
    return CurrentCarHP() <= 0.f;
}

void CarViewEnemy::ChangeCarColor() {
    if (const PresetManager* presets = PresetManager::Instance())
        ReplacePaint(presets->BotMat(), presets->GetRandomBotColor());
}

}  // namespace lf
