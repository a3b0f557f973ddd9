#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "MainSceneFixture.h"
#include "content/core/GameTuning.h"
#include "platform/render/Material.h"
#include "road/PresetManager.h"

namespace lf {
namespace {

// How far apart two paints look, as a distance in RGB (0..1 per channel).
float Distance(glm::vec4 a, glm::vec4 b) {
    return glm::length(glm::vec3(a) - glm::vec3(b));
}

class EnemyPaintTest : public MainSceneFixture {};

// No enemy is painted the player car's colour: neither the paints the location presets hand
// out to enemy bodies nor the colours the enemy records build their cars in (the stripes keep
// theirs in play) come near the player's paint.
TEST_F(EnemyPaintTest, NoEnemyPaintLooksLikeThePlayerCar) {
    ASSERT_GE(FramesUntil([&] { return LevelReady(); }, 300), 0);
    const GameTuning& tuning = GameTuning::Get();
    const auto playerRecord = std::find_if(tuning.cars.begin(), tuning.cars.end(),
                                           [](const CarTuning& c) { return c.type == CarType::Player; });
    ASSERT_NE(playerRecord, tuning.cars.end());
    ASSERT_FALSE(playerRecord->variants.empty());
    const glm::vec4 player = playerRecord->variants.front().Body;
    constexpr float MinDistance = 0.3f;

    const PresetManager* presets = PresetManager::Instance();
    ASSERT_NE(presets, nullptr);
    std::set<const Material*> variants;
    for (int i = 0; i < 500; ++i)
        if (auto m = presets->GetRandomBotColor()) variants.insert(m.get());
    ASSERT_GE(variants.size(), 4u);
    for (const Material* m : variants)
        EXPECT_GT(Distance(m->Color(), player), MinDistance) << m->Name();

    int enemies = 0;
    for (const CarTuning& car : tuning.cars) {
        if (car.type == CarType::Player || car.type == CarType::BoostersCar) continue;  // the friendly car
        ++enemies;
        for (const CarPaint& paint : car.variants) {
            EXPECT_GT(Distance(paint.Body, player), MinDistance) << EnumText(car.type);
            EXPECT_GT(Distance(paint.Stripe, player), MinDistance) << EnumText(car.type);
        }
    }
    EXPECT_GE(enemies, 10);
}

}  // namespace
}  // namespace lf
