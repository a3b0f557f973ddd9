/*
 * Checks which materials a car view replaces when it paints itself, and that a later UpdateColor
 * picks up a new choice. Enemy views take one of the presets' generated bot variants, and the
 * player view takes the unlock store's current paint. Each test fills the paint source first, then
 * lists renderers in changeCarMatsHere, and only then calls OnCarCreated, which does the first
 * painting. Materials that aren't car paint must stay in their slots.
 */
#include <algorithm>

#include "core/GameFixture.h"
#include "crews/CarViewEnemy.h"
#include "crews/CarViewPlayer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

// Kept apart from the physics fixture: the render and physics Bounds headers can't meet in one file.
namespace lf {
namespace {

// The unlock store's template paint and the current car's paint come from the fixture's fake.
class PaintTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        unlocks->paintTemplate = Material::Toon("CarPaint", glm::vec4(1.f));
        unlocks->paint = Material::Toon("CarPaint", glm::vec4(0.f, 0.f, 1.f, 1.f));
        Player();
    }
    template <class V>
    V* MakeView() {
        return scene->CreateObject("View")->AddComponent<V>();
    }
    static CarHealth Health(CarType type) {
        CarHealth h;
        h.type = type;
        h.maxHp = 100;
        return h;
    }
};

TEST_F(PaintTest, EnemyPaintIsSwappedEveryTimeTheViewIsRepainted) {
    auto* presets = Presets();
    presets->botMat = Material::Toon("BotPaint", glm::vec4(1.f));
    presets->presets = {ColorPreset{{1.f, 0.f, 0.f, 1.f}}, ColorPreset{{0.f, 1.f, 0.f, 1.f}}};
    presets->GenerateBotColors();

    auto* v = MakeView<CarViewEnemy>();
    auto* shell = v->GetGameObject()->CreateChild("Shell")->AddComponent<MeshRenderer>();
    auto glass = Material::Toon("Glass", glm::vec4(0.5f));
    shell->SetMaterials({Material::Toon("BotPaint", glm::vec4(1.f)), glass});
    // The null entry makes sure that painting skips an empty renderer slot instead of failing on
    // it.
    v->changeCarMatsHere = {shell, nullptr};
    v->OnCarCreated(Health(CarType::CarOne));
    const auto& variants = presets->BotColorVariants();
    // Compares pointers, so the shell has to hold one of the shared variants itself and not a copy
    // of it.
    auto isVariant = [&](const std::shared_ptr<Material>& m) {
        return std::find(variants.begin(), variants.end(), m) != variants.end();
    };
    EXPECT_TRUE(isVariant(shell->Materials()[0]));
    EXPECT_EQ(shell->Materials()[1], glass);
    // A repaint may draw the variant the shell already has, so one unchanged repaint proves
    // nothing. With two equally likely variants, 20 unchanged draws in a row would come up about
    // once in a million runs.
    bool changed = false;
    for (int i = 0; i < 20 && !changed; ++i) {
        const auto before = shell->Materials()[0];
        v->UpdateColor();
        EXPECT_TRUE(isVariant(shell->Materials()[0]));
        changed = shell->Materials()[0] != before;
    }
    EXPECT_TRUE(changed);
}

TEST_F(PaintTest, ThePlayerCarTakesTheGaragePaint) {
    auto* v = MakeView<CarViewPlayer>();
    auto* shell = v->GetGameObject()->CreateChild("Shell")->AddComponent<MeshRenderer>();
    // The first material has the name and colour of the template paint from SetUp and must be
    // replaced. Tyre has neither and must survive.
    shell->SetMaterials(
        {Material::Toon("CarPaint", glm::vec4(1.f)), Material::Toon("Tyre", glm::vec4(0.1f))});
    v->changeCarMatsHere = {shell};
    v->OnCarCreated(Health(CarType::Player));
    EXPECT_EQ(shell->Materials()[0], unlocks->paint);
    EXPECT_EQ(shell->Materials()[1]->Name(), "Tyre");
    // This is a new material object, so the last check passes only if UpdateColor reads the store
    // again.
    unlocks->paint = Material::Toon("CarPaint", glm::vec4(1.f, 1.f, 0.f, 1.f));
    v->UpdateColor();  // the garage picked another colour
    EXPECT_EQ(shell->Materials()[0], unlocks->paint);
}

}  // namespace
}  // namespace lf
