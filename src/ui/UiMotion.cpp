/*
 * Animates a UI element's anchored position, a graphic's alpha and an object's scale through the
 * tween service. The position and alpha tweens hold a Ref to their component and test it in their
 * callbacks, so one that outlives its component does nothing. They are tied to the owning game
 * object with SetTarget, which lets Cancel end them together. A null argument gives an empty Tween
 * or no effect.
 */
#include "ui/UiMotion.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace lf {

namespace {

Tween Axis(RectTransform* rect, int axis, float to, float duration) {
    if (!rect) return {};
    Ref<RectTransform> ref(rect);
    return TweenService::Get()
        .To([ref, axis] { return ref ? ref->AnchoredPosition3D()[axis] : 0.f; },
            [ref, axis](float v) {
                if (!ref) return;
                // Reads the position afresh and replaces one component, so an X and a Y tween can
                // run together on one rect: (10, 20, 0) with axis 1 and v 35 becomes (10, 35, 0).
                glm::vec3 p = ref->AnchoredPosition3D();
                p[axis] = v;
                ref->SetAnchoredPosition3D(p);
            },
            to, duration)
        .SetTarget(rect->GetGameObject());
}

}  // namespace

Tween UiMotion::AnchoredX(RectTransform* rect, float to, float duration) {
    return Axis(rect, 0, to, duration);
}

Tween UiMotion::AnchoredY(RectTransform* rect, float to, float duration) {
    return Axis(rect, 1, to, duration);
}

Tween UiMotion::Anchored(RectTransform* rect, glm::vec3 to, float duration) {
    if (!rect) return {};
    Ref<RectTransform> ref(rect);
    return TweenService::Get()
        .To([ref] { return ref ? ref->AnchoredPosition3D() : glm::vec3(0.f); },
            [ref](glm::vec3 v) {
                if (ref) ref->SetAnchoredPosition3D(v);
            },
            to, duration)
        .SetTarget(rect->GetGameObject());
}

Tween UiMotion::Alpha(Graphic* graphic, float from, float to, float duration) {
    if (!graphic) return {};
    Ref<Graphic> ref(graphic);
    return TweenService::Get()
        .Value(from, to, duration,
               [ref](float a) {
                   if (ref) ref->Color.a = a;
               })
        .SetTarget(graphic->GetGameObject());
}

Tween UiMotion::Scale(GameObject* object, float to, float duration) {
    if (!object) return {};
    // Z goes to 1, so flat UI is not scaled in depth.
    return TweenService::Get().Scale(object, glm::vec3(to, to, 1.f), duration);
}

void UiMotion::SetScale(GameObject* object, float scale) {
    if (object) object->GetTransform().SetLocalScale({scale, scale, 1.f});
}

void UiMotion::Cancel(GameObject* object) {
    if (object) TweenService::Get().KillTweensOf(object);
}

}  // namespace lf
