#include "content/game/GameUi.h"

#include <memory>
#include <string>

#include "content/game/BattleHud.h"
#include "content/game/LevelCompletePanel.h"
#include "content/game/LevelFailedPanel.h"
#include "content/scenes/UiBuild.h"
#include "content/ui/UiSprites.h"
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
#include "ui/GUIScreenManager.h"
#include "vehicles/CursorManager.h"
#include "vehicles/PlayerInputManager.h"

namespace lf {

namespace {

using glm::vec2;
using glm::vec4;

const vec4 kPanel{0.10f, 0.12f, 0.18f, 0.92f};
const vec4 kAccent{1.0f, 0.72f, 0.16f, 1.f};
const vec4 kHealth{0.25f, 0.85f, 0.3f, 1.f};
const vec4 kArmor{0.35f, 0.7f, 1.f, 1.f};
const vec4 kEnemy{0.95f, 0.25f, 0.2f, 1.f};
const vec4 kBarBack{0.05f, 0.05f, 0.08f, 0.8f};

// Built once per process: sprites point into its texture.
const SpriteAtlas& Atlas() {
    static const std::unique_ptr<SpriteAtlas> atlas = UiSprites::BuildAtlas();
    return *atlas;
}

Image* Panel(GameObject* parent, const std::string& name, vec2 anchor, vec2 pos, vec2 size, vec4 color,
             const char* sprite = "UiPanel", bool blocksTouches = false) {
    Image* img = UiBuild::MakePanel(parent, name, anchor, pos, size, color);
    if (const Sprite* s = Atlas().Find(sprite)) {
        img->SetSprite(s);
        img->ImageType = Image::Type::Sliced;
    }
    img->RaycastTarget = blocksTouches;
    return img;
}

Image* Bar(GameObject* parent, const std::string& name, vec2 anchor, vec2 pos, vec2 size, vec4 color) {
    Panel(parent, name + "Back", anchor, pos, size + vec2(16.f), kBarBack, "UiBar");
    Image* fill = UiBuild::MakePanel(parent, name, anchor, pos, size, color);
    fill->ImageType = Image::Type::Filled;
    fill->Fill = Image::FillMethod::Horizontal;
    fill->FillAmount = 1.f;
    fill->RaycastTarget = false;
    return fill;
}

Button* MakeButton(GameObject* parent, const std::string& name, vec2 pos, vec2 size, const std::string& text,
                   vec4 color) {
    Image* img = Panel(parent, name, {0.5f, 0.5f}, pos, size, color, "UiButton", true);
    auto* button = img->GetGameObject()->AddComponent<Button>();
    UiBuild::MakeLabel(img->GetGameObject(), "Text", {0.5f, 0.5f}, {0.f, 0.f}, size, text, 72.f);
    return button;
}

RectTransform* Stretched(GameObject* parent, const std::string& name) {
    GameObject* go = parent->CreateChild(name);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Stretch();
    return rt;
}

// The panel slides up from below the screen and settles with a little overshoot.
void SlideIn(GUIScreen* screen, RectTransform* panel) {
    ScreenItemTransition t;
    t.transform = panel;
    t.easeConfig.easeType = Ease::OutBack;
    t.startPosition = {0.f, -1600.f, 0.f};
    t.endPosition = {0.f, 0.f, 0.f};
    t.time = 0.35f;
    screen->transitions.push_back(t);
}

BattleHud* BuildHud(GameObject* screensRoot) {
    RectTransform* root = Stretched(screensRoot, "MainScreen");
    auto* hud = root->GetGameObject()->AddComponent<BattleHud>();
    hud->id = ScreenId::Main;

    GameObject* menu = Stretched(root->GetGameObject(), "MenuFace")->GetGameObject();
    UiBuild::MakeLabel(menu, "Title", {0.5f, 0.8f}, {0.f, 0.f}, {1000.f, 200.f}, "LANEFIRE", 150.f, kAccent);
    UiBuild::MakeLabel(menu, "TapToPlay", {0.5f, 0.3f}, {0.f, 0.f}, {1000.f, 140.f}, "TAP TO PLAY", 90.f);
    hud->menuFace = menu;

    GameObject* battle = Stretched(root->GetGameObject(), "BattleFace")->GetGameObject();
    hud->battleFace = battle;
    hud->healthFill = Bar(battle, "HealthBar", {0.5f, 0.f}, {0.f, 120.f}, {860.f, 52.f}, kHealth);
    hud->armorFill = Bar(battle, "ArmorBar", {0.5f, 0.f}, {0.f, 200.f}, {860.f, 28.f}, kArmor);
    UiBuild::MakeLabel(battle, "HealthText", {0.5f, 0.f}, {-470.f, 120.f}, {80.f, 80.f}, "HP", 44.f);
    hud->enemyFill = Bar(battle, "EnemyBar", {0.5f, 1.f}, {0.f, -120.f}, {860.f, 44.f}, kEnemy);
    hud->enemyName =
        UiBuild::MakeLabel(battle, "EnemyName", {0.5f, 1.f}, {0.f, -60.f}, {900.f, 80.f}, "", 60.f);
    hud->levelLabel = UiBuild::MakeLabel(battle, "LevelLabel", {0.5f, 1.f}, {0.f, -190.f}, {900.f, 70.f},
                                         "LEVEL 1", 52.f, kAccent);
    hud->banner =
        UiBuild::MakeLabel(battle, "Banner", {0.5f, 0.42f}, {0.f, 0.f}, {1000.f, 180.f}, "", 120.f, kAccent);
    hud->banner->GetGameObject()->SetActive(false);
    battle->SetActive(false);
    root->GetGameObject()->SetActive(false);
    return hud;
}

LevelCompletePanel* BuildCongrat(GameObject* screensRoot) {
    RectTransform* root = Stretched(screensRoot, "CongratScreen");
    auto* screen = root->GetGameObject()->AddComponent<LevelCompletePanel>();
    screen->id = ScreenId::Congrat;
    Panel(root->GetGameObject(), "Dim", {0.5f, 0.5f}, {0.f, 0.f}, {1080.f, 1920.f}, {0.f, 0.f, 0.f, 0.45f},
          "UiPanel", true);
    Image* panel = Panel(root->GetGameObject(), "Panel", {0.5f, 0.5f}, {0.f, 0.f}, {940.f, 820.f}, kPanel);
    GameObject* p = panel->GetGameObject();
    UiBuild::MakeLabel(p, "Title", {0.5f, 0.5f}, {0.f, 250.f}, {900.f, 160.f}, "LEVEL COMPLETE", 100.f,
                       kAccent);
    Image* coin = Panel(p, "CoinIcon", {0.5f, 0.5f}, {-120.f, 40.f}, {120.f, 120.f}, vec4(1.f), "IconCoin");
    coin->ImageType = Image::Type::Simple;
    screen->coinsLabel =
        UiBuild::MakeLabel(p, "Coins", {0.5f, 0.5f}, {80.f, 40.f}, {300.f, 120.f}, "+0", 90.f);
    screen->continueButton =
        MakeButton(p, "ContinueButton", {0.f, -220.f}, {620.f, 180.f}, "CONTINUE", kAccent);
    SlideIn(screen, panel->GetGameObject()->GetComponent<RectTransform>());
    root->GetGameObject()->SetActive(false);
    return screen;
}

LevelFailedPanel* BuildFailed(GameObject* screensRoot) {
    RectTransform* root = Stretched(screensRoot, "LevelFailedScreen");
    auto* screen = root->GetGameObject()->AddComponent<LevelFailedPanel>();
    screen->id = ScreenId::LevelFailed;
    Panel(root->GetGameObject(), "Dim", {0.5f, 0.5f}, {0.f, 0.f}, {1080.f, 1920.f}, {0.15f, 0.f, 0.f, 0.5f},
          "UiPanel", true);
    Image* panel = Panel(root->GetGameObject(), "Panel", {0.5f, 0.5f}, {0.f, 0.f}, {940.f, 900.f}, kPanel);
    GameObject* p = panel->GetGameObject();
    UiBuild::MakeLabel(p, "Title", {0.5f, 0.5f}, {0.f, 290.f}, {900.f, 160.f}, "WRECKED!", 120.f, kEnemy);
    screen->continueButton =
        MakeButton(p, "ContinueButton", {0.f, 40.f}, {700.f, 180.f}, "CONTINUE  (VIDEO)", kHealth);
    screen->restartButton = MakeButton(p, "RestartButton", {0.f, -220.f}, {700.f, 180.f}, "RESTART",
                                       vec4(0.8f, 0.8f, 0.85f, 1.f));
    SlideIn(screen, panel->GetGameObject()->GetComponent<RectTransform>());
    root->GetGameObject()->SetActive(false);
    return screen;
}

}  // namespace

GameUi::Built GameUi::Build(Scene& scene, GameObject* managers) {
    Built built;
    managers->CreateChild("TweensManager")->AddComponent<TweensManager>();
    managers->CreateChild("CurvesManager")->AddComponent<CurvesManager>();
    managers->CreateChild("AtlasManager")->AddComponent<AtlasManager>()->uiAtlas = &Atlas();

    built.canvas = UiBuild::MakeCanvas(scene, "Canvas");
    GameObject* root = built.canvas->GetGameObject();
    RectTransform* rootRect = root->GetComponent<RectTransform>();
    GameObject* screensRoot = Stretched(root, "Screens")->GetGameObject();

    built.hud = BuildHud(screensRoot);
    LevelCompletePanel* congrat = BuildCongrat(screensRoot);
    LevelFailedPanel* failed = BuildFailed(screensRoot);

    // The cursor draws over the screens; it never takes touches itself.
    built.cursor = UiBuild::MakeRect(root, "Cursor", {0.f, 0.f}, {540.f, 1344.f}, {150.f, 150.f});
    Image* ring = built.cursor->GetGameObject()->AddComponent<Image>();
    if (const Sprite* s = Atlas().Find("UiRing")) ring->SetSprite(s);
    ring->Color = {1.f, 1.f, 1.f, 0.35f};
    ring->RaycastTarget = false;
    Image* pointer =
        Panel(built.cursor->GetGameObject(), "Pointer", {0.5f, 0.5f}, {0.f, 0.f},
              {CursorManager::ReleasedSize, CursorManager::ReleasedSize}, {1.f, 0.3f, 0.2f, 1.f}, "UiCursor");
    pointer->ImageType = Image::Type::Simple;
    built.pointer = pointer->GetGameObject()->GetComponent<RectTransform>();
    built.cursor->GetGameObject()->SetActive(false);

    auto* screens = managers->CreateChild("GUIScreenManager")->AddComponent<GUIScreenManager>();
    screens->guiCanvas = built.canvas;
    screens->guiCanvasRect = rootRect;
    screens->screensRoot = screensRoot;
    screens->cursorRoot = built.cursor;
    screens->screens = {built.hud, congrat, failed};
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
