#pragma once
#include <functional>
#include <vector>

#include "core/GameEnums.h"
#include "platform/core/BaseBehaviour.h"
#include "ui/PopupArgs.h"
#include "ui/ScreenItemTransition.h"

namespace lf {

class RectTransform;
class TweensManager;
struct Sprite;

// Base of every popup: slides like a screen; the popup manager dims the screen behind it.
class GUIPopup : public BaseBehaviour {
public:
    // Scene-set.
    float delay = 0.f;  // before the popup shows
    PopupId id = PopupId::None;
    RectTransform* iphoneXRoot = nullptr;  // optional; hidden on every show and hide
    std::vector<ScreenItemTransition> transitions;
    const Sprite* fadeMat = nullptr;  // the dimming overlay's look while this popup is open

    virtual void Show(PopupArgsPtr args, bool immediately, std::function<void()> action);
    virtual void Hide(bool immediately, std::function<void()> action) {
        HideAndShow(false, immediately, std::move(action));
    }

    // Named apart from Object::Id(), the engine identity.
    PopupId GetId() const { return id; }
    float Delay() const { return delay; }
    const Sprite* FadeMat() const { return fadeMat; }
    float MaxTransitionTime() const { return ScreenItemTransition::MaxTime(transitions); }
    void HideAndShow(bool show, bool immediately, std::function<void()> action);
    void CompleteAction(std::function<void()> action, float seconds);

protected:
    TweensManager* Tweens();

private:
    TweensManager* tweens = nullptr;
};

}  // namespace lf
