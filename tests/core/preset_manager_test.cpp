/*
 * Checks how the location list is walked, stored and turned into scene colours and enemy paints.
 * The current location type is static, while the presets object holds the config table, so each
 * test sets the type and then asks the object what follows from it. Colours reach the scene
 * through Start, which the last test triggers by running the pending starts after its tables are
 * filled. An unknown location must leave the scene as it was.
 */
#include <gtest/gtest.h>

#include "core/GameFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderWorld.h"

namespace lf {
namespace {

class PresetManagerTest : public GameFixture {
protected:
    // Gives each config its own sprite name and colours, so a test can tell which entry was
    // applied. Index 1, for example, gets "loc2", floor 0.1 and fog 0.6 in every channel.
    void SetUp() override {
        GameFixture::SetUp();
        Player();
        Levels();
        Presets();
        for (size_t i = 0; i < presets->_locationConfigs.size(); ++i) {
            LocationConfig& c = presets->_locationConfigs[i];
            c.uiSprite = "loc" + std::to_string(i + 1);
            c.floorColor = glm::vec4(static_cast<float>(i) / 10.f);
            c.fogColor = glm::vec4(0.5f + static_cast<float>(i) / 10.f);
        }
    }
    glm::vec4 Fog() { return RenderWorld::Of(*scene).Settings.FogColor; }
};

// Five steps from Location1 visit the other four and come back to the start, so the wrap from the
// last entry is covered too.
TEST_F(PresetManagerTest, LocationsCycleInListOrder) {
    EXPECT_EQ(PresetManager::CurrentLocationType(), LocationType::Location1);
    const LocationType want[] = {LocationType::Location2, LocationType::Location3, LocationType::Location4,
                                 LocationType::Location5, LocationType::Location1};
    for (LocationType w : want) {
        presets->SetNextLocation();
        EXPECT_EQ(PresetManager::CurrentLocationType(), w);
    }
    PresetManager::SetCurrentLocationType(LocationType::Location5);
    // The sprites are the current location's and the next one's. From Location5 the next wraps to
    // the first entry, hence "loc5" and then "loc1".
    EXPECT_EQ(presets->GetNearestLocationSprites(), (std::vector<std::string>{"loc5", "loc1"}));
}

TEST_F(PresetManagerTest, NextLocationStartsAFreshRunRecord) {
    // The record is changed first, by a gun and by damage, so that the values checked below can
    // only come from a reset.
    player->AddGun(BoosterType::ZBeam, 5);
    player->DamagePlayer(100);
    PlayerManager::SetPlayerLevel(8);
    presets->SetNextLocation();
    const PlayerData& d = player->CurrentData();
    EXPECT_FLOAT_EQ(d.CurrentHealth, 300.f);
    EXPECT_EQ(d.currentBoosters.size(), 1u);
    EXPECT_TRUE(d.nextLevelWithBoosters);  // slot 0 opens with the booster car
}

TEST_F(PresetManagerTest, AnUnknownStoredLocationIsKeptAndAppliesNothing) {
    // The value 9 lies beyond the five known locations. It finds no config, moving on does not
    // replace it, and applying it only logs a line.
    PresetManager::SetCurrentLocationType(static_cast<LocationType>(9));
    EXPECT_EQ(presets->GetLocationConfig(), nullptr);
    presets->SetNextLocation();
    EXPECT_EQ(static_cast<int>(PresetManager::CurrentLocationType()), 9);
    EXPECT_TRUE(presets->GetNearestLocationSprites().empty());
    const glm::vec4 before = Fog();
    LogCapture log;
    presets->SetCurrentLocationPreset();
    EXPECT_EQ(Fog(), before);
    EXPECT_TRUE(log.Contains("no location config"));
}

TEST_F(PresetManagerTest, StartMakesPaintsAndAppliesTheCurrentLook) {
    Camera* camera = scene->CreateObject("Camera")->AddComponent<Camera>();
    // The colour tables must be filled before the pending starts run, because Start makes the
    // paints from them.
    presets->presets = {{glm::vec4(1, 0, 0, 1), glm::vec4(1), glm::vec4(0.5f)}};
    presets->charPresets = {{glm::vec4(0, 1, 0, 1), glm::vec4(1), glm::vec4(0.5f)},
                            {glm::vec4(0, 0, 1, 1), glm::vec4(1), glm::vec4(0.5f)}};
    presets->_locationConfigs[1].cameraColor = glm::vec4(0.1f, 0.2f, 0.3f, 1.f);
    presets->_locationConfigs[1].dustColor = glm::vec4(0.7f);
    PresetManager::SetCurrentLocationType(LocationType::Location2);
    scene->RunPendingStarts();
    const LocationConfig& loc = presets->_locationConfigs[1];
    EXPECT_EQ(Fog(), loc.fogColor);
    EXPECT_TRUE(RenderWorld::Of(*scene).Settings.FogEnabled);
    EXPECT_EQ(camera->BackgroundColor, loc.cameraColor);
    EXPECT_EQ(presets->sandMat->GetColor(Material::ColorName), loc.floorColor);
    EXPECT_EQ(presets->fxDustMat->GetColor(Material::ColorName), loc.dustColor);

    // One enemy paint: every enemy car gets it, as a copy of the template.
    ASSERT_EQ(presets->BotColorVariants().size(), 1u);
    // With a single variant a random draw has one possible result, so ten draws must all return
    // the same object.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(presets->GetRandomBotColor(), presets->BotColorVariants()[0]);
    const auto paint = presets->GetRandomBotColor();
    EXPECT_NE(paint, presets->BotMat());
    EXPECT_EQ(paint->GetColor(Material::ColorName), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(paint->GetColor(Material::ShadowName), glm::vec4(0.5f));
    // The template is still white, which shows that the red went to a copy and not to the material
    // the copies are made from.
    EXPECT_EQ(presets->BotMat()->GetColor(Material::ColorName), glm::vec4(1.f));
    ASSERT_EQ(presets->BotCharColorVariants().size(), 2u);
    EXPECT_EQ(presets->BotCharColorVariants()[1]->GetColor(Material::ColorName), glm::vec4(0, 0, 1, 1));

    // Generating again from an empty table must also drop the earlier paints. If they stayed, the
    // draw would still return the red one instead of null.
    presets->presets.clear();
    presets->GenerateBotColors();
    EXPECT_EQ(presets->GetRandomBotColor(), nullptr);
}

}  // namespace
}  // namespace lf
