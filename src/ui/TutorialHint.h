#pragma once
#include <string>

#include "platform/core/BaseBehaviour.h"

namespace lf {

class GameObject;
class Image;
class Label;
class RectTransform;

// The first level's overlay: a hand that holds and drags (aim and fire) or lets go (dodge),
// animated here frame by frame on unscaled time. "hintType" is the animation's parameter:
// 0 = hold and drag, 1 = release to dodge.
class TutorialHint : public BaseBehaviour {
public:
    static constexpr float CycleSeconds = 1.6f;

    // Set by the template.
    RectTransform* hand = nullptr;
    Image* pressRing = nullptr;
    Label* caption = nullptr;
    GameObject* dodgeArrows = nullptr;
    std::string shootText = "HOLD & DRAG TO SHOOT";
    std::string shootKey = "txt_hintShoot";
    std::string dodgeText = "RELEASE TO DODGE";
    std::string dodgeKey = "txt_hintDodge";

    void PlayShoot() { SetHintType(0); }
    void PlayDodge() { SetHintType(1); }
    int HintTypeParameter() const { return hintType; }
    // Advances the animation; Update calls it with the unscaled frame time.
    void Animate(float dt);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SetHintType(int value);

    int hintType = 0;
    float clock = 0.f;
};

}  // namespace lf
