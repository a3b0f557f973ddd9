#pragma once
#include "garage/AvailableUpgradeDecor.h"
#include "ui/DecorOfferSlot.h"

namespace lf {

class GameObject;
class Label;

// One upgrade offer of the decor shop: the next level of an owned part, for coins or a video.
class DecorShopUpgradeSlot : public DecorOfferSlot {
public:
    static constexpr const char* VideoPlacement = "ad_rewarded_upgradeDecor";

    GameObject* upRoot = nullptr;
    Label* addToDetail = nullptr;
    Label* currentDetailValue = nullptr;

    void SetData(const AvailableUpgradeDecor& data, bool videoDecor);
    void DisplayRootData(bool display);
    void OnDecorUpgradeBuyClick();
    void OnDecorVideoUpgradeUnlock();

    const AvailableUpgradeDecor& CurrentData() const { return currentData; }

protected:
    void OnCoinClick() override { OnDecorUpgradeBuyClick(); }
    void OnVideoClick() override { OnDecorVideoUpgradeUnlock(); }
    void Give() override;

private:
    AvailableUpgradeDecor currentData;
};

}  // namespace lf
