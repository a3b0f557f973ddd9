/*
 * Moves a UI element to its shown or hidden position, either at once or by a tween that first
 * cancels whatever else is animating the element. MaxTime tells a caller how long a set of slides
 * lasts when they are started together.
 */
#include "ui/ScreenItemTransition.h"

#include <algorithm>

#include "feedback/TweensManager.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RectTransform.h"

namespace lf {

void ScreenItemTransition::Snap(bool show) const {
    if (!transform) return;
    const glm::vec3 p = show ? endPosition : startPosition;
    transform->SetAnchoredPosition({p.x, p.y});
}

void ScreenItemTransition::Play(bool show, const TweensManager* tweens) const {
    RectTransform* rt = transform;
    if (!rt) return;
    GameObject* go = rt->GetGameObject();
    TweenService& service = TweenService::Get();
    service.KillTweensOf(go);
    // The tween can outlive the element, so the getter and setter hold a Ref and test it on each
    // call.
    Ref<RectTransform> ref(rt);
    auto get = [ref] { return ref ? ref->AnchoredPosition3D() : glm::vec3(0.f); };
    auto set = [ref](glm::vec3 v) {
        if (ref) ref->SetAnchoredPosition3D(v);
    };
    Tween slide =
        service.To(get, set, show ? endPosition : startPosition, time).SetUpdate(true).SetTarget(go);
    if (show && usePunch) {
        const glm::vec3 towards = punch;
        const float seconds = punchTime;
        slide.OnComplete([get, set, towards, seconds, go] {
            TweenService::Get()
                .To(get, set, towards, seconds)
                .SetEase(Ease::Punch)
                .SetUpdate(true)
                .SetTarget(go);
        });
    }
    if (tweens) tweens->SetEaseAndAction(slide, easeConfig);
}

// The punch is not counted: slides of 0.3 and 0.5 give 0.5 even if a punch follows, and an empty
// list gives 0.
float ScreenItemTransition::MaxTime(const std::vector<ScreenItemTransition>& transitions) {
    float t = 0.f;
    for (const auto& tr : transitions) t = std::max(t, tr.time);
    return t;
}

}  // namespace lf
