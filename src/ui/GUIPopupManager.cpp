/*
 * Opens and closes popups one at a time and fades a shared overlay along with them. A show request
 * either joins the queue or, after the popup's own delay, makes it current and starts its slide
 * and the fade. Closing runs the slide back, and its completion callback clears the current popup
 * and takes the next request from the queue. UI input is switched off while a slide runs and comes
 * back from the completion callbacks.
 */
#include "ui/GUIPopupManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIInputDispatcher.h"
#include "ui/GUIPopup.h"

namespace lf {

void GUIPopupManager::Awake() {
    if (fade) {
        // The overlay starts at its transparent end colour, so the first fade begins from nothing.
        fade->Color = fadeColorFrom;
        fade->GetGameObject()->SetActive(false);
    }
}

void GUIPopupManager::Start() {
    OnPopupManagerReseted.Invoke();
}

UIInputDispatcher* GUIPopupManager::CurrentEventSystem() {
    if (!eventSystem) eventSystem = UIInputDispatcher::Current();
    return eventSystem;
}

void GUIPopupManager::SetInTransition(bool value) {
    // Only a real change reaches the dispatcher, so repeated calls with the same value do not
    // touch input.
    if (isInTransition == value) return;
    isInTransition = value;
    if (UIInputDispatcher* d = CurrentEventSystem()) d->SetInputEnabled(!value);
}

void GUIPopupManager::KillFadeTweens() {
    // Finds the fades by the overlay's object, which both the opening and the closing fade set as
    // their target.
    if (fade) TweenService::Get().KillTweensOf(fade->GetGameObject());
}

void GUIPopupManager::ShowPopupWithId(PopupId id, PopupArgsPtr args) {
    if (currentPopup) {
        QueuePopup(id, std::move(args));
        return;
    }
    KillFadeTweens();
    GUIPopup* popup = nullptr;
    for (GUIPopup* p : popups)
        if (p && p->GetId() == id) {
            popup = p;
            break;
        }
    if (!popup) {
        Log::Warning("No popup to show with id = " + EnumText(id));
        return;
    }
    // The call fires after a delay, by which time the manager or the popup may be gone; the
    // handles let the callback check and do nothing.
    Ref<GUIPopupManager> self(this);
    Ref<GUIPopup> popupRef(popup);
    TweenService::Get()
        .DelayedCall(popup->Delay(),
                     [self, popupRef, id, args] {
                         GUIPopupManager* m = self.Get();
                         GUIPopup* p = popupRef.Get();
                         if (!m || !p) return;
                         m->SetInTransition(true);
                         m->currentPopup = p;
                         p->GetGameObject()->SetActive(true);
                         p->Show(args, false, [self] {
                             if (self) self->SetInTransition(false);
                         });
                         if (Image* fade = m->fade) {
                             fade->GetGameObject()->SetActive(true);
                             fade->SetSprite(p->FadeMat());
                             Ref<Image> f(fade);
                             // The fade starts from the colour the overlay has now. If it stayed
                             // up between two queued popups at alpha 0.85, it runs from 0.85 to
                             // 0.85 and does not flash.
                             TweenService::Get()
                                 .Color([f] { return f ? f->Color : glm::vec4(0.f); },
                                        [f](glm::vec4 c) {
                                            if (f) f->Color = c;
                                        },
                                        m->fadeColorTo, m->fadeTime)
                                 .SetEase(m->fadeType)
                                 .SetTarget(fade->GetGameObject());
                         }
                         OnPopupShowed.Invoke(id);
                     })
        .SetTarget(GetGameObject());
}

void GUIPopupManager::HidePopupWithId(PopupId id) {
    KillFadeTweens();
    // Only the popup that is open can be closed; an id that is merely waiting in the queue is left
    // there.
    if (!currentPopup || currentPopup->GetId() != id) return;
    GUIPopup* closing = currentPopup;
    SetInTransition(true);
    Ref<GUIPopupManager> self(this);
    closing->Hide(false, [self, closing] {
        GUIPopupManager* m = self.Get();
        if (!m) return;
        m->SetInTransition(false);
        closing->GetGameObject()->SetActive(false);
        // Must be cleared before the queue is read: ShowPopupWithId puts a request back in the
        // queue as long as a popup is current.
        m->currentPopup = nullptr;
        m->DequeuePopup();
    });
    // With nothing waiting, the overlay fades out over the popup's own slide time and the closed
    // event follows the fade. With a popup waiting, the overlay stays up and the event is raised
    // at once.
    if (popupsQueue.empty()) {
        if (fade) {
            Ref<Image> f(fade);
            TweenService::Get()
                .Color([f] { return f ? f->Color : glm::vec4(0.f); },
                       [f](glm::vec4 c) {
                           if (f) f->Color = c;
                       },
                       fadeColorFrom, closing->MaxTransitionTime())
                .SetEase(fadeType)
                .SetTarget(fade->GetGameObject())
                .OnComplete([f, id] {
                    if (f) f->GetGameObject()->SetActive(false);
                    OnPopupClosed.Invoke(id);
                });
        } else {
            OnPopupClosed.Invoke(id);
        }
    } else {
        OnPopupClosed.Invoke(id);
    }
}

void GUIPopupManager::CloseCurrentPopup() {
    if (currentPopup) HidePopupWithId(currentPopup->GetId());
}

void GUIPopupManager::QueuePopup(PopupId id, PopupArgsPtr args) {
    popupsQueue.push_back({id, std::move(args)});
}

void GUIPopupManager::DequeuePopup() {
    if (popupsQueue.empty()) return;
    // Moved out before the pop, which destroys the queue's element.
    PopupQueueArgs head = std::move(popupsQueue.front());
    popupsQueue.pop_front();
    ShowPopupWithId(head.popupId, std::move(head.popupArgs));
}

bool GUIPopupManager::IsCurrentOrQueued(PopupId id) const {
    if (currentPopup && currentPopup->GetId() == id) return true;
    for (const auto& q : popupsQueue)
        if (q.popupId == id) return true;
    return false;
}

void GUIPopupManager::HideAllPopups() {
    for (GUIPopup* p : popups) {
        if (!p) continue;
        // Hide is virtual, so a popup's own clean-up runs here too, even for one that was not
        // open. The empty action means no completion routine is started.
        p->Hide(true, {});
        p->GetGameObject()->SetActive(false);
    }
}

}  // namespace lf
