#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLayout.h"
#include "ui/MainScreen.h"
#include "vehicles/CarPlayer.h"
#include "vehicles/CursorManager.h"

namespace lf {
namespace {

// The Main scene built at level 3: an ordinary level with banners and no first-level hints.
class ScreenLayoutTest : public MainSceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        PublisherSdk::Set(&sdk);
        PrefsStore::Instance().Open(prefsDir.Path());
        PrefsStore::Instance().DeleteAll();
        PlayerManager::SetPlayerLevel(3);
    }
    void Build() {
        GameContent::BuildMain(*scene);
        ASSERT_GE(FramesUntil([&] { return LevelReady(); }, 300), 0);
    }
    Canvas* GameCanvas() const { return scene->Root()->GetComponentInChildren<Canvas>(true); }
    static bool Within(const UiRect& inner, const UiRect& outer, float slack = 1.f) {
        return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
               inner.Max().x <= outer.Max().x + slack && inner.Max().y <= outer.Max().y + slack;
    }
    static std::string Path(const GameObject* go) {
        std::string p = go->Name();
        for (const GameObject* g = go->Parent(); g; g = g->Parent()) p = g->Name() + "/" + p;
        return p;
    }
};

// Every label of every screen, popup and overlay, shown or not: its rectangle lies on the panel
// or button it is drawn on, so the text that fits the rectangle fits the panel.
TEST_F(ScreenLayoutTest, EveryLabelSitsInsideItsPanel) {
    ASSERT_NO_FATAL_FAILURE(Build());
    std::vector<Label*> labels;
    GameCanvas()->GetGameObject()->GetComponentsInChildren<Label>(labels, true);
    ASSERT_GT(labels.size(), 30u);
    int checked = 0;
    for (const Label* label : labels) {
        const GameObject* go = label->GetGameObject();
        const Image* panel = nullptr;
        for (const GameObject* g = go->Parent(); g && !panel; g = g->Parent())
            if (const Image* img = g->GetComponent<Image>(); img && img->SpriteRef) panel = img;
        if (!panel) continue;
        ++checked;
        const UiRect own = go->GetComponent<RectTransform>()->CanvasRect();
        const UiRect outer = panel->GetGameObject()->GetComponent<RectTransform>()->CanvasRect();
        EXPECT_TRUE(Within(own, outer)) << Path(go) << " reaches out of " << panel->GetGameObject()->Name();
    }
    EXPECT_GT(checked, 20);
}

// The battle face: nothing of the HUD lies where the aiming cursor can go.
TEST_F(ScreenLayoutTest, TheHudLeavesTheCursorsAreaFree) {
    ASSERT_NO_FATAL_FAILURE(Build());
    Tap({270.f, 300.f});
    MainScreen* main = MainScreen::Find();
    ASSERT_NE(main, nullptr);
    for (int i = 0; i < 120; ++i) Frame();
    const glm::vec2 canvas = GameCanvas()->GetGameObject()->GetComponent<RectTransform>()->CanvasRect().size;
    const UiRect area{{0.f, CursorManager::MinY * canvas.y}, {canvas.x, (CursorManager::MaxY - CursorManager::MinY) * canvas.y}};
    int shown = 0;
    const auto check = [&](const char* when) {
        std::vector<Graphic*> graphics;
        main->GetGameObject()->GetComponentsInChildren<Graphic>(graphics);
        for (const Graphic* g : graphics) {
            if (!g->IsActiveAndEnabled()) continue;
            ++shown;
            const UiRect r = g->GetGameObject()->GetComponent<RectTransform>()->CanvasRect();
            const bool apart = r.Max().x <= area.min.x || r.min.x >= area.Max().x || r.Max().y <= area.min.y ||
                               r.min.y >= area.Max().y;
            EXPECT_TRUE(apart) << when << ": " << Path(g->GetGameObject()) << " covers the cursor's area: y "
                               << r.min.y << ".." << r.Max().y;
        }
    };
    check("skulls");
    main->DisplayMoneyRoot();  // the collector's counter takes the skulls' place for a while
    for (int i = 0; i < 30; ++i) Frame();
    ASSERT_TRUE(main->collectorsRoot->ActiveInHierarchy());
    check("collector's coins");
    EXPECT_GT(shown, 10);
}

// A translation much longer than the English text: every label of the failed screen and the
// battle HUD still fits its rectangle once shrunk, at the size the game's window draws it.
TEST_F(ScreenLayoutTest, ALongTranslationFitsEveryLabel) {
    const char* const keys[][2] = {
        {"txt_world", "WELTREGION NUMMER {0}"},
        {"txt_levelFailed", "STUFE {0}\\nLEIDER NICHT GESCHAFFT"},
        {"plus_armor", "+{0} PANZERUNG GESCHENKT"},
        {"txt_perfect_countered", "MEISTERHAFT ABGEWEHRT!"},
        {"txt_hintShoot", "HALTEN UND ZIEHEN, UM ZU SCHIESSEN"},
        {"txt_hintDodge", "LOSLASSEN, UM AUSZUWEICHEN"},
    };
    for (const auto& k : keys) sdk.SetLocalizedMessage(k[0], k[1]);
    ASSERT_NO_FATAL_FAILURE(Build());
    Tap({270.f, 300.f});
    for (int i = 0; i < 60; ++i) Frame();
    LevelManager::OnPerfect.Invoke(PerfectType::Countered);
    for (int i = 0; i < 20; ++i) Frame();
    const auto checkShownLabels = [&](const char* when) {
        std::vector<Label*> labels;
        GameCanvas()->GetGameObject()->GetComponentsInChildren<Label>(labels);
        int translated = 0;
        for (const Label* label : labels) {
            if (!label->IsActiveAndEnabled() || label->Text.empty()) continue;
            for (const char* word : {"WELTREGION", "STUFE", "PANZERUNG", "MEISTERHAFT"})
                translated += label->Text.find(word) != std::string::npos;
            // The renderer draws a shrinking label at the fitted size (the text fit tests show it).
            EXPECT_TRUE(label->ShrinkToFit) << Path(label->GetGameObject());
            const glm::vec2 box = label->GetGameObject()->GetComponent<RectTransform>()->Size();
            const float size = TextLayout::FitFontSize(label->Text, label->FontSize, label->OutlineWidth, box, 0.5f);
            // Still readable: a rectangle that leaves a long text a fraction of its size is too small.
            EXPECT_GE(size, 0.4f * label->FontSize) << when << ": " << Path(label->GetGameObject());
            const glm::vec2 drawn = TextLayout::Measure(label->Text, size, label->OutlineWidth, 0.5f);
            EXPECT_LE(drawn.x, box.x) << when << ": " << Path(label->GetGameObject()) << " \"" << label->Text << "\"";
            EXPECT_LE(drawn.y, box.y) << when << ": " << Path(label->GetGameObject()) << " \"" << label->Text << "\"";
        }
        return translated;
    };
    EXPECT_GE(checkShownLabels("battle"), 2);  // the world label and the banner

    PlayerManager::Instance()->DamagePlayer(1e6f);
    dynamic_cast<CarPlayer*>(CarManager::Instance()->CurrentCarPlayer())->FailLevel();
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_GE(checkShownLabels("failed screen"), 3);
}

}  // namespace
}  // namespace lf
