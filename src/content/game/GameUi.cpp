/*
 * Builds the canvas and the interface managers, and returns the pieces other code may need in
 * Built. Objects made later under the canvas draw over earlier ones, so the build order is also
 * the layering: screens, then the cursor, then the dimming overlay and the popups. Layouts create
 * the widgets, and the managers are then handed pointers to them. The camera rig must already
 * exist, because the congratulations stage is parented to its camera.
 */
#include "content/game/GameUi.h"

#include <string>

#include "content/garage/GarageRoomContent.h"
#include "content/ui/DecorPartSprites.h"
#include "content/ui/GarageLayout.h"
#include "content/scenes/UiBuild.h"
#include "content/ui/CongratLayout.h"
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
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "ui/GUIPopupManager.h"
#include "ui/CongratScreen.h"
#include "ui/GUIScreenManager.h"
#include "ui/GaragePopup.h"
#include "ui/LevelFailedScreen.h"
#include "ui/MainScreen.h"
#include "ui/PaletteTint.h"
#include "ui/RateUsPopup.h"
#include "ui/SettingsPopup.h"
#include "vehicles/CameraController.h"
#include "vehicles/CursorManager.h"
#include "vehicles/PlayerInputManager.h"

namespace lf {

namespace {

using glm::vec2;
using glm::vec4;

}  // namespace

GameUi::Built GameUi::Build(Scene& scene, GameObject* managers) {
    Built built;
    // Done ahead of all the layouts, so text built below comes after the setting has been applied.
    AccessibilitySettings::ApplyTextSize();
    managers->CreateChild("TweensManager")->AddComponent<TweensManager>();
    managers->CreateChild("CurvesManager")->AddComponent<CurvesManager>();
    auto* atlases = managers->CreateChild("AtlasManager")->AddComponent<AtlasManager>();
    // The atlases are owned by UiKit and DecorPartSprites; the manager only gets their addresses.
    atlases->uiAtlas = &UiKit::Atlas();
    atlases->upgradesAtlas = &DecorPartSprites::Atlas();

    built.canvas = UiBuild::MakeCanvas(scene, "Canvas");
    GameObject* root = built.canvas->GetGameObject();
    RectTransform* rootRect = root->GetComponent<RectTransform>();
    // One parent for the three screens; the screen manager gets the same object as its screensRoot
    // further down.
    GameObject* screensRoot = UiKit::Stretched(root, "Screens")->GetGameObject();

    built.main = MainScreenLayout::Build(screensRoot);
    // The congratulations screen's stage rides on the main camera.
    const CameraController* rig = CameraController::Instance();
    // Null when there is no controller or when it has no camera; both cases go to the fallback
    // below.
    GameObject* camera = rig && rig->MainCamera() ? rig->MainCamera()->GetGameObject() : nullptr;
    if (!camera) {
        Log::Error("no main camera for the congratulations stage; its rewards stand at the scene's origin");
        // A plain object takes the camera's place, so the layout still gets a parent for its
        // stage. Nothing moves this holder here, so the rewards will not follow the view.
        camera = scene.CreateObject("RewardStageHolder");
    }
    // Filled in by CongratLayout::Build through the pointer, and passed on later as the screen
    // manager's uiParticlesCamera.
    GameObject* stage = nullptr;
    CongratScreen* congrat = CongratLayout::Build(screensRoot, camera, &stage);
    LevelFailedScreen* failed = LevelFailedLayout::Build(screensRoot);

    // The purse is found by the object name "Coins" under the main screen's buttons, so renaming
    // it in the layout would quietly turn this into null.
    GameObject* purse = built.main->btnsRoot ? built.main->btnsRoot->GetGameObject()->FindInChildren("Coins") : nullptr;
    // Either target may be null here: the purse when it is not found, the collectors when the main
    // screen has no root for them.
    built.gems = FeedbackLayout::Build(root, managers, purse ? purse->GetComponent<RectTransform>() : nullptr,
                                       built.main->collectorsRoot
                                           ? built.main->collectorsRoot->GetComponent<RectTransform>()
                                           : nullptr);

    // The cursor draws over the screens; it never takes touches itself.
    built.cursor = UiBuild::MakeRect(root, "Cursor", {0.f, 0.f}, {540.f, 1344.f}, {150.f, 150.f});
    Image* ring = built.cursor->GetGameObject()->AddComponent<Image>();
    // Without the sprite the ring image is still made, just with none set.
    if (const Sprite* s = UiKit::Atlas().Find("UiRing")) ring->SetSprite(s);
    ring->Color = {1.f, 1.f, 1.f, 0.35f};
    ring->RaycastTarget = false;
    // A child of the cursor, centred on it, so it moves with the ring. It starts at the size for a
    // released cursor.
    Image* pointer = UiKit::Icon(built.cursor->GetGameObject(), "Pointer", "UiCursor", {0.5f, 0.5f}, {0.f, 0.f},
                                 {CursorManager::ReleasedSize, CursorManager::ReleasedSize}, {1.f, 0.3f, 0.2f, 1.f});
    PaletteTint::Add(pointer, PaletteRole::Cursor);
    built.pointer = pointer->GetGameObject()->GetComponent<RectTransform>();
    // Starts hidden; CursorManager receives this same rect below.
    built.cursor->GetGameObject()->SetActive(false);

    built.pause = PopupLayouts::Pause(root);

    // Popups over their dimming overlay.
    Image* fade = UiKit::Dim(root, "PopupFade", 0.f);
    GameObject* popupsRoot = UiKit::Stretched(root, "Popups")->GetGameObject();
    // Set up before it wakes: waking hides the overlay.
    GameObject* popupsManager = managers->CreateChild("GUIPopupManager");
    // Switched off before the component is added, and on again only once fade, popupsRoot and the
    // popup list are all filled in.
    popupsManager->SetActive(false);
    auto* popups = popupsManager->AddComponent<GUIPopupManager>();
    popups->fade = fade;
    popups->popupsRoot = popupsRoot;
    // The garage's room is built under this, out of the road camera's sight, while it is open.
    GameObject* garageRoot = scene.CreateObject("Garage");
    // Only the height differs from the origin: the room sits at GarageRoomContent::Depth on y.
    garageRoot->GetTransform().SetPosition({0.f, GarageRoomContent::Depth, 0.f});
    GaragePopup* garage = GarageLayout::Build(popupsRoot, GarageRoomContent::Room(), &garageRoot->GetTransform());
    // The coin purse stays: the garage sells for coins.
    MainScreen* main = built.main;
    // The logo and the two buttons are dereferenced without a check, so the main layout has to
    // supply them; the other three are passed on as they are.
    garage->coveredWhileOpen = {main->logoRoot->GetGameObject(), main->worldProgressRoot, main->hintRoot,
                                main->optRoot, main->carsButton->GetGameObject(),
                                main->paintButton->GetGameObject()};
    // The garage was built earlier than this list because its coveredWhileOpen had to be set
    // first.
    popups->popups = {PopupLayouts::Settings(popupsRoot), PopupLayouts::Rate(popupsRoot), garage};
    popupsManager->SetActive(true);
    built.popups = popups;

    SimulatedAdLayout::Build(root);

    auto* screens = managers->CreateChild("GUIScreenManager")->AddComponent<GUIScreenManager>();
    screens->guiCanvas = built.canvas;
    screens->guiCanvasRect = rootRect;
    screens->screensRoot = screensRoot;
    screens->cursorRoot = built.cursor;
    screens->uiParticlesCamera = stage;
    // The same three screens built above; mainScreen then names the main one by its id rather than
    // by its place in this list.
    screens->screens = {built.main, congrat, failed};
    screens->mainScreen = ScreenId::Main;
    built.screens = screens;

    auto* cursor = managers->CreateChild("CursorManager")->AddComponent<CursorManager>();
    // The ring is the part that gets moved as the cursor, the pointer its inner icon, and
    // canvasRect the canvas's own rect, shared with the screen manager.
    cursor->cursor = built.cursor;
    cursor->pointer = built.pointer;
    cursor->canvasRect = rootRect;
    managers->CreateChild("PlayerInputManager")->AddComponent<PlayerInputManager>();
    return built;
}

}  // namespace lf
