/*
 * Holds the builders for the game's scenes and registers each with the scene manager under a name.
 * The loading and test builders install the tween service, then create a canvas and hang panels
 * and labels on its root object, while the main scene is left wholly to GameContent. The
 * registered strings are the keys by which scenes are known, so a rename here must be matched
 * wherever a scene is requested.
 */
#include "content/scenes/GameScenes.h"

#include "content/game/GameContent.h"
#include "content/scenes/UiBuild.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/core/Scene.h"
#include "platform/render/TestScene.h"
#include "platform/scenes/SceneManager.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/LoadingScreen.h"

namespace lf {
namespace {

const glm::vec4 kPanel{0.10f, 0.12f, 0.18f, 0.85f};
const glm::vec4 kAccent{1.0f, 0.72f, 0.16f, 1.f};

void BuildTest(Scene& scene) {
    TweenService::Install(scene);
    BuildTestScene(scene);
    Canvas* canvas = UiBuild::MakeCanvas(scene, "Canvas");
    GameObject* root = canvas->GetGameObject();
    UiBuild::MakePanel(root, "TopBar", {0.5f, 1.f}, {0.f, -110.f}, {1000.f, 150.f}, kPanel);
    UiBuild::MakeLabel(root, "Title", {0.5f, 1.f}, {0.f, -110.f}, {960.f, 120.f}, "LANEFIRE", 96.f, kAccent);
    Image* bar = UiBuild::MakePanel(root, "HealthBar", {0.5f, 0.f}, {0.f, 260.f}, {800.f, 60.f}, {0.2f, 0.9f, 0.3f, 1.f});
    bar->ImageType = Image::Type::Filled;
    // A fixed 70 percent, so the overlay shows a partly filled image without any game state behind
    // it.
    bar->FillAmount = 0.7f;
    Image* button = UiBuild::MakePanel(root, "PlayButton", {0.5f, 0.f}, {0.f, 420.f}, {520.f, 170.f}, kAccent);
    button->GetGameObject()->AddComponent<Button>();
    // A child of the button with no offset, so the text stays centred on it wherever the button is
    // placed.
    UiBuild::MakeLabel(button->GetGameObject(), "Text", {0.5f, 0.5f}, {0.f, 0.f}, {500.f, 150.f}, "PLAY", 84.f);
}

void BuildLoading(Scene& scene) {
    TweenService::Install(scene);
    Canvas* canvas = UiBuild::MakeCanvas(scene, "Canvas");
    GameObject* root = canvas->GetGameObject();
    UiBuild::MakePanel(root, "Back", {0.5f, 0.5f}, {0.f, 0.f}, {1080.f, 1920.f}, {0.07f, 0.08f, 0.12f, 1.f});
    UiBuild::MakeLabel(root, "Title", {0.5f, 0.5f}, {0.f, 240.f}, {1000.f, 200.f}, "LANEFIRE", 150.f, kAccent);
    UiBuild::MakePanel(root, "BarBack", {0.5f, 0.5f}, {0.f, -300.f}, {760.f, 56.f}, {0.2f, 0.22f, 0.3f, 1.f});
    // Shares its centre with BarBack and is 20 narrower and 16 lower, which leaves a rim of 10 at
    // the ends and 8 above and below.
    Image* fill = UiBuild::MakePanel(root, "Bar", {0.5f, 0.5f}, {0.f, -300.f}, {740.f, 40.f}, kAccent);
    fill->ImageType = Image::Type::Filled;
    fill->FillAmount = 0.f;
    // The bar starts empty, and the LoadingScreen component gets the pointer to this very image,
    // so the fill must exist before this line.
    root->AddComponent<LoadingScreen>()->loading = fill;
}

void BuildMain(Scene& scene) {
    GameContent::BuildMain(scene);
}

}  // namespace

void RegisterGameScenes(SceneManager& scenes) {
    scenes.Register("Loading", BuildLoading);
    scenes.Register("Main", BuildMain);
    scenes.Register("Test", BuildTest);
}

}  // namespace lf
