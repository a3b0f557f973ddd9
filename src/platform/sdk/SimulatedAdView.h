#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace lf {

class Button;
class GameObject;
class Image;
class Label;

// Draws what the stand-in publisher service shows: a full-screen overlay for a simulated ad
// (labelled as simulated, with a countdown, a progress bar and a close button that forfeits an
// unfinished rewarded video) and a small cross-promotion card. It only reads the service and
// reports the close button; the service decides what is paid.
class SimulatedAdView : public Component {
public:
    GameObject* overlayRoot = nullptr;  // blocks touches to the game while an ad shows
    Label* kindLabel = nullptr;
    Label* countdownLabel = nullptr;
    Label* rewardLabel = nullptr;
    Image* progressFill = nullptr;
    Button* closeButton = nullptr;
    GameObject* crossPromoRoot = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Subscription closeClick;
    int shownSeconds = -1;
    int shownKind = -1;
};

}  // namespace lf
