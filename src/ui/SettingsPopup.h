#pragma once
#include <vector>

#include "platform/core/Event.h"
#include "ui/GUIPopup.h"

namespace lf {

class Button;
class GameObject;

// The settings: sound, music, vibration, action camera and damage-number toggles, and a
// privacy button shown only where the publisher service says consent applies.
class SettingsPopup : public GUIPopup {
public:
    GameObject* _gdprRoot = nullptr;
    Button* gdprButton = nullptr;
    Button* closeButton = nullptr;

    void Show(PopupArgsPtr args, bool immediately, std::function<void()> action) override;
    void ShowGDRP();
    void CloseSettings();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Subscription> clicks;
};

}  // namespace lf
