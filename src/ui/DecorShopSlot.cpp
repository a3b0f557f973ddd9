#include "ui/DecorShopSlot.h"

#include <string>

#include "core/PlayerManager.h"
#include "garage/UnlocksManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Label.h"
#include "ui/VideoWait.h"

namespace lf {

void DecorShopSlot::SetData(const AvailableDecor& data, bool videoDecor) {
    currentData = data;
    isVideoDecor = videoDecor;
    if (decorCost) decorCost->SetText(std::to_string(data.cost));
    ShowPicture(data.mesh ? data.mesh->Name() : std::string());
}

void DecorShopSlot::DisplayRootData(bool display) {
    Display(display, VideoPlacement);
}

void DecorShopSlot::Take() {
    taken = true;
    HideButtons();
    if (UnlocksManager* unlocks = UnlocksManager::Instance(); unlocks && currentData.mesh)
        unlocks->UnlockNewDecorPart(currentData.type, currentData.mesh->Name());
}

void DecorShopSlot::OnDecorBuyClick() {
    Click();
    PlayerManager* player = PlayerManager::Instance();
    if (taken || !player || player->Coins() < currentData.cost) return;
    player->AddCoins(-currentData.cost, "decor");
    Take();
}

void DecorShopSlot::OnDecorVideoUnlock() {
    Click();
    if (taken) return;
    Ref<DecorShopSlot> self(this);
    PublisherSdk::Get().ShowRewardedVideo(VideoPlacement, [self](bool watched) {
        DecorShopSlot* slot = self.Get();
        if (!slot) return;
        if (watched)
            slot->Take();
        else if (slot->buttonVideo)
            slot->buttonVideo->CheckPlacement(VideoPlacement);
    });
}

}  // namespace lf
