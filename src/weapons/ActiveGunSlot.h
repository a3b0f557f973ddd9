#pragma once
#include "core/GameEnums.h"
#include "platform/core/BaseBehaviour.h"
#include "platform/core/Event.h"

namespace lf {

class Button;
class GameObject;
class Image;
class Label;
struct BoosterConfig;
struct GunConfig;

// One slot of the in-run gun strip: the picture, name and shots left of a gun the player
// carries, its reload gauge, and the tap that selects it.
class ActiveGunSlot : public BaseBehaviour {
public:
    // The player tapped a slot whose gun is not reloading: booster, gun, shots held.
    static inline Event<BoosterType, GunType, int> OnGunSelected;

    static constexpr float BounceScale = 1.15f;

    // Set in the scene.
    GameObject* slotRoot = nullptr;
    GameObject* emptyRoot = nullptr;
    Image* boosterImage = nullptr;
    Image* backImage = nullptr;
    Label* boosterName = nullptr;
    Label* boosterValue = nullptr;  // its parent is hidden for the endless machine gun
    Image* cooldownProgress = nullptr;
    Image* selection = nullptr;
    Button* button = nullptr;  // calls OnSlotSelect

    void SetGunData(const BoosterConfig& cfg, const GunConfig& gunCfg, int count);
    void ShowRoot(bool show);
    void CleanSocket();
    // The selection mark shows exactly when this slot holds that gun.
    bool CheckSelection(GunType gunType);
    void OnSlotSelect();

    void OnShotFired(int clipSize, int clipLeft, GunType type);
    void OnCooldownProgress(GunType type, bool complete, float progress);

    bool IsSocketEmpty() const { return isSocketEmpty; }
    const BoosterConfig* CurrentBoosterConfig() const { return currentBoosterConfig; }
    const GunConfig* CurrentGunConfig() const { return currentGunConfig; }
    BoosterType HeldBooster() const;
    GunType HeldGun() const;
    int BoosterAmount() const { return boosterAmount; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCount(int count);
    void Bounce();

    const BoosterConfig* currentBoosterConfig = nullptr;
    const GunConfig* currentGunConfig = nullptr;
    int boosterAmount = 0;
    bool isSocketEmpty = true;
    Subscription shotFired;
    Subscription cooldown;
    Subscription click;
};

}  // namespace lf
