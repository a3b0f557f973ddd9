/*
 * Sells a locked part, identified by its type and mesh name: SetData stores the offer and how it
 * is paid for, DisplayRootData shows the matching buttons, and Give unlocks the part after payment
 * or a watched video.
 */
#include "ui/DecorShopSlot.h"

#include <string>

#include "garage/UnlocksManager.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Label.h"

namespace lf {

// Must run before DisplayRootData, which reads isVideoDecor to choose the buttons.
void DecorShopSlot::SetData(const AvailableDecor& data, bool videoDecor) {
    currentData = data;
    isVideoDecor = videoDecor;
    if (decorCost) decorCost->SetText(std::to_string(data.cost));
    ShowPicture(data.mesh ? data.mesh->Name() : std::string());
}

void DecorShopSlot::DisplayRootData(bool display) {
    Display(display, VideoPlacement);
}

void DecorShopSlot::Give() {
    if (UnlocksManager* unlocks = UnlocksManager::Instance(); unlocks && currentData.mesh)
        unlocks->UnlockNewDecorPart(currentData.type, currentData.mesh->Name());
}

void DecorShopSlot::OnDecorBuyClick() {
    PayAndTake(currentData.cost, "decor");
}

void DecorShopSlot::OnDecorVideoUnlock() {
    TakeByVideo(VideoPlacement);
}

}  // namespace lf
