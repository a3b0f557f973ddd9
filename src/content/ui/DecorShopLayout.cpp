/*
 * Builds the decor shop as a tree of UI objects and wires each piece into the component that will
 * drive it. Build makes the frame, a row of buy offers and a row of upgrade offers; both rows
 * place their slots with SlotObject and fill them with OfferSlot, which works on the base type the
 * two slot kinds share. No offer is chosen or priced here: the tree is handed over hidden with
 * placeholder texts, and the caller gets the root component and, through a pointer, the continue
 * button.
 */
#include "content/ui/DecorShopLayout.h"

#include <string>

#include "content/ui/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "ui/DecorShopSlot.h"
#include "ui/DecorShopSlotRoot.h"
#include "ui/DecorShopUpgradeSlot.h"
#include "ui/VideoWait.h"

namespace lf {

namespace {

using glm::vec2;
using glm::vec4;

constexpr vec2 SlotSize{280.f, 330.f};

// The parts every offer has: filled and empty looks, the picture, a coin button with its price and
// a video button, each with its caption above it.
void OfferSlot(GameObject* go, DecorOfferSlot* slot) {
    // Main and Empty are siblings of equal size under the slot's object, so one look can replace
    // the other while the slot itself stays active.
    Image* back = UiKit::Panel(go, "Main", {0.5f, 0.5f}, {0.f, 0.f}, SlotSize, UiKit::PanelRim, "UiPanelOutlined");
    GameObject* main = back->GetGameObject();
    slot->mainRoot = main;
    slot->icon = UiKit::Icon(main, "Icon", "IconGear", {0.5f, 1.f}, {0.f, -95.f}, {150.f, 150.f});
    Label* buyCaption = UiKit::Text(main, "BuyCaption", {0.5f, 0.f}, {0.f, 128.f}, {240.f, 36.f}, "BUY", 30.f, UiKit::Grey);
    Label* videoCaption =
        UiKit::Text(main, "VideoCaption", {0.5f, 0.f}, {0.f, 128.f}, {240.f, 36.f}, "FREE", 30.f, UiKit::Accent);
    // These two hold the captions alone, not the buttons. The captions share one place, as the two
    // buttons below do, and nothing here picks between them, so the slot has to leave one caption
    // and one button on.
    slot->freeTakeButtonRoot = buyCaption->GetGameObject();
    slot->videoTakeButtonRoot = videoCaption->GetGameObject();
    Button* buy = UiKit::MakeButton(main, "BuyButton", {0.5f, 0.f}, {0.f, 62.f}, {240.f, 100.f}, "0", UiKit::Green, 46.f,
                                    "IconCoin");
    slot->buyButton = buy;
    slot->buttonRoot = buy->GetGameObject();
    // The price goes into the button's own label, found by the child name "Text", so MakeButton
    // has to keep giving its label that name.
    slot->decorCost = buy->GetGameObject()->FindInChildren("Text")->GetComponent<Label>();
    Button* video = UiKit::MakeButton(main, "VideoButton", {0.5f, 0.f}, {0.f, 62.f}, {240.f, 100.f}, "WATCH",
                                      UiKit::Armor, 34.f);
    GameObject* vb = video->GetGameObject();
    // The word beside the video picture.
    if (auto* word = vb->FindInChildren("Text")->GetComponent<RectTransform>()) {
        word->SetAnchoredPosition({30.f, 6.f});
        word->SizeDelta = {140.f, 60.f};
    }
    // Gets both pictures, which lie at the same spot, so that one can stand in for the other.
    auto* wait = vb->AddComponent<VideoWait>();
    wait->mainButton = video;
    wait->normalImage = UiKit::Icon(vb, "Video", "IconVideo", {0.f, 0.5f}, {45.f, 6.f}, {60.f, 60.f})->GetGameObject();
    wait->loadingImage =
        UiKit::Icon(vb, "Loading", "UiRing", {0.f, 0.5f}, {45.f, 6.f}, {54.f, 54.f}, UiKit::Grey)->GetGameObject();
    slot->buttonVideo = wait;
    Image* empty = UiKit::Panel(go, "Empty", {0.5f, 0.5f}, {0.f, 0.f}, SlotSize, vec4(0.16f, 0.18f, 0.24f, 0.8f),
                                "UiPanelOutlined");
    UiKit::Text(empty->GetGameObject(), "Text", {0.5f, 0.5f}, {0.f, 0.f}, {240.f, 60.f}, "SOLD", 44.f, UiKit::Grey);
    slot->emptyRoot = empty->GetGameObject();
    empty->GetGameObject()->SetActive(false);
}

GameObject* SlotObject(GameObject* row, const std::string& name, int i) {
    // Centres the row on its second slot: i of 0, 1 and 2 gives x of -310, 0 and 310. The formula
    // suits rows of three.
    const float x = (static_cast<float>(i) - 1.f) * (SlotSize.x + 30.f);
    return UiKit::Rect(row, name + std::to_string(i + 1), {0.5f, 0.5f}, {x, 0.f}, SlotSize)->GetGameObject();
}

}  // namespace

DecorShopSlotRoot* DecorShopLayout::Build(GameObject* parent, Button** continueButton) {
    RectTransform* rt = UiKit::Stretched(parent, "DecorShop");
    GameObject* go = rt->GetGameObject();
    auto* root = go->AddComponent<DecorShopSlotRoot>();
    root->panelName = "DECOR SHOP";

    // The frame keeps its top edge; its height is the layout's minimum height, set when the shop
    // opens. Built at its tallest, with both sections inside it.
    Image* frame = UiKit::Panel(go, "Frame", {0.5f, 0.5f}, {0.f, 0.f}, {960.f, DecorShopSlotRoot::UpgradesHeight},
                                UiKit::PanelColor, "UiPanelOutlined", true);
    RectTransform* fr = frame->GetGameObject()->GetComponent<RectTransform>();
    // The pivot is the top centre, 420 above the parent's middle, so a new height moves only the
    // bottom edge.
    fr->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.f}, {0.f, 420.f}, {960.f, DecorShopSlotRoot::UpgradesHeight});
    root->panelRect = fr;
    root->rootLayout = frame->GetGameObject()->AddComponent<LayoutElement>();
    GameObject* f = frame->GetGameObject();
    UiKit::Text(f, "Title", {0.5f, 1.f}, {0.f, -52.f}, {860.f, 80.f}, "DECOR SHOP", 64.f, UiKit::Accent);

    GameObject* buyRow = UiKit::Rect(f, "NewDecor", {0.5f, 1.f}, {0.f, -270.f}, {940.f, SlotSize.y})->GetGameObject();
    root->newDecorRoot = buyRow;
    for (int i = 0; i < BuySlots; ++i) {
        GameObject* s = SlotObject(buyRow, "Buy", i);
        auto* slot = s->AddComponent<DecorShopSlot>();
        OfferSlot(s, slot);
        root->_decorShopSlots.push_back(slot);
    }
    // Lies 430 below the buy row, which is 330 tall; the 100 left over make room for the heading
    // above this row.
    GameObject* upRow = UiKit::Rect(f, "Upgrades", {0.5f, 1.f}, {0.f, -700.f}, {940.f, SlotSize.y})->GetGameObject();
    UiKit::Text(upRow, "Title", {0.5f, 1.f}, {0.f, 40.f}, {700.f, 60.f}, "UPGRADES", 48.f, UiKit::Accent);
    root->decorUpgradeRoot = upRow;
    for (int i = 0; i < UpgradeSlots; ++i) {
        GameObject* s = SlotObject(upRow, "Upgrade", i);
        auto* slot = s->AddComponent<DecorShopUpgradeSlot>();
        // Has to come first: the extras below hang on the mainRoot it sets, and so disappear with
        // the offer when Main is switched off.
        OfferSlot(s, slot);
        GameObject* main = slot->mainRoot;
        slot->upRoot = UiKit::Icon(main, "Up", "UiArrow", {1.f, 1.f}, {-40.f, -40.f}, {60.f, 60.f}, UiKit::Health)
                           ->GetGameObject();
        slot->currentDetailValue =
            UiKit::Text(main, "Now", {0.f, 1.f}, {60.f, -40.f}, {100.f, 50.f}, "0", 40.f, UiKit::Health);
        slot->addToDetail = UiKit::Text(main, "Add", {1.f, 1.f}, {-90.f, -40.f}, {80.f, 44.f}, "+5", 36.f, UiKit::Health);
        root->_decorUpgrades.push_back(slot);
    }
    upRow->SetActive(false);

    // Hangs under the frame's bottom edge, whatever its height.
    *continueButton = UiKit::MakeButton(f, "ContinueButton", {0.5f, 0.f}, {0.f, -110.f}, {520.f, 150.f}, "CONTINUE",
                                        UiKit::Green, 64.f);
    root->continueRoot = (*continueButton)->GetGameObject();
    // Switched off by itself as well as with the panel, so showing the panel alone does not bring
    // the button up.
    root->continueRoot->SetActive(false);
    go->SetActive(false);
    return root;
}

}  // namespace lf
