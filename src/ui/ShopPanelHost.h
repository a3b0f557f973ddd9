#pragma once
#include <string>

#include "platform/core/BaseBehaviour.h"

namespace lf {

class GameObject;

// Holds the place of a shop panel on the main screen (the booster shop, the decor shop) until
// the panel's slots are built: it opens empty, says so in the log once, and offers its continue
// button so the level goes on.
class ShopPanelHost : public BaseBehaviour {
public:
    std::string panelName;               // for the log line
    GameObject* continueRoot = nullptr;  // the panel's continue button

    virtual void SetSlotsData();
    virtual void ShowContinue();
    virtual void HideContinue();

private:
    bool warned = false;
};

}  // namespace lf
