/*
 * Builds a vertical strip of gun slots under a host object and hands each widget to the component
 * that runs it. Build adds the strip and a container of the host's size, then BuildSlot makes the
 * slots one by one, and the strip keeps them from top to bottom. A slot has two roots side by
 * side, one for a gun and one for an empty place, under a transparent panel that carries the
 * button.
 */
#include "content/ui/ActiveGunsLayout.h"

#include <string>

#include "content/ui/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "weapons/ActiveGunSlot.h"
#include "weapons/ActiveGuns.h"

namespace lf {

namespace {

using glm::vec2;
using glm::vec4;

ActiveGunSlot* BuildSlot(GameObject* parent, int index, float y) {
    const vec2 size{ActiveGunsLayout::SlotWidth, ActiveGunsLayout::SlotHeight};
    // The slot's own image takes the taps (invisible): the slot answers whether full or empty.
    Image* hit = UiKit::Panel(parent, "Slot" + std::to_string(index + 1), {0.5f, 1.f}, {0.f, y}, size,
                              vec4(1.f, 1.f, 1.f, 0.f), "UiPanel", true);
    GameObject* go = hit->GetGameObject();
    auto* slot = go->AddComponent<ActiveGunSlot>();
    slot->button = go->AddComponent<Button>();

    // The gun's widgets get a root of their own below the button's object, so hiding them does not
    // switch off the button.
    GameObject* full = UiKit::Rect(go, "SlotRoot", {0.5f, 0.5f}, {0.f, 0.f}, size)->GetGameObject();
    slot->slotRoot = full;
    slot->backImage = UiKit::Panel(full, "Back", {0.5f, 0.5f}, {0.f, 0.f}, size, UiKit::PanelRim, "UiPanel");
    UiKit::Panel(full, "Rim", {0.5f, 0.5f}, {0.f, 0.f}, size, vec4(0.f, 0.f, 0.f, 0.35f), "UiPanelOutlined");
    slot->boosterImage = UiKit::Icon(full, "Picture", "UiGun_MachineGun", {0.5f, 0.5f}, {0.f, 4.f}, {164.f, 82.f});
    slot->boosterName = UiKit::Text(full, "Name", {0.5f, 1.f}, {0.f, -24.f}, {size.x - 16.f, 40.f}, "", 30.f);
    // The badge hangs on the bottom right corner: half of 92 by 44 taken from the offsets 50 and
    // 26 leaves a margin of 4 on both sides.
    GameObject* value = UiKit::Panel(full, "Shots", {1.f, 0.f}, {-50.f, 26.f}, {92.f, 44.f},
                                     vec4(0.f, 0.f, 0.f, 0.55f), "UiPanel")
                            ->GetGameObject();
    slot->boosterValue = UiKit::Text(value, "Value", {0.5f, 0.5f}, {0.f, 0.f}, {88.f, 40.f}, "", 32.f);
    // The reload gauge darkens what is still to wait, turning clockwise.
    Image* gauge = UiKit::Panel(full, "Reload", {0.5f, 0.5f}, {0.f, 0.f}, size, vec4(0.f, 0.f, 0.f, 0.6f), "UiPanel");
    // A radial fill of 0 draws nothing, so a new slot does not look as if it were reloading.
    gauge->ImageType = Image::Type::Filled;
    gauge->Fill = Image::FillMethod::Radial360;
    gauge->FillAmount = 0.f;
    slot->cooldownProgress = gauge;
    // 18 larger than the slot in both directions, so the frame stands out by 9 on each side.
    Image* mark = UiKit::Panel(full, "Selection", {0.5f, 0.5f}, {0.f, 0.f}, size + vec2(18.f), UiKit::Accent,
                               "UiFrame");
    mark->GetGameObject()->SetActive(false);
    slot->selection = mark;

    GameObject* empty = UiKit::Panel(go, "EmptyRoot", {0.5f, 0.5f}, {0.f, 0.f}, size, vec4(0.f, 0.f, 0.f, 0.22f),
                                     "UiPanelOutlined")
                            ->GetGameObject();
    slot->emptyRoot = empty;
    // A new slot shows as empty: the gun's root goes off and the empty root stays on.
    full->SetActive(false);
    return slot;
}

}  // namespace

ActiveGuns* ActiveGunsLayout::Build(GameObject* host) {
    auto* strip = host->AddComponent<ActiveGuns>();
    const vec2 hostSize = host->GetComponent<RectTransform>()->Size();
    RectTransform* slots = UiKit::Rect(host, "Slots", {0.5f, 0.5f}, {0.f, 0.f}, hostSize);
    strip->slotsRoot = slots;
    for (int i = 0; i < SlotCount; ++i) {
        // Measured down from the container's top edge to the slot's centre: -75, -239, -403 and
        // -567, a step of 150 + 14.
        const float y = -SlotHeight * 0.5f - static_cast<float>(i) * (SlotHeight + SlotGap);
        strip->_slots.push_back(BuildSlot(slots->GetGameObject(), i, y));
    }
    return strip;
}

}  // namespace lf
