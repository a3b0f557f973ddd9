#pragma once
#include <functional>
#include <vector>

#include "core/GameEnums.h"
#include "platform/core/BaseBehaviour.h"
#include "ui/ScreenItemTransition.h"

namespace lf {

class TweensManager;

// Base of every full-screen screen: slides its elements in and out. Subclasses that override
// Show or Hide call the base with the caller's action (possibly wrapped), so it still arrives.
class GUIScreen : public BaseBehaviour {
public:
    // Scene-set.
    float delay = 0.f;  // between hiding the previous screen and showing this one
    ScreenId id = ScreenId::None;
    std::vector<ScreenItemTransition> transitions;

    virtual float Delay() const { return delay; }
    virtual void Show(bool immediately, std::function<void()> action) {
        HideAndShow(true, immediately, std::move(action));
    }
    virtual void Hide(bool immediately, std::function<void()> action) {
        HideAndShow(false, immediately, std::move(action));
    }
    virtual void ForceShow(bool immediately, std::function<void()> action) {
        Show(immediately, std::move(action));
    }
    virtual void ForceHide(bool immediately, std::function<void()> action) {
        Hide(immediately, std::move(action));
    }

    // Named apart from Object::Id(), the engine identity.
    ScreenId GetId() const { return id; }
    float MaxTransitionTime() const { return ScreenItemTransition::MaxTime(transitions); }
    // Immediately: snap, and run the action on a later frame. Otherwise slide (unscaled) and run
    // the action after MaxTransitionTime of scaled time.
    void HideAndShow(bool show, bool immediately, std::function<void()> action);
    void CompleteAction(std::function<void()> action, float seconds);

protected:
    TweensManager* Tweens();

private:
    TweensManager* tweens = nullptr;
};

}  // namespace lf
