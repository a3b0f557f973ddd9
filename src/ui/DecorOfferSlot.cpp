/*
 * Carries a decor offer from filled panel to taken part. Display picks the coin or the video
 * buttons from isVideoDecor, which the derived slot sets first; a click then goes through
 * PayAndTake or TakeByVideo, and both end in Take, which hides the buttons and calls the derived
 * Give. The taken flag refuses further clicks until Display(true) clears it.
 */
#include "ui/DecorOfferSlot.h"

#include "core/PlayerManager.h"
#include "feedback/AtlasManager.h"
#include "feedback/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Image.h"
#include "ui/VideoWait.h"

namespace lf {

namespace {

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void DecorOfferSlot::OnEnable() {
    if (buyButton) coinClick = buyButton->OnClick.Subscribe([this] { OnCoinClick(); });
    if (buttonVideo && buttonVideo->mainButton)
        videoClick = buttonVideo->mainButton->OnClick.Subscribe([this] { OnVideoClick(); });
}

void DecorOfferSlot::OnDisable() {
    coinClick.Reset();
    videoClick.Reset();
}

void DecorOfferSlot::Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

void DecorOfferSlot::Display(bool display, const char* placement) {
    Show(mainRoot, display);
    Show(emptyRoot, !display);
    GameObject* video = buttonVideo ? buttonVideo->GetGameObject() : nullptr;
    if (!display) {
        HideButtons();
        return;
    }
    taken = false;
    Show(buttonRoot, !isVideoDecor);
    Show(freeTakeButtonRoot, !isVideoDecor);
    Show(video, isVideoDecor);
    Show(videoTakeButtonRoot, isVideoDecor);
    if (isVideoDecor && buttonVideo) buttonVideo->CheckPlacement(placement);
}

void DecorOfferSlot::HideButtons() {
    Show(buttonRoot, false);
    Show(freeTakeButtonRoot, false);
    Show(buttonVideo ? buttonVideo->GetGameObject() : nullptr, false);
    Show(videoTakeButtonRoot, false);
}

void DecorOfferSlot::Take() {
    taken = true;
    HideButtons();
    Give();
}

void DecorOfferSlot::PayAndTake(int cost, const char* reason) {
    Click();
    PlayerManager* player = PlayerManager::Instance();
    // The click sound has already played, so a refused press is still heard. A cost equal to the
    // balance passes: 200 coins buy a part for 200 and leave 0.
    if (taken || !player || player->Coins() < cost) return;
    player->AddCoins(-cost, reason);
    Take();
}

void DecorOfferSlot::TakeByVideo(const char* placement) {
    Click();
    if (taken) return;
    // The slot may be gone when the video ends, so the callback checks a Ref. The placement
    // pointer is captured as is and must outlive the video; the derived slots pass string
    // constants.
    Ref<DecorOfferSlot> self(this);
    PublisherSdk::Get().ShowRewardedVideo(placement, [self, placement](bool watched) {
        DecorOfferSlot* slot = self.Get();
        if (!slot) return;
        if (watched)
            slot->Take();
        else if (slot->buttonVideo)
            slot->buttonVideo->CheckPlacement(placement);
    });
}

void DecorOfferSlot::ShowPicture(const std::string& partName) {
    const AtlasManager* atlas = AtlasManager::Instance();
    if (icon && atlas) icon->SetSprite(atlas->GetUpgradeSprite(partName));
}

}  // namespace lf
