/*
 * Slides or snaps a screen's elements and calls the caller's action from a routine once the wait
 * is over.
 */
#include "ui/GUIScreen.h"

#include "feedback/TweensManager.h"
#include "platform/core/Routine.h"

namespace lf {
namespace {
// Taken by value, since the coroutine still needs the action after its caller has returned.
Routine WaitAndRun(float seconds, std::function<void()> action) {
    co_await Seconds(seconds);
    action();
}
}  // namespace

TweensManager* GUIScreen::Tweens() {
    // Looked up on first use; a null result is looked up again next time.
    if (!tweens) tweens = TweensManager::Instance();
    return tweens;
}

void GUIScreen::HideAndShow(bool show, bool immediately, std::function<void()> action) {
    if (immediately) {
        for (const auto& t : transitions) t.Snap(show);
        if (action) CompleteAction(std::move(action), 0.f);
        return;
    }
    for (const auto& t : transitions) t.Play(show, Tweens());
    if (action) CompleteAction(std::move(action), MaxTransitionTime());
}

void GUIScreen::CompleteAction(std::function<void()> action, float seconds) {
    StartRoutine(WaitAndRun(seconds, std::move(action)));
}

}  // namespace lf
