#pragma once
#include "garage/AvailableDecor.h"
#include "ui/DecorOfferSlot.h"

namespace lf {

// One buy offer of the decor shop: a locked part for coins or for a rewarded video. A bought
// part is not installed: it waits in the garage, marked new.
class DecorShopSlot : public DecorOfferSlot {
public:
    static constexpr const char* VideoPlacement = "ad_rewarded_unlockCarDecor";

    void SetData(const AvailableDecor& data, bool videoDecor);
    void DisplayRootData(bool display);
    void OnDecorBuyClick();
    void OnDecorVideoUnlock();

    const AvailableDecor& CurrentData() const { return currentData; }

protected:
    void OnCoinClick() override { OnDecorBuyClick(); }
    void OnVideoClick() override { OnDecorVideoUnlock(); }
    void Give() override;

private:
    AvailableDecor currentData;
};

}  // namespace lf
