#pragma once
#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "core/GameEnums.h"
#include "platform/core/Event.h"
#include "platform/core/ManagerSingleton.h"
#include "platform/tween/Ease.h"
#include "ui/PopupArgs.h"

namespace lf {

class GUIPopup;
class Image;
class UIInputDispatcher;

// Shows at most one popup, over a dimming overlay. Requests made while one is open wait in a
// queue; the overlay stays up between queued popups.
class GUIPopupManager : public ManagerSingleton<GUIPopupManager> {
public:
    struct PopupQueueArgs {
        PopupId popupId = PopupId::None;
        PopupArgsPtr popupArgs;
    };

    static inline Event<PopupId> OnPopupShowed;   // a popup starts to show
    static inline Event<PopupId> OnPopupClosed;   // a popup has been closed
    static inline Event<> OnPopupManagerReseted;  // once, when the manager starts

    // Scene-set (the defaults are the game's).
    glm::vec4 fadeColorFrom{33.f / 255.f, 33.f / 255.f, 33.f / 255.f, 0.f};
    glm::vec4 fadeColorTo{33.f / 255.f, 33.f / 255.f, 33.f / 255.f, 0.85f};
    float fadeTime = 0.5f;
    Ease fadeType = Ease::Linear;
    std::vector<GUIPopup*> popups;
    Image* fade = nullptr;
    GameObject* popupsRoot = nullptr;

    void ShowPopupWithId(PopupId id, PopupArgsPtr args = nullptr);
    void HidePopupWithId(PopupId id);
    void CloseCurrentPopup();
    void QueuePopup(PopupId id, PopupArgsPtr args = nullptr);
    void DequeuePopup();
    bool IsCurrentOrQueued(PopupId id) const;
    // Snaps every popup hidden and deactivates it; the current popup, queue and overlay stay.
    void HideAllPopups();

    GUIPopup* CurrentPopup() const { return currentPopup; }
    bool IsInTransition() const { return isInTransition; }
    const std::deque<PopupQueueArgs>& PopupsQueue() const { return popupsQueue; }

protected:
    void Awake() override;
    void Start() override;

private:
    void SetInTransition(bool value);
    UIInputDispatcher* CurrentEventSystem();
    void KillFadeTweens();

    std::deque<PopupQueueArgs> popupsQueue;
    GUIPopup* currentPopup = nullptr;
    bool isInTransition = false;
    UIInputDispatcher* eventSystem = nullptr;
};

}  // namespace lf
