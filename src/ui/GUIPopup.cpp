/*
 * Moves a popup's elements in or out and reports completion through a routine that waits, then
 * calls the caller's action.
 */
#include "ui/GUIPopup.h"

#include "feedback/TweensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/RectTransform.h"

namespace lf {
namespace {
// Parameters are taken by value because the coroutine outlives the call that starts it. The action
// must not be empty; HideAndShow checks that.
Routine WaitAndRun(float seconds, std::function<void()> action) {
    co_await Seconds(seconds);
    action();
}
}  // namespace

TweensManager* GUIPopup::Tweens() {
    if (!tweens) tweens = TweensManager::Instance();
    return tweens;
}

void GUIPopup::Show(PopupArgsPtr, bool immediately, std::function<void()> action) {
    HideAndShow(true, immediately, std::move(action));
}

void GUIPopup::HideAndShow(bool show, bool immediately, std::function<void()> action) {
    if (immediately) {
        for (const auto& t : transitions) t.Snap(show);
        if (action) CompleteAction(std::move(action), 0.f);
    } else {
        for (const auto& t : transitions) t.Play(show, Tweens());
        // The wait lasts as long as the longest transition, so the action follows them all.
        if (action) CompleteAction(std::move(action), MaxTransitionTime());
    }
    if (iphoneXRoot) iphoneXRoot->GetGameObject()->SetActive(false);
}

void GUIPopup::CompleteAction(std::function<void()> action, float seconds) {
    StartRoutine(WaitAndRun(seconds, std::move(action)));
}

}  // namespace lf
