/*
 * Fills in for a panel without slots by logging a warning and showing the continue button.
 */
#include "ui/ShopPanelHost.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace lf {

void ShopPanelHost::SetSlotsData() {
    // The flag lasts as long as the object, so reopening does not log again.
    if (!warned) {
        warned = true;
        Log::Warning(panelName + ": no slots yet, the panel opens empty");
    }
    ShowContinue();
}

void ShopPanelHost::ShowContinue() {
    if (continueRoot) continueRoot->SetActive(true);
}

void ShopPanelHost::HideContinue() {
    if (continueRoot) continueRoot->SetActive(false);
}

}  // namespace lf
