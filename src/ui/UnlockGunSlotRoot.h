#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "platform/core/BaseBehaviour.h"
#include "platform/core/Event.h"

namespace lf {

class GameObject;
class UnlockGunSlot;

// The gun-unlock panel of the congratulations screen. After the tutorial it shows the guns the
// player starts with, and the continue button comes once each has been tapped; after a boss it
// offers locked guns at random and the boss coins in the remaining slots.
class UnlockGunSlotRoot : public BaseBehaviour {
public:
    static constexpr float ContinueSeconds = 0.3f;

    // Scene-set.
    std::vector<UnlockGunSlot*> _gunSlots;
    GameObject* continueRoot = nullptr;

    void SetSlotsData(CongratStates state);
    void ShowContinue();
    void HideContinue();
    void OnMoneyTaken();
    void OnTuturSlotClicked();

    bool IsContinueDisplayed() const { return continueDisplayed; }
    int TutorClicksCount() const { return tutorClicksCount; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool continueDisplayed = false;
    int tutorClicksCount = 0;
    // Tutorial slots that got a gun: with fewer guns than slots, these are the taps to wait for.
    int tutorSlotsShown = 0;
    Subscription unlocked;
};

}  // namespace lf
