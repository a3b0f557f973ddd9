/*
 * Fades images and labels by changing their alpha, at once or over the timer. FadeIn and FadeOut
 * choose the target alphas, and FadeTo applies them to each graphic.
 */
#include "ui/UIElementsFading.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace lf {
namespace {
void FadeGraphic(Graphic* g, float alpha, bool immediately, float seconds) {
    if (!g) return;
    glm::vec4 to = g->Color;
    to.a = alpha;
    if (immediately) {
        g->Color = to;
        return;
    }
    // The graphic may be gone before the fade ends; the getter then returns zero and the setter
    // does nothing.
    Ref<Graphic> ref(g);
    TweenService::Get()
        .Color([ref] { return ref ? ref->Color : glm::vec4(0.f); },
               [ref](glm::vec4 c) {
                   if (ref) ref->Color = c;
               },
               to, seconds)
        .SetTarget(g->GetGameObject());
}
}  // namespace

void UIElementsFading::FadeTo(bool immediately, float imageAlpha, float textAlpha) {
    if (!immediately) {
        TweenService& tweens = TweenService::Get();
        // Tweens are cancelled by game object, so this is done for the whole set before any fade
        // starts. Otherwise a label sharing an object with an image would cancel the image's new
        // fade.
        for (Image* i : images)
            if (i) tweens.KillTweensOf(i->GetGameObject());
        for (Label* t : texts)
            if (t) tweens.KillTweensOf(t->GetGameObject());
    }
    for (Image* i : images) FadeGraphic(i, imageAlpha, immediately, timer);
    for (Label* t : texts) FadeGraphic(t, textAlpha, immediately, timer);
}

void UIElementsFading::FadeIn(bool immediately) {
    FadeTo(immediately, 0.f, 0.f);
    // Set when the fade starts, not when it ends, so it tells the direction last asked for.
    isFaded = true;
}

void UIElementsFading::FadeOut(bool immediately, bool halfAlpha) {
    FadeTo(immediately, halfAlpha ? 0.5f : 1.f, 1.f);
    isFaded = false;
}

}  // namespace lf
