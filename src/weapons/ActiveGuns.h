#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "platform/core/BaseBehaviour.h"
#include "platform/core/Event.h"

namespace lf {

class ActiveGunSlot;
class RectTransform;

// The in-run gun strip: a slot per gun the player carries (the machine gun and each gun booster
// held), refilled when the in-run screen shows and when a gun booster is taken. It slides down
// out of the way while the player fires.
class ActiveGuns : public BaseBehaviour {
public:
    static constexpr float ShootingOffset = -100.f;
    static constexpr float SlideSeconds = 0.3f;

    // Set in the scene.
    std::vector<ActiveGunSlot*> _slots;
    RectTransform* slotsRoot = nullptr;

    void UpdateCurrentGuns();
    void OnNewGunAdded(BoosterType boosterType, int clipSize);
    void NewGunSelected(GunType gunType);
    void OnShootActivated(bool active);

    // The slot that shows that booster, or null.
    ActiveGunSlot* FindSlot(BoosterType boosterType) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription shootActivated;
};

}  // namespace lf
