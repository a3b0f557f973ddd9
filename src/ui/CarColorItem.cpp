/*
 * Paints one colour swatch and hands its button clicks to OnClick while enabled. A click does not
 * select the swatch by itself: the receiver of OnClick has to call SelectItem.
 */
#include "ui/CarColorItem.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace lf {

void CarColorItem::OnEnable() {
    if (button) click = button->OnClick.Subscribe([this] {
        if (OnClick) OnClick(this);
    });
}

void CarColorItem::OnDisable() {
    click.Reset();
}

void CarColorItem::SetDefaults(int index, const CarColor& cfg) {
    currentIndex = index;
    currentCfg = cfg;
    if (mainImage) mainImage->Color = cfg.uiColor;
    // Hidden again on each setup.
    if (costRoot) costRoot->SetActive(false);
}

void CarColorItem::SelectItem(bool select) {
    selected = select;
    if (backImage) backImage->Color = select ? selectBack : notSelectBack;
}

}  // namespace lf
