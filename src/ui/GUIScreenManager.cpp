/*
 * Switches between full-screen screens: it hides the current one, waits for the next one's delay,
 * then shows it. Requests that arrive meanwhile go to a queue, and each finished change takes one
 * entry from it. The transition flag ties this together, as it decides between acting and queueing
 * and also switches UI input. The current and previous ids are static, so they can be read without
 * an instance and outlive it.
 */
#include "ui/GUIScreenManager.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIInputDispatcher.h"
#include "ui/GUIScreen.h"

namespace lf {

void GUIScreenManager::Awake() {
    // The static id would survive from an earlier manager, and Start's request for the main screen
    // would then be dropped as already current.
    CurrentScreenId = ScreenId::None;
}

void GUIScreenManager::Start() {
    ShowScreenWithId(mainScreen, GetScreenDelay(mainScreen));
}

UIInputDispatcher* GUIScreenManager::CurrentEventSystem() {
    if (!eventSystem) {
        // The dispatcher under the canvas is preferred; the global one is only the fallback.
        if (guiCanvas)
            eventSystem = guiCanvas->GetGameObject()->GetComponentInChildren<UIInputDispatcher>(true);
        if (!eventSystem) eventSystem = UIInputDispatcher::Current();
    }
    return eventSystem;
}

void GUIScreenManager::SetInTransition(bool value) {
    if (isInTransition == value) return;
    isInTransition = value;
    if (UIInputDispatcher* d = CurrentEventSystem()) d->SetInputEnabled(!value);
}

void GUIScreenManager::ShowScreenWithId(ScreenId id) {
    ShowScreenWithId(id, GetScreenDelay(id));
}

void GUIScreenManager::ShowNow(GUIScreen* screen) {
    currentScreen = screen;
    screen->GetGameObject()->SetActive(true);
    // No action is passed, so the change counts as finished without waiting for the slide-in.
    screen->Show(false, {});
    CurrentScreenId = screen->GetId();
    OnScreenChanged.Invoke(PreviousScreendId, CurrentScreenId);
    // The flag must drop before the queue is read, or ShowScreenWithId would queue the same
    // request again.
    SetInTransition(false);
    DequeueScreen();
}

void GUIScreenManager::ShowScreenWithId(ScreenId id, float delay) {
    if (CurrentScreenId == id) return;
    if (isInTransition) {
        if (std::find(screensQueue.begin(), screensQueue.end(), id) == screensQueue.end())
            screensQueue.push_back(id);
        return;
    }
    // On the first show there is no current screen, so the previous id keeps the value it had.
    // Later, going from Main to another screen stores Main here.
    if (CurrentScreenId != ScreenId::None) PreviousScreendId = CurrentScreenId;
    OnScreenWillBeShown.Invoke(PreviousScreendId, id);

    GUIScreen* next = nullptr;
    for (GUIScreen* s : screens)
        if (s && s->GetId() == id) {
            next = s;
            break;
        }
    if (!next) {
        Log::Warning("No screen to show with id = " + EnumText(id));
        return;
    }

    if (currentScreen && currentScreen != next) {
        SetInTransition(true);
        GUIScreen* hidden = currentScreen;
        Ref<GUIScreenManager> self(this);
        Ref<GUIScreen> nextRef(next);
        hidden->Hide(false, [self, hidden, nextRef, delay] {
            GUIScreenManager* m = self.Get();
            if (!m) return;
            // The flag stays set from here until ShowNow, so requests made during the delay still
            // go to the queue.
            m->currentScreen = nullptr;
            TweenService::Get()
                .DelayedCall(delay,
                             [self, nextRef] {
                                 if (self && nextRef) self->ShowNow(nextRef.Get());
                             })
                .SetTarget(m->GetGameObject());
            hidden->GetGameObject()->SetActive(false);
        });
    } else if (!currentScreen) {
        // With no screen to hide, the next one appears at once and the delay is not used. The flag
        // is set all the same, so a request made by an OnScreenChanged listener is queued and
        // picked up at the end of ShowNow.
        SetInTransition(true);
        ShowNow(next);
    } else {
        Log::Warning("Screen with id = " + next->GetGameObject()->Name() + ", already opened!");
    }
}

void GUIScreenManager::HideCurrentScreen() {
    if (!currentScreen) return;
    SetInTransition(true);
    GUIScreen* hidden = currentScreen;
    Ref<GUIScreenManager> self(this);
    hidden->Hide(false, [self, hidden] {
        GUIScreenManager* m = self.Get();
        hidden->GetGameObject()->SetActive(false);
        if (!m) return;
        // With no current screen left, a queued request goes straight to ShowNow and has nothing
        // to hide first.
        m->currentScreen = nullptr;
        m->SetInTransition(false);
        m->DequeueScreen();
    });
}

GUIScreen* GUIScreenManager::GetScreenById(ScreenId id) const {
    for (GUIScreen* s : screens)
        if (s && s->GetId() == id) return s;
    Log::Warning("No screen with id = " + EnumText(id));
    return nullptr;
}

float GUIScreenManager::GetScreenDelay(ScreenId id) const {
    for (GUIScreen* s : screens)
        if (s && s->GetId() == id) return s->Delay();
    // An unknown id gives no delay and no warning, unlike GetScreenById.
    return 0.f;
}

void GUIScreenManager::DequeueScreen() {
    if (screensQueue.empty()) return;
    const ScreenId head = screensQueue.front();
    // Popped before the call, which can reach this method again through ShowNow.
    screensQueue.pop_front();
    ShowScreenWithId(head, GetScreenDelay(head));
}

void GUIScreenManager::EnableParticlesCamera(bool enable) {
    if (uiParticlesCamera) uiParticlesCamera->SetActive(enable);
}

void GUIScreenManager::EnableCursor(bool enable) {
    if (cursorRoot) cursorRoot->GetGameObject()->SetActive(enable);
}

void GUIScreenManager::MoveCursor(glm::vec2 uiPos) {
    if (!cursorRoot || !guiCanvas || !guiCanvasRect) return;
    // Screen -> local point of the canvas rect -> canvas space, then move the cursor's pivot there.
    const glm::vec2 local = guiCanvasRect->CanvasToLocal(guiCanvas->ScreenToCanvas(uiPos));
    const glm::vec2 target = guiCanvasRect->Frame().ToCanvas(local);
    const UiFrame now = cursorRoot->Frame();
    const RectTransform* parent = cursorRoot->ParentRect();
    const glm::vec2 parentScale = parent ? parent->Frame().scale : glm::vec2(1.f);
    // The anchored position is in the parent's units, so the canvas distance is divided by the
    // parent's scale: from 100 to 300 under a scale of 2 moves it by 100. Depth is set to 0.
    cursorRoot->SetAnchoredPosition3D(
        glm::vec3(cursorRoot->AnchoredPosition() + (target - now.origin) / parentScale, 0.f));
}

}  // namespace lf
