/*
 * Builds reward slots, singly or as a centred row, and the continue button that goes with them. A
 * slot is returned as a plain struct of pointers into the new tree, which the header's Attach then
 * copies into a slot component. Each slot holds two looks side by side under one root, the filled
 * card and the empty frame, and starts with the filled one.
 */
#include "content/ui/RewardSlotLayout.h"

#include <algorithm>

#include "content/ui/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/VideoWait.h"

namespace lf {

using glm::vec2;
using glm::vec4;

// Creates the parts in drawing order and leaves the name and the value empty. Both take buttons
// are active on return, so whoever uses the slot has to choose between them.
RewardSlotLayout::Slot RewardSlotLayout::Build(GameObject* parent, const std::string& name, vec2 pos,
                                               const std::string& takeText) {
    Slot s;
    s.root = UiKit::Rect(parent, name, {0.5f, 0.5f}, pos, Size)->GetGameObject();
    s.slotRoot = UiKit::Rect(s.root, "SlotRoot", {0.5f, 0.5f}, {0.f, 0.f}, Size)->GetGameObject();
    GameObject* card = s.slotRoot;
    const vec2 cardSize{Size.x, 330.f};
    // Aligns the card with the slot's top: 235 - 165 = 70, so it covers -95 to 235 and leaves the
    // space below for the buttons.
    const float cardY = Size.y * 0.5f - cardSize.y * 0.5f;
    s.backImage = UiKit::Panel(card, "Back", {0.5f, 0.5f}, {0.f, cardY}, cardSize, UiKit::PanelRim, "UiPanel");
    UiKit::Panel(card, "Rim", {0.5f, 0.5f}, {0.f, cardY}, cardSize, vec4(0.f, 0.f, 0.f, 0.3f), "UiFrame");
    s.boosterName = UiKit::Text(card, "Name", {0.5f, 0.5f}, {0.f, cardY + 120.f}, {cardSize.x - 30.f, 60.f}, "", 44.f);
    s.boosterImage = UiKit::Icon(card, "Picture", "IconCoin", {0.5f, 0.5f}, {0.f, cardY + 5.f}, {220.f, 140.f});
    Image* plate = UiKit::Panel(card, "Amount", {0.5f, 0.5f}, {0.f, cardY - 115.f}, {170.f, 64.f},
                                vec4(0.f, 0.f, 0.f, 0.45f), "UiPanel");
    s.boosterValue = UiKit::Text(plate->GetGameObject(), "Value", {0.5f, 0.5f}, {0.f, 0.f}, {160.f, 58.f}, "", 48.f);

    // Under the card: the free ribbon over the take button, or the video take button.
    const float buttonY = -Size.y * 0.5f + 62.f;
    // Centred at 70 - 165 - 4 = -99, so it straddles the card's lower edge at -95.
    Image* ribbon = UiKit::Panel(card, "FreeRibbon", {0.5f, 0.5f}, {0.f, cardY - cardSize.y * 0.5f - 4.f},
                                 {150.f, 46.f}, UiKit::Accent, "UiPanelOutlined");
    UiKit::Text(ribbon->GetGameObject(), "Text", {0.5f, 0.5f}, {0.f, 0.f}, {140.f, 40.f}, "FREE", 32.f);
    s.freeTakeRoot = ribbon->GetGameObject();
    s.freeTakeButton =
        UiKit::MakeButton(card, "FreeTakeButton", {0.5f, 0.5f}, {0.f, buttonY}, {270.f, 120.f}, takeText, UiKit::Green, 52.f);
    // Has the same place and size as the free button, so only one of the two may be shown at a
    // time.
    s.waitForVid =
        UiKit::VideoButton(card, "VideoTakeButton", {0.5f, 0.5f}, {0.f, buttonY}, {270.f, 120.f}, takeText, UiKit::Accent, 48.f);
    // The caption is looked up by its object name. If no child is called "Text", the pointer stays
    // null.
    if (GameObject* t = s.freeTakeButton->GetGameObject()->FindInChildren("Text")) s.freeText = t->GetComponent<Label>();
    if (GameObject* t = s.waitForVid->GetGameObject()->FindInChildren("Text")) s.videoText = t->GetComponent<Label>();

    // Hangs under root, not slotRoot, so it can be shown while the card and its buttons are
    // hidden.
    s.emptyRoot = UiKit::Panel(s.root, "EmptyRoot", {0.5f, 0.5f}, {0.f, cardY}, cardSize, vec4(0.f, 0.f, 0.f, 0.3f),
                               "UiPanelOutlined")
                      ->GetGameObject();
    s.emptyRoot->SetActive(false);
    return s;
}

std::vector<RewardSlotLayout::Slot> RewardSlotLayout::Row(GameObject* panel, int count, const std::string& prefix,
                                                          float y, const std::string& takeText) {
    constexpr float Gap = 26.f;
    std::vector<Slot> row;
    // A negative count would turn into a huge size_t, so it is raised to 0; the loop then adds
    // nothing and the row is empty.
    row.reserve(static_cast<size_t>(std::max(count, 0)));
    const float middle = static_cast<float>(count - 1) * 0.5f;
    for (int i = 0; i < count; ++i) {
        // Slots are 326 apart. Three stand at -326, 0 and 326, two at -163 and 163.
        const float x = (static_cast<float>(i) - middle) * (Size.x + Gap);
        row.push_back(Build(panel, prefix + std::to_string(i + 1), {x, y}, takeText));
    }
    return row;
}

Button* RewardSlotLayout::ContinueButton(GameObject* panel, float y, vec2 size) {
    Button* button = UiKit::MakeButton(panel, "ContinueButton", {0.5f, 0.f}, {0.f, y}, size, "CONTINUE", UiKit::Green, 64.f);
    button->GetGameObject()->SetActive(false);
    return button;
}

}  // namespace lf
