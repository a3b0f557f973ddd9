/*
 * Runs one booster offer from filling to taking. SetBoosterData stores the booster, picks a free
 * or a video offer and paints the slot; a click then raises the static OnBoosterTaken, either at
 * once or after a watched video. Every enabled slot listens to that event, the sender included, so
 * one take empties the slot holding that type and turns the other filled ones into video offers.
 */
#include "ui/BoosterShopSlot.h"

#include <string>

#include "core/ExtensionMethods.h"
#include "core/PlayerManager.h"
#include "core/RemoteGameConfig.h"
#include "feedback/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/BoosterShopSlotRoot.h"
#include "ui/VideoWait.h"
#include "weapons/BoostersManager.h"

namespace lf {

namespace {

void SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

}  // namespace

BoosterShopVariant BoosterShopSlot::CurrentVariant() {
    return static_cast<BoosterShopVariant>(RemoteGameConfig::Current().BoosterShopVariantIndex());
}

void BoosterShopSlot::OnEnable() {
    // The handlers capture this, so OnDisable has to drop all three subscriptions.
    taken = OnBoosterTaken.Subscribe([this](BoosterType type, int) { OnTaken(type); });
    if (freeTakeButton) freeClick = freeTakeButton->OnClick.Subscribe([this] { FreeTake(); });
    if (videoTakeButton) videoClick = videoTakeButton->OnClick.Subscribe([this] { VideoTake(); });
}

void BoosterShopSlot::OnDisable() {
    taken.Reset();
    freeClick.Reset();
    videoClick.Reset();
}

bool BoosterShopSlot::IsShown() const {
    return currentBooster && slotRoot && slotRoot->ActiveSelf();
}

void BoosterShopSlot::ShowRoot(bool show) {
    SetActive(slotRoot, show);
    SetActive(emptyRoot, !show);
}

void BoosterShopSlot::Clear() {
    currentBooster.reset();
    boosterAmount = 0;
}

void BoosterShopSlot::SetBoosterData(const BoosterConfig& cfg, int count, BoosterShopSlotRoot* link) {
    currentBooster = cfg;
    boosterAmount = count;
    slotRootLink = link;
    const BoosterShopVariant variant = CurrentVariant();
    // Default is free at each level, FirstFree only at player level 2, and the other variants ask
    // for a video. With FirstFree at level 3 the slot therefore starts as a video offer.
    const bool free = variant == BoosterShopVariant::Default ||
                      (variant == BoosterShopVariant::FirstFree && PlayerManager::PlayerLevel() == 2);
    if (free) {
        SetFreeOffer();
    } else {
        SetVideoOffer();
        // With no free booster to take, the player needs a way on from the start. Several slots
        // may call this during one fill; the root ignores the repeats.
        if (slotRootLink) slotRootLink->ShowContinue();
    }
    const BoostersManager* boosters = BoostersManager::Instance();
    const BoosterUIColor* preset = boosters ? boosters->GetColorPresetByType(cfg.type) : nullptr;
    // Without a colour preset the texts turn white and both images keep their present look.
    const glm::vec4 text = preset ? preset->textColor : glm::vec4(1.f);
    if (boosterImage && preset && preset->boosterImage) boosterImage->SetSprite(preset->boosterImage);
    if (backImage && preset) backImage->Color = preset->backColor;
    if (boosterName) {
        boosterName->SetText(Translate(cfg.boosterName, cfg.boosterLocKey));
        boosterName->Color = text;
    }
    if (boosterValue) {
        boosterValue->SetText(std::to_string(count));
        boosterValue->Color = text;
    }
}

void BoosterShopSlot::SetFreeOffer() {
    videoOffer = false;
    SetActive(freeTakeRoot, true);
    if (waitForVid) SetActive(waitForVid->GetGameObject(), false);
    SetActive(freeTakeButtonRoot, true);
    SetActive(videoTakeButtonRoot, false);
}

void BoosterShopSlot::SetVideoOffer() {
    videoOffer = true;
    SetActive(freeTakeRoot, false);
    if (waitForVid) SetActive(waitForVid->GetGameObject(), true);
    SetActive(freeTakeButtonRoot, false);
    SetActive(videoTakeButtonRoot, true);
    // Comes after the wait object is switched on above.
    if (waitForVid) waitForVid->CheckPlacement(VideoPlacement);
}

void BoosterShopSlot::FreeTake() {
    Click();
    // A click on the free button gives nothing once the offer has become a video one.
    if (!currentBooster || videoOffer) return;
    OnBoosterTaken.Invoke(currentBooster->type, boosterAmount);
}

void BoosterShopSlot::VideoTake() {
    Click();
    if (!currentBooster) return;
    Ref<BoosterShopSlot> self(this);
    // Type and amount are copied before the video starts, so the reward is what was offered at the
    // click even if the slot is refilled, cleared or gone when the video ends.
    const BoosterType type = currentBooster->type;
    const int amount = boosterAmount;
    PublisherSdk::Get().ShowRewardedVideo(VideoPlacement, [self, type, amount](bool watched) {
        if (watched) {
            OnBoosterTaken.Invoke(type, amount);
            return;
        }
        // An unwatched video leaves the offer standing, so the placement is checked again,
        // provided the slot still exists.
        if (BoosterShopSlot* slot = self.Get(); slot && slot->waitForVid)
            slot->waitForVid->CheckPlacement(VideoPlacement);
    });
}

// Compares by type: a slot with the taken type shows its empty look, whichever slot raised the
// event.
void BoosterShopSlot::OnTaken(BoosterType type) {
    if (!currentBooster) return;
    if (currentBooster->type == type) {
        ShowRoot(false);
        return;
    }
    // After one pick every further booster costs a video.
    SetVideoOffer();
    if (videoTakeButtonRoot) BounceOnce(videoTakeButtonRoot, 0.f);
}

}  // namespace lf
