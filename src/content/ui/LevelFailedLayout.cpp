/*
 * Builds the screen shown after a failed level and hands its buttons, texts and switchable roots
 * to the LevelFailedScreen component. Everything but the dimmed backdrop hangs on one panel, so
 * the panel can slide in as a whole. The level texts and the armor amount are placeholders for the
 * component to replace, and the screen is returned hidden.
 */
#include "content/ui/LevelFailedLayout.h"

#include "content/ui/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/LevelFailedScreen.h"
#include "ui/VideoWait.h"

namespace lf {

LevelFailedScreen* LevelFailedLayout::Build(GameObject* screensRoot) {
    RectTransform* root = UiKit::Stretched(screensRoot, "LevelFailedScreen");
    GameObject* go = root->GetGameObject();
    auto* screen = go->AddComponent<LevelFailedScreen>();
    screen->id = ScreenId::LevelFailed;
    // Made before the panel so that it lies behind it.
    UiKit::Dim(go, "Dim", 0.5f);

    Image* panel = UiKit::Panel(go, "Panel", {0.5f, 0.5f}, {0.f, 40.f}, {940.f, 1180.f}, UiKit::PanelColor,
                                "UiPanelOutlined", true);
    GameObject* p = panel->GetGameObject();
    UiKit::Panel(p, "Ribbon", {0.5f, 1.f}, {0.f, -100.f}, {700.f, 110.f}, UiKit::Enemy, "UiPanelOutlined");
    screen->worldText = UiKit::Text(p, "World", {0.5f, 1.f}, {0.f, -98.f}, {640.f, 90.f}, "WORLD 1", 64.f);
    screen->levelText =
        UiKit::Text(p, "Level", {0.5f, 1.f}, {0.f, -330.f}, {860.f, 280.f}, "LEVEL 1\nFAILED", 116.f, UiKit::Enemy);
    UiKit::Icon(p, "Skull", "UiBotDeath", {0.5f, 0.5f}, {0.f, 60.f}, {150.f, 150.f});
    Button* options = UiKit::IconButton(p, "OptionsButton", {1.f, 1.f}, {-20.f, 20.f}, 130.f, "IconGear", UiKit::PanelRim);
    screen->optionsButton = options;

    // Continue: a video button with its armor gift; it waits with a loading ring for a video.
    RectTransform* cont = UiKit::Rect(p, "Continue", {0.5f, 0.5f}, {0.f, -170.f}, {760.f, 230.f});
    GameObject* co = cont->GetGameObject();
    // Holds the button and its gift label together, so switching this root takes away the whole
    // offer and leaves restart in place.
    screen->continueRoot = co;
    screen->skipBtn =
        UiKit::VideoButton(co, "ContinueButton", {0.5f, 0.5f}, {0.f, 20.f}, {700.f, 170.f}, "CONTINUE", UiKit::Green, 76.f);
    Image* gift = UiKit::Panel(co, "Gift", {0.5f, 0.f}, {0.f, 0.f}, {400.f, 70.f}, UiKit::Armor, "UiPanelOutlined");
    UiKit::Icon(gift->GetGameObject(), "Shield", "IconArmor", {0.f, 0.5f}, {36.f, 0.f}, {52.f, 52.f});
    screen->continueArmor =
        UiKit::Text(gift->GetGameObject(), "Armor", {0.5f, 0.5f}, {26.f, 0.f}, {300.f, 60.f}, "+20 ARMOR", 40.f);

    screen->restartButton = UiKit::MakeButton(p, "RestartButton", {0.5f, 0.f}, {0.f, 130.f}, {600.f, 150.f}, "RESTART",
                                              UiKit::Grey, 68.f);
    // The root is the button's own object, so hiding it hides the button with its word.
    screen->restartRoot = screen->restartButton->GetGameObject();

    // The panel alone is given to the slide; the backdrop is its sibling and keeps covering the
    // screen meanwhile.
    UiKit::SlideIn(screen, panel->GetGameObject()->GetComponent<RectTransform>());
    go->SetActive(false);
    return screen;
}

}  // namespace lf
