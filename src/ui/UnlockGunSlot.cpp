/*
 * Moves one offer slot between three looks: free, video and taken. SetGunData or SetMoneyData
 * resets it to the free look, whatever it held before. Outside the tutorial, taking a gun does not
 * change the look by itself: the slot waits for the OnNewGunUnlocked event, and after a coin take
 * the root calls RecheckCoinSlots on its slots. Either way the slot then turns taken if its own
 * offer is used up, or asks for a video. Buttons and the unlock event are heard while the slot is
 * enabled.
 */
#include "ui/UnlockGunSlot.h"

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
#include "ui/UnlockGunSlotRoot.h"
#include "ui/VideoWait.h"
#include "weapons/BoostersManager.h"
#include "weapons/GunsManager.h"

namespace lf {

namespace {

void SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

GameObject* ParentOf(Label* label) {
    GameObject* go = label ? label->GetGameObject() : nullptr;
    return go ? go->Parent() : nullptr;
}

}  // namespace

void UnlockGunSlot::OnEnable() {
    unlocked = GunsManager::OnNewGunUnlocked.Subscribe([this](GunType type) { OnNewGunUnlocked(type); });
    if (freeTakeButton) freeClick = freeTakeButton->OnClick.Subscribe([this] { FreeTake(); });
    if (videoTakeButton) videoClick = videoTakeButton->OnClick.Subscribe([this] { VideoTake(); });
}

void UnlockGunSlot::OnDisable() {
    // The handlers capture a bare this, so the subscriptions must not outlast the enabled period.
    unlocked.Reset();
    freeClick.Reset();
    videoClick.Reset();
}

// Worked out from the button roots' own active flags, so hiding a parent panel does not make a
// slot read as taken. A root that is not set counts as no offer.
bool UnlockGunSlot::IsTaken() const {
    const bool free = freeTakeButtonRoot && freeTakeButtonRoot->ActiveSelf();
    const bool video = videoTakeButtonRoot && videoTakeButtonRoot->ActiveSelf();
    return !free && !video;
}

void UnlockGunSlot::SetLabels(const char* text) {
    for (Label* label : unlockTextFields)
        if (label) label->SetText(text);
}

void UnlockGunSlot::SetFreeOffer() {
    videoOffer = false;
    SetActive(freeTakeRoot, true);
    if (waitForVid) SetActive(waitForVid->GetGameObject(), false);
    SetActive(freeTakeButtonRoot, true);
    SetActive(videoTakeButtonRoot, false);
}

void UnlockGunSlot::SetVideoOffer(const char* placement) {
    videoOffer = true;
    SetActive(freeTakeRoot, false);
    if (waitForVid) SetActive(waitForVid->GetGameObject(), true);
    SetActive(freeTakeButtonRoot, false);
    SetActive(videoTakeButtonRoot, true);
    if (videoTakeButtonRoot) BounceOnce(videoTakeButtonRoot, 0.f);
    // Comes after the VideoWait's object is activated, because its polling routine starts only on
    // an object active in the hierarchy.
    if (waitForVid) waitForVid->CheckPlacement(placement);
}

void UnlockGunSlot::SetTaken() {
    videoOffer = false;
    SetActive(freeTakeRoot, false);
    // Deactivating the VideoWait also stops its polling, through its OnDisable.
    if (waitForVid) SetActive(waitForVid->GetGameObject(), false);
    SetActive(freeTakeButtonRoot, false);
    SetActive(videoTakeButtonRoot, false);
}

void UnlockGunSlot::SetGunData(GunType gun, bool isTutorialGuns) {
    currentGun = gun;
    tutorialGuns = isTutorialGuns;
    isMoneySlot = false;
    coinsTaken = false;
    SetFreeOffer();
    const BoostersManager* boosters = BoostersManager::Instance();
    const BoosterUIColor* preset = boosters ? boosters->GetColorPresetByGunType(gun) : nullptr;
    const BoosterConfig* config = boosters ? boosters->GetBoosterConfigByGunType(gun) : nullptr;
    if (boosterImage && preset && preset->boosterImage) boosterImage->SetSprite(preset->boosterImage);
    if (backImage && preset) backImage->Color = preset->backColor;
    if (boosterName) {
        // Without a config the name falls back to the enum's text; without a preset the image and
        // colours stay as they were.
        boosterName->SetText(config ? Translate(config->boosterName, config->boosterLocKey) : EnumText(gun));
        if (preset) boosterName->Color = preset->textColor;
    }
    // Hidden explicitly because the same slot may have shown a coin amount before.
    SetActive(ParentOf(boosterValue), false);
    SetLabels(UnlockText);
}

void UnlockGunSlot::SetMoneyData() {
    // None sends OnNewGunUnlocked down the coin branch, so a gun unlocked in another slot turns
    // this one into a video offer.
    currentGun = GunType::None;
    tutorialGuns = false;
    isMoneySlot = true;
    coinsTaken = false;
    SetFreeOffer();
    BoostersManager* boosters = BoostersManager::Instance();
    const BoosterUIColor* preset = boosters ? boosters->GetColorPresetByType(BoosterType::Money) : nullptr;
    const BoosterConfig* config = boosters ? boosters->GetBoosterConfigByType(BoosterType::Money) : nullptr;
    const glm::vec4 text = preset ? preset->textColor : glm::vec4(1.f);
    if (boosterImage && preset && preset->boosterImage) boosterImage->SetSprite(preset->boosterImage);
    if (backImage && preset) backImage->Color = preset->backColor;
    if (boosterName) {
        boosterName->SetText(config ? Translate(config->boosterName, config->boosterLocKey) : "Coins");
        boosterName->Color = text;
    }
    SetActive(ParentOf(boosterValue), true);
    if (boosterValue) {
        boosterValue->SetText(std::to_string(RemoteGameConfig::Current().BossRewardCoins));
        boosterValue->Color = text;
    }
    SetLabels(ClaimText);
}

void UnlockGunSlot::TakeCoins() {
    if (PlayerManager* player = PlayerManager::Instance())
        player->AddCoins(RemoteGameConfig::Current().BossRewardCoins, "boss_reward");
    // Must be set before the root is told: OnMoneyTaken rechecks the root's slots, this one
    // included, and with the flag still false it would offer the coins again for a video.
    coinsTaken = true;
    if (SlotsRoot) SlotsRoot->OnMoneyTaken();
}

void UnlockGunSlot::FreeTake() {
    Click();
    if (isMoneySlot) {
        if (!coinsTaken) TakeCoins();
        return;
    }
    if (currentGun == GunType::None) return;
    if (tutorialGuns) {
        // The tutorial's guns are owned already: tapping one only marks it seen.
        OnNewGunUnlocked(currentGun);
        if (SlotsRoot) SlotsRoot->OnTuturSlotClicked();
        return;
    }
    if (GunsManager* guns = GunsManager::Instance()) guns->UnlockNewGun(currentGun);
}

void UnlockGunSlot::VideoTake() {
    Click();
    // The video ends some time later, when the slot may be gone, so the callbacks hold a Ref and
    // resolve it then.
    Ref<UnlockGunSlot> self(this);
    PublisherSdk& sdk = PublisherSdk::Get();
    if (isMoneySlot) {
        if (coinsTaken) return;
        sdk.ShowRewardedVideo(MoneyPlacement, [self](bool watched) {
            UnlockGunSlot* slot = self.Get();
            if (!slot) return;
            if (watched) {
                // Tested again because the coins may have been taken between the tap and the end
                // of the video.
                if (!slot->coinsTaken) slot->TakeCoins();
            } else if (slot->waitForVid) {
                // No reward, so the offer stays; asking again puts the button back to loading if
                // no further video is ready.
                slot->waitForVid->CheckPlacement(MoneyPlacement);
            }
        });
        return;
    }
    if (currentGun == GunType::None) return;
    GunsManager* guns = GunsManager::Instance();
    // The gun may have been unlocked since the offer was made; then no video is shown.
    if (guns && guns->IsGunUnlocked(currentGun)) {
        SetTaken();
        return;
    }
    // Copied so that the reward is the gun offered at the tap, even if the slot is refilled or
    // destroyed during the video. The unlock itself does not need the slot.
    const GunType gun = currentGun;
    sdk.ShowRewardedVideo(GunPlacement, [self, gun](bool watched) {
        if (watched) {
            if (GunsManager* g = GunsManager::Instance()) g->UnlockNewGun(gun);
            return;
        }
        if (UnlockGunSlot* slot = self.Get(); slot && slot->waitForVid) slot->waitForVid->CheckPlacement(GunPlacement);
    });
}

// Ignores which gun was unlocked and tests the slot's own gun. With slots A, B and coins all free,
// taking A turns A's slot taken, while B and the coins become video offers.
void UnlockGunSlot::OnNewGunUnlocked(GunType /*type*/) {
    if (currentGun == GunType::None) {
        RecheckCoinSlots();
        return;
    }
    GunsManager* guns = GunsManager::Instance();
    // A tutorial gun is owned already, so it always reads as taken here.
    if (tutorialGuns || (guns && guns->IsGunUnlocked(currentGun)))
        SetTaken();
    else
        SetVideoOffer(GunPlacement);
}

// Called by the root after a coin take, and by OnNewGunUnlocked when the slot holds no gun. An
// empty slot, neither money nor gun, is left as it is.
void UnlockGunSlot::RecheckCoinSlots() {
    if (isMoneySlot) {
        SetActive(freeTakeRoot, false);
        if (coinsTaken)
            SetTaken();
        else
            SetVideoOffer(MoneyPlacement);
        return;
    }
    if (currentGun == GunType::None) return;
    GunsManager* guns = GunsManager::Instance();
    if (guns && guns->IsGunUnlocked(currentGun))
        SetTaken();
    else
        SetVideoOffer(GunPlacement);
}

}  // namespace lf
