/*
 * Handles damage and paint for an enemy bike and keeps it swaying along two local axes while its
 * behaviour runs. Each axis has its own tween, whose completion starts the next with new random
 * values, so the motion goes on until StopBehaviour cancels it.
 */
#include "crews/CarViewEnemyBike.h"

#include "platform/core/Random.h"
#include "platform/tween/TweenService.h"
#include "road/PresetManager.h"

namespace lf {

namespace {

// One sway there and back along an axis; onDone starts the next one.
Tween Sway(GameObject* object, int axis, float amplitudeMin, float amplitudeMax,
           std::function<void()> onDone) {
    const bool ahead = Random::Range(0.f, 100.f) <= 50.f;
    const float amplitude = Random::Range(amplitudeMin, amplitudeMax);
    const float seconds = Random::Range(0.5f, 1.f);
    // Two yoyo loops go out and back: from 1.0 with an amplitude of 0.5 the bike reaches 1.5 or
    // 0.5, then returns to 1.0, so successive sways don't drift.
    const float from = object->GetTransform().LocalPosition()[axis];
    return TweenService::Get()
        .LocalMoveAxis(object, axis, ahead ? from + amplitude : from - amplitude, seconds)
        .SetEase(Ease::OutSine)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(std::move(onDone));
}

}  // namespace

bool CarViewEnemyBike::DamageCar(float damage) {
    SetCurrentCarHP(CurrentCarHP() - damage);
    RaiseCarDamaged(true);
    UpdateDamageEffects();
    return CurrentCarHP() <= 0.f;
}

void CarViewEnemyBike::ChangeCarColor() {
    if (const PresetManager* presets = PresetManager::Instance())
        ReplacePaint(presets->BotMat(), presets->GetRandomBotColor());
}

void CarViewEnemyBike::StartBehaviour() {
    CarViewBase::StartBehaviour();
    // Old sways go first, or a repeated start would leave two chains moving the same axis.
    CancelTweens();
    SwayForward();
    SwaySide();
}

void CarViewEnemyBike::StopBehaviour() {
    CarViewBase::StopBehaviour();
    CancelTweens();
}

void CarViewEnemyBike::SwayForward() {
    forwardSway = Sway(GetGameObject(), 2, 0.4f, 0.8f, [this] { SwayForward(); });
}

void CarViewEnemyBike::SwaySide() {
    sideSway = Sway(GetGameObject(), 0, 0.2f, 0.5f, [this] { SwaySide(); });
}

}  // namespace lf
