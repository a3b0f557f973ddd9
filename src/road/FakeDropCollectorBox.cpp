/*
 * Opens a box that scatters its pieces and cash and pays the player coins. Start shows the closed
 * box and records where each loose body belongs; Burst swaps the visuals and decides whether this
 * opening also pays and launches. DropPart then pushes and spins the bodies, and CleanDrop uses
 * the recorded places to put them back. The spin angles sit in one array whose order follows
 * ForEachBody.
 */
#include "road/FakeDropCollectorBox.h"

#include "core/LevelConfig.h"
#include "core/LevelManager.h"
#include "feedback/SoundKeys.h"
#include "feedback/SoundManager.h"
#include "feedback/VibroController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenService.h"
#include "road/DropEffect.h"
#include "road/PartDropManager.h"
#include "ui/GemsCollect.h"
#include "ui/MainScreen.h"

namespace lf {

namespace {

void SetShown(GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// Runs when the coins arrive, so the level config is looked up then; the event fires even if there
// is none.
void AddLevelCoins(int coins) {
    LevelManager* levels = LevelManager::Instance();
    if (LevelConfig* cfg = levels ? levels->CurrentLevelConfig() : nullptr) cfg->addCoins += coins;
    FakeDropCollectorBox::FireAddCoins();
}

}  // namespace

void FakeDropCollectorBox::Start() {
    FakeDrop::Start();
    SetShown(defaultBox, true);
    SetShown(bodiesRoot, false);
    SetShown(cashRoot, false);
    SetShown(cashFxRoot, false);
    RememberHomes();
}

// Called from Start and again from Burst, in case the box bursts before it has started. The early
// return protects the first recording: taken after a launch, the poses would be those of scattered
// pieces. It also keeps turnedSoFar from being resized while spin tweens hold pointers into it.
void FakeDropCollectorBox::RememberHomes() {
    if (!homes.empty()) return;
    homes.reserve(boxBodies.size() + cashBodies.size());
    turnedSoFar.assign(boxBodies.size() + cashBodies.size(), 0.f);
    ForEachBody([this](Rigidbody* b) {
        Transform& t = b->GetTransform();
        homes.push_back({b, t.Parent(), t.LocalPosition(), t.LocalRotation()});
    });
}

// Returns true only for a first burst that is not part of finishing off a car. Otherwise the box
// still opens visibly, but pays nothing and its bodies are not launched.
bool FakeDropCollectorBox::Burst(bool onFinish, bool colliderOff) {
    RememberHomes();
    SetShown(defaultBox, false);
    SetShown(bodiesRoot, true);
    SetShown(cashRoot, true);
    if (cashFxRoot && !cashFxRoot->ActiveSelf()) DropEffect::Show(cashFxRoot);
    if (Droped() || onFinish) return false;
    if (colliderOff)
        if (Collider* c = PartCollider()) c->SetEnabled(false);
    VibroController::PlayVibro(HapticPattern::MediumImpact);
    const glm::vec3 from = cashFxRoot ? cashFxRoot->GetTransform().Position() : GetTransform().Position();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundKeys::Cash, false, from);
    PayCoins();
    SetDroped(true);
    return true;
}

void FakeDropCollectorBox::PayCoins() {
    const glm::vec3 from = cashFxRoot ? cashFxRoot->GetTransform().Position() : GetTransform().Position();
    // Copied so that the callback carries the amount itself and does not need the box to exist
    // when the coins land.
    const int coins = ADD_COINS;
    if (GemsCollect* gems = GemsCollect::Instance())
        gems->SpawnWorldCoins(
            from, [coins] { AddLevelCoins(coins); }, CoinsRange);
    else
        AddLevelCoins(coins);  // nothing to fly: the coins are still the player's
    if (MainScreen* main = MainScreen::Find()) main->DisplayMoneyRoot();
}

// Replaces the base version entirely: the box's own drop type is not consulted, and each body uses
// the RightPart tables for a single shot.
void FakeDropCollectorBox::DropPart(glm::vec3 /*carCenter*/, bool onFinish) {
    if (!Burst(onFinish, true)) return;
    const PartDropManager* tables = PartDropManager::Instance();
    bodyTweens.clear();
    ForEachBody([&](Rigidbody* b) {
        const PushDrop* push = tables ? tables->GetPushConfig(DropType::RightPart, false) : nullptr;
        TweenService::Get().KillTweensOf(b->GetGameObject());
        HandToPhysics(b);
        if (push)
            bodyTweens.push_back(Push(b->GetTransform(), b, *push));
        else
            LogMissing("NO PUSH CONFIG ", DropType::RightPart, false);
    });
    // Spins start in a second pass over the same bodies, so the index pairs each one with its own
    // angle.
    size_t i = 0;
    ForEachBody([&](Rigidbody* b) {
        const RotateDrop* rotate = tables ? tables->GetRotateConfig(DropType::RightPart, false) : nullptr;
        float& turned = turnedSoFar[i++];
        if (rotate)
            bodyTweens.push_back(Spin(b->GetTransform(), *rotate, turned));
        else
            LogMissing("NO ROTATE CONFIG ", DropType::RightPart, false);
    });
}

// Tweens are killed and bodies made kinematic before the poses are restored, or a late detach, a
// spin or physics could move them again. The droped flag and the visible roots are not reset.
void FakeDropCollectorBox::CleanDrop() {
    FakeDrop::CleanDrop();
    for (Tween& t : bodyTweens) t.Kill();
    bodyTweens.clear();
    for (const Home& h : homes) {
        if (!h.body) continue;
        TweenService::Get().KillTweensOf(h.body->GetGameObject());
        h.body->SetKinematic(true);
        Transform& t = h.body->GetTransform();
        // A body recorded without a parent goes under the box itself, and its saved local pose is
        // then applied relative to the box.
        t.SetParent(h.parent ? h.parent : &GetTransform(), false);
        t.SetLocalPosition(h.localPosition);
        t.SetLocalRotation(h.localRotation);
    }
}

}  // namespace lf
