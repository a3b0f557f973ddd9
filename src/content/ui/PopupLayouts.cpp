#include "content/ui/PopupLayouts.h"

#include <string>

#include "content/ui/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/ActionCameraController.h"
#include "ui/FloatingTextController.h"
#include "ui/MusicController.h"
#include "ui/PauseOverlay.h"
#include "ui/RateUsPopup.h"
#include "ui/SettingsPopup.h"
#include "ui/SoundsController.h"
#include "ui/VibroToggle.h"

namespace lf {

namespace {

using glm::vec4;

template <class T>
void ToggleRow(GameObject* parent, const char* name, const char* text, const char* icon, float y) {
    RectTransform* row = UiKit::Rect(parent, name, {0.5f, 1.f}, {0.f, y}, {800.f, 130.f});
    GameObject* r = row->GetGameObject();
    UiKit::Panel(r, "Back", {0.5f, 0.5f}, {0.f, 0.f}, {800.f, 120.f}, UiKit::PanelRim);
    UiKit::Icon(r, "Icon", icon, {0.f, 0.5f}, {70.f, 0.f}, {80.f, 80.f});
    Label* label = UiKit::Text(r, "Text", {0.f, 0.5f}, {320.f, 0.f}, {400.f, 80.f}, text, 44.f);
    label->Alignment = Label::Align::Left;
    Image* img = UiKit::Panel(r, "Toggle", {1.f, 0.5f}, {-110.f, 0.f}, {160.f, 80.f}, vec4(1.f), "UiToggleOn", true);
    img->ImageType = Image::Type::Simple;
    auto* toggle = img->GetGameObject()->AddComponent<T>();
    toggle->_image = img;
    toggle->button = img->GetGameObject()->AddComponent<Button>();
}

GameObject* PopupRoot(GameObject* popupsRoot, const char* name) {
    RectTransform* root = UiKit::Stretched(popupsRoot, name);
    return root->GetGameObject();
}

}  // namespace

SettingsPopup* PopupLayouts::Settings(GameObject* popupsRoot) {
    GameObject* go = PopupRoot(popupsRoot, "SettingsPopup");
    auto* popup = go->AddComponent<SettingsPopup>();
    popup->id = PopupId::Settings;
    Image* panel =
        UiKit::Panel(go, "Panel", {0.5f, 0.5f}, {0.f, 0.f}, {900.f, 1220.f}, UiKit::PanelColor, "UiPanelOutlined", true);
    GameObject* p = panel->GetGameObject();
    UiKit::Text(p, "Title", {0.5f, 1.f}, {0.f, -100.f}, {700.f, 110.f}, "SETTINGS", 90.f, UiKit::Accent);
    popup->closeButton = UiKit::IconButton(p, "CloseButton", {1.f, 1.f}, {-20.f, -20.f}, 130.f, "IconClose", UiKit::Enemy);
    ToggleRow<SoundsController>(p, "Sound", "SOUND", "IconSound", -250.f);
    ToggleRow<MusicController>(p, "Music", "MUSIC", "IconMusic", -390.f);
    ToggleRow<VibroToggle>(p, "Vibration", "VIBRATION", "IconVibro", -530.f);
    ToggleRow<ActionCameraController>(p, "ActionCamera", "ACTION CAMERA", "IconCar", -670.f);
    ToggleRow<FloatingTextController>(p, "DamageNumbers", "DAMAGE NUMBERS", "IconSkull", -810.f);
    popup->gdprButton = UiKit::MakeButton(p, "PrivacyButton", {0.5f, 0.f}, {0.f, 150.f}, {560.f, 140.f}, "PRIVACY",
                                          UiKit::Grey, 60.f, "IconLock");
    popup->_gdprRoot = popup->gdprButton->GetGameObject();
    UiKit::SlideIn(popup, panel->GetGameObject()->GetComponent<RectTransform>());
    go->SetActive(false);
    return popup;
}

RateUsPopup* PopupLayouts::Rate(GameObject* popupsRoot) {
    GameObject* go = PopupRoot(popupsRoot, "RateUsPopup");
    auto* popup = go->AddComponent<RateUsPopup>();
    popup->id = PopupId::Rate;
    popup->storePageUrl = Settings::LoadDefault().StorePageUrl;
    Image* panel =
        UiKit::Panel(go, "Panel", {0.5f, 0.5f}, {0.f, 0.f}, {920.f, 820.f}, UiKit::PanelColor, "UiPanelOutlined", true);
    GameObject* p = panel->GetGameObject();
    UiKit::Text(p, "Title", {0.5f, 1.f}, {0.f, -110.f}, {820.f, 110.f}, "ENJOYING THE RIDE?", 74.f, UiKit::Accent);
    UiKit::Text(p, "Ask", {0.5f, 1.f}, {0.f, -215.f}, {820.f, 70.f}, "TAP A STAR TO RATE US", 46.f);
    for (int i = 0; i < 5; ++i) {
        Image* star = UiKit::Panel(p, "Star" + std::to_string(i + 1), {0.5f, 0.5f},
                                   {(static_cast<float>(i) - 2.f) * 160.f, 30.f}, {150.f, 150.f}, popup->notSelected,
                                   "UiStar", true);
        star->ImageType = Image::Type::Simple;
        popup->_buttons.push_back({star->GetGameObject()->AddComponent<Button>(), star});
    }
    Button* notNow =
        UiKit::MakeButton(p, "NotNowButton", {0.5f, 0.f}, {0.f, 130.f}, {520.f, 140.f}, "NOT NOW", UiKit::Grey, 60.f);
    popup->notNowButton = notNow;
    popup->notNowRoot = notNow->GetGameObject();
    RectTransform* pair = UiKit::Rect(p, "LaterAndRate", {0.5f, 0.f}, {0.f, 130.f}, {840.f, 150.f});
    popup->laterButton = UiKit::MakeButton(pair->GetGameObject(), "LaterButton", {0.5f, 0.5f}, {-210.f, 0.f},
                                           {380.f, 140.f}, "LATER", UiKit::Grey, 60.f);
    popup->rateButton = UiKit::MakeButton(pair->GetGameObject(), "RateButton", {0.5f, 0.5f}, {210.f, 0.f},
                                          {380.f, 140.f}, "RATE", UiKit::Green, 60.f);
    popup->lateAndRateRoot = pair->GetGameObject();
    UiKit::SlideIn(popup, panel->GetGameObject()->GetComponent<RectTransform>());
    go->SetActive(false);
    return popup;
}

PauseOverlay* PopupLayouts::Pause(GameObject* parent) {
    RectTransform* holder = UiKit::Stretched(parent, "Pause");
    GameObject* h = holder->GetGameObject();
    auto* pause = h->AddComponent<PauseOverlay>();
    GameObject* overlay = UiKit::Stretched(h, "Overlay")->GetGameObject();
    UiKit::Dim(overlay, "Dim", 0.6f);
    Image* panel = UiKit::Panel(overlay, "Panel", {0.5f, 0.5f}, {0.f, 0.f}, {820.f, 760.f}, UiKit::PanelColor,
                                "UiPanelOutlined", true);
    GameObject* p = panel->GetGameObject();
    UiKit::Icon(p, "Icon", "IconPause", {0.5f, 1.f}, {0.f, -110.f}, {120.f, 120.f});
    UiKit::Text(p, "Title", {0.5f, 1.f}, {0.f, -250.f}, {700.f, 120.f}, "PAUSED", 110.f, UiKit::Accent);
    pause->resumeButton = UiKit::MakeButton(p, "ResumeButton", {0.5f, 0.5f}, {0.f, -90.f}, {600.f, 150.f}, "RESUME",
                                            UiKit::Green, 68.f, "IconPlay");
    pause->settingsButton = UiKit::MakeButton(p, "SettingsButton", {0.5f, 0.f}, {0.f, 120.f}, {600.f, 150.f},
                                              "SETTINGS", UiKit::Grey, 64.f, "IconGear");
    pause->overlayRoot = overlay;
    overlay->SetActive(false);
    return pause;
}

}  // namespace lf
