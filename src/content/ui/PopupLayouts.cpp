/*
 * Builds the settings popup, the rating popup and the pause overlay, and wires their buttons into
 * the components that run them. The two popups follow one pattern: a stretched root with the popup
 * component and its id, a central panel with the content, a slide-in for that panel, and a root
 * that is switched off before it is returned. The pause overlay differs in that its root stays on
 * and only a child is hidden. Small row helpers give the settings list its common look.
 */
#include "content/ui/PopupLayouts.h"

#include <string>

#include "content/ui/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "feedback/AccessibilitySettings.h"
#include "ui/AccessibilityToggle.h"
#include "ui/ActionCameraController.h"
#include "ui/FloatingTextController.h"
#include "ui/MusicController.h"
#include "ui/PauseOverlay.h"
#include "ui/RateUsPopup.h"
#include "ui/SettingsPopup.h"
#include "ui/SoundsController.h"
#include "ui/TextSizeSelector.h"
#include "ui/VibroToggle.h"

namespace lf {

namespace {

using glm::vec4;

// Rows of the settings list: a rounded back, an icon, a label and the row's control at the right.
constexpr float RowPitch = 116.f;
// With a pitch of 116, this height leaves a gap of 10 between neighbouring rows.
constexpr float RowHeight = 106.f;

// Builds the part that all rows share and returns the row's object, to which the caller adds the
// control. y is the row's centre measured from the parent's top edge, so it is negative inside the
// panel.
GameObject* Row(GameObject* parent, const char* name, const char* text, const char* icon, float y, float labelWidth) {
    RectTransform* row = UiKit::Rect(parent, name, {0.5f, 1.f}, {0.f, y}, {800.f, RowHeight});
    GameObject* r = row->GetGameObject();
    UiKit::Panel(r, "Back", {0.5f, 0.5f}, {0.f, 0.f}, {800.f, RowHeight}, UiKit::PanelRim);
    UiKit::Icon(r, "Icon", icon, {0.f, 0.5f}, {70.f, 0.f}, {72.f, 72.f});
    // Positions refer to the centre, so half the width is added to keep the text's left edge at
    // 125 for any labelWidth. A width of 460 covers 125 to 585, just short of the toggle, which
    // starts at 800 - 110 - 80 = 610.
    Label* label = UiKit::Text(r, "Text", {0.f, 0.5f}, {125.f + labelWidth * 0.5f, 0.f}, {labelWidth, 80.f}, text, 44.f);
    label->Alignment = Label::Align::Left;
    return r;
}

// T must have the members _image and button. The picture, the button and the component all sit on
// one object, so the picture itself is what the player taps.
template <class T>
T* ToggleRow(GameObject* parent, const char* name, const char* text, const char* icon, float y) {
    GameObject* r = Row(parent, name, text, icon, y, 460.f);
    Image* img = UiKit::Panel(r, "Toggle", {1.f, 0.5f}, {-110.f, 0.f}, {160.f, 80.f}, vec4(1.f), "UiToggleOn", true);
    // Simple draws the switch picture whole; slicing it like a panel would distort it.
    img->ImageType = Image::Type::Simple;
    auto* toggle = img->GetGameObject()->AddComponent<T>();
    toggle->_image = img;
    toggle->button = img->GetGameObject()->AddComponent<Button>();
    return toggle;
}

void AccessibilityRow(GameObject* parent, const char* name, const char* text, const char* icon, float y,
                      AccessibilityToggle::Switch which) {
    // The switch is set after the component has been added, so nothing the component does at the
    // moment of adding can rely on it.
    ToggleRow<AccessibilityToggle>(parent, name, text, icon, y)->which = which;
}

// Three buttons with a letter at each size, the chosen one framed.
void TextSizeRow(GameObject* parent, float y) {
    // The label gets only 300 units here instead of 460, because three buttons need more room than
    // one toggle.
    GameObject* r = Row(parent, "TextSize", "TEXT SIZE", "IconText", y, 300.f);
    auto* selector = r->AddComponent<TextSizeSelector>();
    // The array takes its length from TextSizeCount. If that count grows, the entries not listed
    // here become 0 and need a font size of their own.
    const float fonts[AccessibilitySettings::TextSizeCount] = {30.f, 40.f, 50.f};
    for (int i = 0; i < AccessibilitySettings::TextSizeCount; ++i) {
        // Offsets from the row's right edge: -290, -190 and -90 for the three sizes.
        const glm::vec2 pos{-290.f + 100.f * static_cast<float>(i), 0.f};
        // The frame is 96 wide and the button 84, so 6 units of the frame show on each side.
        // Frames stand 100 apart and do not touch.
        Image* mark = UiKit::Panel(r, "Chosen" + std::to_string(i + 1), {1.f, 0.5f}, pos, {96.f, 96.f}, UiKit::Accent,
                                   "UiFrame");
        Button* b = UiKit::MakeButton(r, "Size" + std::to_string(i + 1), {1.f, 0.5f}, pos, {84.f, 84.f}, "A",
                                      UiKit::Grey, fonts[i]);
        // Each letter is a sample of its size, so it must not grow or shrink with the chosen text
        // size.
        b->GetGameObject()->GetComponentInChildren<Label>()->FollowsTextSize = false;
        // Both lists are filled in step: the button and the mark at index i belong to the same
        // size.
        selector->buttons.push_back(b);
        selector->marks.push_back(mark->GetGameObject());
    }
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
        UiKit::Panel(go, "Panel", {0.5f, 0.5f}, {0.f, 0.f}, {900.f, 1480.f}, UiKit::PanelColor, "UiPanelOutlined", true);
    GameObject* p = panel->GetGameObject();
    UiKit::Text(p, "Title", {0.5f, 1.f}, {0.f, -100.f}, {700.f, 110.f}, "SETTINGS", 90.f, UiKit::Accent);
    popup->closeButton = UiKit::IconButton(p, "CloseButton", {1.f, 1.f}, {-20.f, -20.f}, 130.f, "IconClose", UiKit::Enemy);
    // The running centre of the list. Each "y -=" moves it down and passes the new value on: the
    // toggles stand at -220, -336, -452, -568 and -684. The order of the calls is therefore the
    // order on screen, and a row put in between shifts all later ones.
    float y = -220.f;
    ToggleRow<SoundsController>(p, "Sound", "SOUND", "IconSound", y);
    ToggleRow<MusicController>(p, "Music", "MUSIC", "IconMusic", y -= RowPitch);
    ToggleRow<VibroToggle>(p, "Vibration", "VIBRATION", "IconVibro", y -= RowPitch);
    ToggleRow<ActionCameraController>(p, "ActionCamera", "ACTION CAMERA", "IconCar", y -= RowPitch);
    ToggleRow<FloatingTextController>(p, "DamageNumbers", "DAMAGE NUMBERS", "IconSkull", y -= RowPitch);
    UiKit::Text(p, "AccessibilityTitle", {0.5f, 1.f}, {0.f, y -= 98.f}, {700.f, 56.f}, "ACCESSIBILITY", 44.f,
                UiKit::Accent);
    // A smaller step than RowPitch is enough because the heading above is only 56 high. The
    // remaining rows end up at -994, -1110 and -1226.
    TextSizeRow(p, y -= 96.f);
    AccessibilityRow(p, "ColorSafe", "COLORBLIND MODE", "IconPalette", y -= RowPitch,
                     AccessibilityToggle::Switch::ColorSafe);
    AccessibilityRow(p, "ReduceShake", "REDUCE SHAKE", "IconShake", y -= RowPitch,
                     AccessibilityToggle::Switch::ReduceShake);
    AccessibilityRow(p, "ReduceSlowMo", "REDUCE SLOW-MO", "IconSlowMo", y -= RowPitch,
                     AccessibilityToggle::Switch::ReduceSlowMo);
    // Anchored to the bottom, unlike the rows. Its top edge is at -1480 + 110 + 65 = -1305 and the
    // last row ends at -1279, so 26 units are left; one more row needs a taller panel.
    popup->gdprButton = UiKit::MakeButton(p, "PrivacyButton", {0.5f, 0.f}, {0.f, 110.f}, {560.f, 130.f}, "PRIVACY",
                                          UiKit::Grey, 60.f, "IconLock");
    popup->_gdprRoot = popup->gdprButton->GetGameObject();
    // Only the panel slides; the root stays stretched over the popups' parent.
    UiKit::SlideIn(popup, panel->GetGameObject()->GetComponent<RectTransform>());
    go->SetActive(false);
    return popup;
}

RateUsPopup* PopupLayouts::Rate(GameObject* popupsRoot) {
    GameObject* go = PopupRoot(popupsRoot, "RateUsPopup");
    auto* popup = go->AddComponent<RateUsPopup>();
    popup->id = PopupId::Rate;
    // Read once, while the popup is being built.
    popup->storePageUrl = Settings::LoadDefault().StorePageUrl;
    Image* panel =
        UiKit::Panel(go, "Panel", {0.5f, 0.5f}, {0.f, 0.f}, {920.f, 820.f}, UiKit::PanelColor, "UiPanelOutlined", true);
    GameObject* p = panel->GetGameObject();
    UiKit::Text(p, "Title", {0.5f, 1.f}, {0.f, -110.f}, {820.f, 110.f}, "ENJOYING THE RIDE?", 74.f, UiKit::Accent);
    UiKit::Text(p, "Ask", {0.5f, 1.f}, {0.f, -215.f}, {820.f, 70.f}, "TAP A STAR TO RATE US", 46.f);
    for (int i = 0; i < 5; ++i) {
        // The stars are placed around the middle one: (i - 2) * 160 gives -320 to 320, with gaps
        // of 10. They start in the popup's own notSelected colour, so the component has to be
        // added before this loop.
        Image* star = UiKit::Panel(p, "Star" + std::to_string(i + 1), {0.5f, 0.5f},
                                   {(static_cast<float>(i) - 2.f) * 160.f, 30.f}, {150.f, 150.f}, popup->notSelected,
                                   "UiStar", true);
        star->ImageType = Image::Type::Simple;
        // Kept from left to right, so index i stands for a rating of i + 1 stars.
        popup->_buttons.push_back({star->GetGameObject()->AddComponent<Button>(), star});
    }
    Button* notNow =
        UiKit::MakeButton(p, "NotNowButton", {0.5f, 0.f}, {0.f, 130.f}, {520.f, 140.f}, "NOT NOW", UiKit::Grey, 60.f);
    popup->notNowButton = notNow;
    popup->notNowRoot = notNow->GetGameObject();
    // This pair takes the same place as the single "NOT NOW" button. Each has a root of its own so
    // that the popup can swap one for the other; both are active when built.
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

// The component sits on the holder, which stays active, and only the overlay below it is hidden.
// Switching off the holder instead would also stop the component that has to bring the overlay
// back.
PauseOverlay* PopupLayouts::Pause(GameObject* parent) {
    RectTransform* holder = UiKit::Stretched(parent, "Pause");
    GameObject* h = holder->GetGameObject();
    auto* pause = h->AddComponent<PauseOverlay>();
    GameObject* overlay = UiKit::Stretched(h, "Overlay")->GetGameObject();
    // Created before the panel so that it darkens the game but not the panel.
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
