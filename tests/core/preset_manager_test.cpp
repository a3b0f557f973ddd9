#include <gtest/gtest.h>

#include "core/GameFixture.h"
#include "road/PresetManagerLook.h"

namespace lf {
namespace {

struct RecordingLook : PresetManagerLook {
    glm::vec4 background{0.f}, fog{0.f}, ground[3]{}, dust{0.f};
    int materials = 0;
    void SetCameraBackground(glm::vec4 c) override { background = c; }
    void SetFogColor(glm::vec4 c) override { fog = c; }
    void SetGroundColors(glm::vec4 c, glm::vec4 h, glm::vec4 s) override {
        ground[0] = c;
        ground[1] = h;
        ground[2] = s;
    }
    void SetDustColor(glm::vec4 c) override { dust = c; }
    int CreatePaintMaterial(const ColorPreset&, bool) override { return materials++; }
};

class PresetManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PresetManagerLook::Install(&look);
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
    void TearDown() override {
        PresetManagerLook::Uninstall(&look);
        GameFixture::TearDown();
    }
    RecordingLook look;
};

TEST_F(PresetManagerTest, LocationsCycleInListOrder) {
    EXPECT_EQ(PresetManager::CurrentLocationType(), LocationType::Location1);
    const LocationType want[] = {LocationType::Location2, LocationType::Location3, LocationType::Location4,
                                 LocationType::Location5, LocationType::Location1};
    for (LocationType w : want) {
        presets->SetNextLocation();
        EXPECT_EQ(PresetManager::CurrentLocationType(), w);
    }
    PresetManager::SetCurrentLocationType(LocationType::Location5);
    EXPECT_EQ(presets->GetNearestLocationSprites(), (std::vector<std::string>{"loc5", "loc1"}));
}

TEST_F(PresetManagerTest, NextLocationStartsAFreshRunRecord) {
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
    PresetManager::SetCurrentLocationType(static_cast<LocationType>(9));
    EXPECT_EQ(presets->GetLocationConfig(), nullptr);
    presets->SetNextLocation();
    EXPECT_EQ(static_cast<int>(PresetManager::CurrentLocationType()), 9);
    EXPECT_TRUE(presets->GetNearestLocationSprites().empty());
    LogCapture log;
    presets->SetCurrentLocationPreset();
    EXPECT_EQ(look.fog, glm::vec4(0.f));
    EXPECT_TRUE(log.Contains("no location config"));
}

TEST_F(PresetManagerTest, StartMakesPaintsAndAppliesTheCurrentLook) {
    presets->presets = {{glm::vec4(1, 0, 0, 1), glm::vec4(1), glm::vec4(0.5f)}};
    presets->charPresets = {{glm::vec4(0, 1, 0, 1), glm::vec4(1), glm::vec4(0.5f)},
                            {glm::vec4(0, 0, 1, 1), glm::vec4(1), glm::vec4(0.5f)}};
    PresetManager::SetCurrentLocationType(LocationType::Location2);
    scene->RunPendingStarts();
    EXPECT_EQ(look.materials, 3);
    EXPECT_EQ(look.fog, presets->_locationConfigs[1].fogColor);
    EXPECT_EQ(look.ground[0], presets->_locationConfigs[1].floorColor);
    // One enemy paint: every enemy car gets it.
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(presets->GetRandomBotColor(), nullptr);
        EXPECT_EQ(presets->GetRandomBotColor()->colors.botColor, glm::vec4(1, 0, 0, 1));
    }
    EXPECT_EQ(presets->BotCharColorVariants().size(), 2u);
    presets->presets.clear();
    presets->GenerateBotColors();
    EXPECT_EQ(presets->GetRandomBotColor(), nullptr);
}

}  // namespace
}  // namespace lf
