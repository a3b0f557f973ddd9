/*
 * Draws a looping hand gesture by computing each pose directly from a clock, without tweens.
 * Animate picks the drag or the release pose by hint type, then places the hand and ring. Changing
 * the type restarts the cycle and draws its first frame at once.
 */
#include "ui/TutorialHint.h"

#include <algorithm>
#include <cmath>

#include "core/ExtensionMethods.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace lf {

namespace {

// Maps t to 0..1 within a window: from 0.3 to 1.4, t = 0.85 gives 0.5. The bounds must differ, or
// this divides by zero.
float Phase(float t, float from, float to) {
    return std::clamp((t - from) / (to - from), 0.f, 1.f);
}

}  // namespace

void TutorialHint::OnEnable() {
    SetHintType(hintType);
}

void TutorialHint::SetHintType(int value) {
    hintType = value;
    clock = 0.f;
    if (caption) caption->SetText(value == 0 ? Translate(shootText, shootKey) : Translate(dodgeText, dodgeKey));
    if (dodgeArrows) dodgeArrows->SetActive(value == 1);
    Animate(0.f);
}

void TutorialHint::Update() {
    Animate(Time::UnscaledDeltaTime());
}

void TutorialHint::Animate(float dt) {
    // The remainder carries over: 1.55 plus a step of 0.1 continues at 0.05, so the loop keeps its
    // pace.
    clock = std::fmod(clock + dt, CycleSeconds);
    const float t = clock;
    glm::vec2 handPos{0.f};
    float ringScale = 1.f, ringAlpha = 0.f, handScale = 1.f;
    if (hintType == 0) {
        // Press down, then drag left and right with the finger held.
        const float down = EvaluateEase(Ease::OutCubic, Phase(t, 0.f, 0.25f));
        handPos.y = 80.f * (1.f - down);
        handScale = 1.f - 0.1f * down;
        ringAlpha = down;
        ringScale = 0.6f + 0.4f * down;
        const float drag = Phase(t, 0.3f, 1.4f);
        // One full sine turn: x is 170 at a quarter of the window, 0 at half, -170 at three
        // quarters and 0 again at 1.4 s, so the hand is centred when the cycle wraps.
        handPos.x = 170.f * std::sin(drag * 6.2831853f);
    } else {
        // Held, then the finger lifts off and the car swerves aside.
        const float lift = EvaluateEase(Ease::OutBack, Phase(t, 0.35f, 0.7f));
        // OutBack overshoots, so the hand briefly passes 110 before settling there.
        handPos.y = 110.f * lift;
        handScale = 0.9f + 0.1f * lift;
        // Fade and growth share one window, so the ring reaches alpha 0 just as its scale reaches
        // 1.8.
        ringAlpha = 1.f - Phase(t, 0.35f, 0.6f);
        ringScale = 1.f + 0.8f * Phase(t, 0.35f, 0.6f);
        if (dodgeArrows) {
            const float swing = EvaluateEase(Ease::OutCubic, Phase(t, 0.45f, 0.9f));
            if (auto* rt = dodgeArrows->GetComponent<RectTransform>()) rt->SetAnchoredPosition({-60.f * swing, -20.f});
            dodgeArrows->GetTransform().SetLocalScale({0.6f + 0.4f * swing, 0.6f + 0.4f * swing, 1.f});
        }
    }
    if (hand) {
        hand->SetAnchoredPosition(handPos + glm::vec2(40.f, -60.f));
        hand->SetLocalScale({handScale, handScale, 1.f});
    }
    if (pressRing) {
        if (auto* rt = pressRing->GetGameObject()->GetComponent<RectTransform>()) {
            // The ring follows the hand sideways only and stays at y 0 while the finger lifts.
            rt->SetAnchoredPosition({handPos.x, 0.f});
            rt->SetLocalScale({ringScale, ringScale, 1.f});
        }
        pressRing->Color.a = ringAlpha;
    }
}

}  // namespace lf
