#include "content/game/GameUi.h"

#include <string>

#include "content/game/LevelCompletePanel.h"
#include "content/garage/GarageRoomContent.h"
#include "content/ui/DecorPartSprites.h"
#include "content/ui/GarageLayout.h"
#include "content/scenes/UiBuild.h"
#include "content/ui/FeedbackLayout.h"
#include "content/ui/LevelFailedLayout.h"
#include "content/ui/MainScreenLayout.h"
#include "content/ui/PopupLayouts.h"
#include "content/ui/SimulatedAdLayout.h"
#include "content/ui/UiKit.h"
#include "feedback/AccessibilitySettings.h"
#include "feedback/AtlasManager.h"
#include "feedback/CurvesManager.h"
#include "feedback/TweensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "ui/GUIPopupManager.h"
#include "ui/GUIScreenManager.h"
#include "ui/GaragePopup.h"
#include "ui/LevelFailedScreen.h"
#include "ui/MainScreen.h"
#include "ui/PaletteTint.h"
#include "ui/RateUsPopup.h"
#include "ui/SettingsPopup.h"
#include "vehicles/CursorManager.h"
#include "vehicles/PlayerInputManager.h"

namespace lf {

namespace {

using glm::vec2;
using glm::vec4;

LevelCompletePanel* BuildCongrat(GameObject* screensRoot) {
    RectTransform* root = UiKit::Stretched(screensRoot, "CongratScreen");
    auto* screen = root->GetGameObject()->AddComponent<LevelCompletePanel>();
    screen->id = ScreenId::Congrat;
    UiKit::Dim(root->GetGameObject(), "Dim", 0.45f);
    Image* panel =
        UiKit::Panel(root->GetGameObject(), "Panel", {0.5f, 0.5f}, {0.f, 0.f}, {940.f, 820.f}, UiKit::PanelColor);
    GameObject* p = panel->GetGameObject();
    UiKit::Text(p, "Title", {0.5f, 0.5f}, {0.f, 250.f}, {900.f, 160.f}, "LEVEL COMPLETE", 84.f, UiKit::Accent);
    UiKit::Icon(p, "CoinIcon", "IconCoin", {0.5f, 0.5f}, {-120.f, 40.f}, {120.f, 120.f});
    screen->coinsLabel = UiKit::Text(p, "Coins", {0.5f, 0.5f}, {80.f, 40.f}, {300.f, 120.f}, "+0", 90.f);
    screen->continueButton =
        UiKit::MakeButton(p, "ContinueButton", {0.5f, 0.5f}, {0.f, -220.f}, {620.f, 180.f}, "CONTINUE", UiKit::Accent);
    UiKit::SlideIn(screen, panel->GetGameObject()->GetComponent<RectTransform>());
    root->GetGameObject()->SetActive(false);
    return screen;
}

}  // namespace

GameUi::Built GameUi::Build(Scene& scene, GameObject* managers) {
    Built built;
    AccessibilitySettings::ApplyTextSize();
    managers->CreateChild("TweensManager")->AddComponent<TweensManager>();
    managers->CreateChild("CurvesManager")->AddComponent<CurvesManager>();
    auto* atlases = managers->CreateChild("AtlasManager")->AddComponent<AtlasManager>();
    atlases->uiAtlas = &UiKit::Atlas();
    atlases->upgradesAtlas = &DecorPartSprites::Atlas();

    built.canvas = UiBuild::MakeCanvas(scene, "Canvas");
    GameObject* root = built.canvas->GetGameObject();
    RectTransform* rootRect = root->GetComponent<RectTransform>();
    GameObject* screensRoot = UiKit::Stretched(root, "Screens")->GetGameObject();

    built.main = MainScreenLayout::Build(screensRoot);
    LevelCompletePanel* congrat = BuildCongrat(screensRoot);
    LevelFailedScreen* failed = LevelFailedLayout::Build(screensRoot);

    GameObject* purse = built.main->btnsRoot ? built.main->btnsRoot->GetGameObject()->FindInChildren("Coins") : nullptr;
    built.gems = FeedbackLayout::Build(root, managers, purse ? purse->GetComponent<RectTransform>() : nullptr,
                                       built.main->collectorsRoot
                                           ? built.main->collectorsRoot->GetComponent<RectTransform>()
                                           : nullptr);

    // The cursor draws over the screens; it never takes touches itself.
    built.cursor = UiBuild::MakeRect(root, "Cursor", {0.f, 0.f}, {540.f, 1344.f}, {150.f, 150.f});
    Image* ring = built.cursor->GetGameObject()->AddComponent<Image>();
    if (const Sprite* s = UiKit::Atlas().Find("UiRing")) ring->SetSprite(s);
    ring->Color = {1.f, 1.f, 1.f, 0.35f};
    ring->RaycastTarget = false;
    Image* pointer = UiKit::Icon(built.cursor->GetGameObject(), "Pointer", "UiCursor", {0.5f, 0.5f}, {0.f, 0.f},
                                 {CursorManager::ReleasedSize, CursorManager::ReleasedSize}, {1.f, 0.3f, 0.2f, 1.f});
    PaletteTint::Add(pointer, PaletteRole::Cursor);
    built.pointer = pointer->GetGameObject()->GetComponent<RectTransform>();
    built.cursor->GetGameObject()->SetActive(false);

    built.pause = PopupLayouts::Pause(root);

    // Popups over their dimming overlay.
    Image* fade = UiKit::Dim(root, "PopupFade", 0.f);
    GameObject* popupsRoot = UiKit::Stretched(root, "Popups")->GetGameObject();
    // Set up before it wakes: waking hides the overlay.
    GameObject* popupsManager = managers->CreateChild("GUIPopupManager");
    popupsManager->SetActive(false);
    auto* popups = popupsManager->AddComponent<GUIPopupManager>();
    popups->fade = fade;
    popups->popupsRoot = popupsRoot;
    // The garage's room is built under this, out of the road camera's sight, while it is open.
    GameObject* garageRoot = scene.CreateObject("Garage");
    garageRoot->GetTransform().SetPosition({0.f, GarageRoomContent::Depth, 0.f});
    GaragePopup* garage = GarageLayout::Build(popupsRoot, GarageRoomContent::Room(), &garageRoot->GetTransform());
    // The coin purse stays: the garage sells for coins.
    MainScreen* main = built.main;
    garage->coveredWhileOpen = {main->logoRoot->GetGameObject(), main->worldProgressRoot, main->hintRoot,
                                main->optRoot, main->carsButton->GetGameObject(),
                                main->paintButton->GetGameObject()};
    popups->popups = {PopupLayouts::Settings(popupsRoot), PopupLayouts::Rate(popupsRoot), garage};
    popupsManager->SetActive(true);
    built.popups = popups;

    SimulatedAdLayout::Build(root);

    auto* screens = managers->CreateChild("GUIScreenManager")->AddComponent<GUIScreenManager>();
    screens->guiCanvas = built.canvas;
    screens->guiCanvasRect = rootRect;
    screens->screensRoot = screensRoot;
    screens->cursorRoot = built.cursor;
    screens->screens = {built.main, congrat, failed};
    screens->mainScreen = ScreenId::Main;
    built.screens = screens;

    auto* cursor = managers->CreateChild("CursorManager")->AddComponent<CursorManager>();
    cursor->cursor = built.cursor;
    cursor->pointer = built.pointer;
    cursor->canvasRect = rootRect;
    managers->CreateChild("PlayerInputManager")->AddComponent<PlayerInputManager>();
    return built;
}

}  // namespace lf
