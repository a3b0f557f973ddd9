#pragma once

namespace lf {

class GameObject;
class PauseOverlay;
class RateUsPopup;
class SettingsPopup;

// The popups of the "Main" scene and the pause overlay.
class PopupLayouts {
public:
    static SettingsPopup* Settings(GameObject* popupsRoot);
    static RateUsPopup* Rate(GameObject* popupsRoot);
    static PauseOverlay* Pause(GameObject* parent);
};

}  // namespace lf
