/*
 * Every flight is a small record in a vector that Update advances by the frame's time: the Spawn
 * calls turn a UI element or world point into a canvas position, take an icon or label from its
 * pool and push a record. Finished records hand their object back to the pool they came from.
 * Completions and haptics are separate countdowns in pending, tied to no coin, so they fire even
 * when nothing could be thrown. Update steps coins, then texts, then countdowns, and runs the due
 * actions last.
 */
#include "ui/GemsCollect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/RemoteGameConfig.h"
#include "feedback/ColorPalette.h"
#include "feedback/VibroController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/FloatingTextController.h"
#include "ui/GUIScreenManager.h"
#include "vehicles/CameraController.h"

namespace lf {

namespace {

// Uses the reference resolution until a screen manager with a canvas rectangle exists.
glm::vec2 CanvasSize() {
    const GUIScreenManager* screens = GUIScreenManager::Instance();
    if (screens && screens->GuiCanvasRect()) return screens->GuiCanvasRect()->Size();
    return {Canvas::ReferenceWidth, Canvas::ReferenceHeight};
}

glm::vec2 Centre(const RectTransform* rt) {
    return rt->CanvasRect().Center();
}

}  // namespace

// Room for several throws at once: 64 coins cover six UI throws of ten before the vector has to
// grow.
void GemsCollect::Awake() {
    coins.reserve(64);
    texts.reserve(32);
    pending.reserve(8);
    firing.reserve(8);
    _generatedCoins.reserve(64);
    _generatedTexts.reserve(32);
}

// The cast drops the fraction. With multiplier 10, damage 0.2 and jitter 3 give 0.5 * 10 + 3 = 8,
// while damage 6 gives 60 and is cut to 50. The lower bound of 1 keeps a negative jitter from
// showing zero or less.
int GemsCollect::DamageNumber(float damage, int multiplier, int jitter) {
    const float d = std::max(damage, 0.5f);
    return static_cast<int>(std::clamp(d * static_cast<float>(multiplier) + static_cast<float>(jitter), 1.f, 50.f));
}

glm::vec4 GemsCollect::DamageColor(float damage, glm::vec4 orange) {
    const float d = std::max(damage, 0.5f);
    if (d >= 3.f) return ColorPalette::Pick(PaletteRole::DamageHigh, {1.f, 0.18f, 0.15f, 1.f});
    if (d >= 1.f) return ColorPalette::Pick(PaletteRole::DamageMid, orange);
    return glm::vec4(1.f);
}

// The viewport point runs from 0 to 1 across the view with depth in z, so (0.5, 0.25) on a 1080 by
// 1920 canvas becomes (540, 480). A point behind the camera would still project to some x and y,
// hence the depth test. On false, out is left untouched.
bool GemsCollect::WorldToCanvas(glm::vec3 worldPos, glm::vec2& out) {
    const CameraController* rig = CameraController::Instance();
    const Camera* camera = rig ? rig->MainCamera() : nullptr;
    if (!camera) return false;
    const glm::vec3 v = camera->WorldToViewportPoint(worldPos);
    if (v.z <= 0.f) return false;
    out = glm::vec2(v.x, v.y) * CanvasSize();
    return true;
}

// Pooled icons come back inactive and still placed where their last flight ended, so Launch resets
// scale and position before it activates them.
RectTransform* GemsCollect::TakeCoin() {
    if (!_generatedCoins.empty()) {
        RectTransform* c = _generatedCoins.back();
        _generatedCoins.pop_back();
        return c;
    }
    return coinTemplateLink.Instantiate(coinsParent, false);
}

Label* GemsCollect::TakeText() {
    if (!_generatedTexts.empty()) {
        Label* l = _generatedTexts.back();
        _generatedTexts.pop_back();
        return l;
    }
    return textTemplateLink.Instantiate(textsParent, false);
}

void GemsCollect::Launch(glm::vec2 from, RectTransform* finish, int count, float range) {
    for (int k = 0; k < count; ++k) {
        RectTransform* coin = TakeCoin();
        if (!coin) return;
        coin->SetLocalScale({1.f, 1.f, 1.f});
        coin->SetAnchoredPosition3D({from.x, from.y, 0.f});
        coin->GetGameObject()->SetActive(true);
        CoinFlight f;
        f.coin = coin;
        f.from = from;
        // Each coin gets its own offset within a square of half-side range around the start.
        f.spread = {Random::Range(-range, range), Random::Range(-range, range)};
        f.finish = finish;
        // The delay counts from the end of the spread: coin 0 leaves at 0.3 s and lands at 0.8 s,
        // the moment set by HapticAfter, while the tenth waits 0.27 s more.
        f.delay = static_cast<float>(k) * CoinStagger;
        coins.push_back(f);
    }
}

void GemsCollect::SpawnCoinsFrom(RectTransform* startFrom, std::function<void()> onComplete, float range) {
    pending.clear();  // an earlier flight's haptic and completion are dropped
    if (startFrom) Launch(Centre(startFrom), coinTemplateFinish, UiCoins, range);
    pending.push_back({HapticAfter, true, {}});
    pending.push_back({CompleteAfter, false, std::move(onComplete)});
}

void GemsCollect::SpawnWorldCoins(glm::vec3 worldPos, std::function<void()> onComplete, float range) {
    glm::vec2 p;
    // With no visible canvas point no coins fly, but onComplete is still queued. Unlike
    // SpawnCoinsFrom, this keeps the calls already pending, so several drops can overlap and each
    // completes.
    if (WorldToCanvas(worldPos, p)) Launch(p, worldCoinsFinish, WorldCoins, range);
    pending.push_back({CompleteAfter, false, std::move(onComplete)});
}

void GemsCollect::SpawnTextInWorld(glm::vec3 worldPos, float damage) {
    if (damage <= 0.f || !FloatingTextController::IsFloatingTextOn()) return;
    glm::vec2 p;
    // Tested before a label is taken, so a hit out of view costs no pooled object.
    if (!WorldToCanvas(worldPos, p)) return;
    Label* label = TakeText();
    if (!label) return;
    label->Color = DamageColor(damage, orangeColor);
    label->SetText(std::to_string(DamageNumber(damage, RemoteGameConfig::Current().ShowHitMp, Random::Range(-3, 3))));
    auto* rt = label->GetGameObject()->GetComponent<RectTransform>();
    if (rt) {
        rt->SetLocalScale({1.f, 1.f, 1.f});
        rt->SetAnchoredPosition3D({p.x, p.y, 0.f});
    }
    label->GetGameObject()->SetActive(true);
    texts.push_back({label, p, 0.f});
}

void GemsCollect::Update() {
    const float dt = Time::DeltaTime();
    for (size_t i = 0; i < coins.size();) {
        CoinFlight& f = coins[i];
        f.t += dt;
        const glm::vec2 spreadAt = f.from + f.spread;
        glm::vec2 p;
        bool done = false;
        // All coins of a throw burst outwards together; the stagger shows only afterwards, as each
        // one rests at its spread point until its delay has run out.
        if (f.t < SpreadSeconds) {
            p = f.from + f.spread * EvaluateEase(Ease::OutCubic, f.t / SpreadSeconds);
        } else {
            const float fly = f.t - SpreadSeconds - f.delay;
            // Read again every frame, so coins follow a counter that moves while they fly. With no
            // finish the coin stays at its spread point and ends there on the same schedule.
            const glm::vec2 to = f.finish ? Centre(f.finish) : spreadAt;
            if (fly <= 0.f) {
                p = spreadAt;
            } else if (fly < FlySeconds) {
                p = glm::mix(spreadAt, to, EvaluateEase(Ease::OutCubic, fly / FlySeconds));
            } else {
                p = to;
                done = true;
            }
        }
        if (f.coin) f.coin->SetAnchoredPosition3D({p.x, p.y, 0.f});
        if (done) {
            if (f.coin) {
                f.coin->GetGameObject()->SetActive(false);
                _generatedCoins.push_back(f.coin);
            }
            // Fills the gap with the last record instead of shifting the rest. The index stays put
            // because the record moved in has not been stepped this frame.
            f = coins.back();
            coins.pop_back();
            continue;
        }
        ++i;
    }
    for (size_t i = 0; i < texts.size();) {
        TextFlight& f = texts[i];
        f.t += dt;
        // Capped at 1 so that a long frame cannot carry the label past the end of its curve;
        // OutBack overshoots the 100-unit rise and settles back on it.
        const float u = std::min(f.t / TextSeconds, 1.f);
        if (auto* rt = f.label ? f.label->GetGameObject()->GetComponent<RectTransform>() : nullptr)
            rt->SetAnchoredPosition3D({f.from.x, f.from.y + TextRise * EvaluateEase(Ease::OutBack, u), 0.f});
        if (u >= 1.f) {
            if (f.label) {
                f.label->GetGameObject()->SetActive(false);
                _generatedTexts.push_back(f.label);
            }
            f = texts.back();
            texts.pop_back();
            continue;
        }
        ++i;
    }
    // Calls that are due run after the list is settled: an action may start a new flight.
    for (size_t i = 0; i < pending.size();) {
        pending[i].left -= dt;
        if (pending[i].left <= 0.f) {
            firing.push_back(std::move(pending[i]));
            // Erased in order, unlike the flights above, so calls falling due in the same frame
            // run in the order they were queued.
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    // Walks firing rather than pending because an action may call a Spawn method, which clears or
    // extends pending. A call queued here starts counting down on the next frame.
    for (Pending& p : firing) {
        if (p.haptic) VibroController::PlayVibro(HapticPattern::HeavyImpact);
        if (p.action) p.action();
    }
    firing.clear();
}

}  // namespace lf
