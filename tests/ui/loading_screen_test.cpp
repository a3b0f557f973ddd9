/*
 * Steps a loading scene frame by frame against a scripted service and checks when its bar fills
 * and when the next scene takes over. SetUp registers both scenes and loads the first at once; a
 * test then sets the service's progress, and Frame advances the clock, ticks the scenes and names
 * the current one. Progress has to be set before the Frame that should show it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/scenes/SceneManager.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/ScriptedSdk.h"
#include "platform/ui/Image.h"
#include "ui/LoadingScreen.h"

namespace lf {
namespace {

// The app's start: a loading scene whose bar follows the service's progress, then "Main".
class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        PublisherSdk::Set(&sdk);
        scenes.Register("Loading", [this](Scene& scene) {
            GameObject* go = scene.CreateObject("Loading");
            bar = go->AddComponent<Image>();
            go->AddComponent<LoadingScreen>()->loading = bar;
        });
        scenes.Register("Main", [](Scene&) {});
        scenes.LoadSceneNow("Loading");
    }
    void TearDown() override {
        // The scene goes first, so its components are torn down while the service they use is
        // still set.
        scenes.Unload();
        PublisherSdk::Set(nullptr);
    }
    // One app frame; returns the scene that is current after it.
    std::string Frame() {
        Time::BeginFrame(1.f / 60.f);
        scenes.Tick();
        return scenes.CurrentSceneName();
    }

    ScriptedSdk sdk;
    SceneManager scenes;
    Image* bar = nullptr;
};

TEST_F(LoadingScreenTest, BarFollowsProgressAndMainLoadsOneFrameAfterReady) {
    std::vector<float> fills;
    for (float progress : {0.f, 0.4f, 0.9f}) {
        sdk.SetInitProgress(progress);
        EXPECT_EQ(Frame(), "Loading");
        fills.push_back(bar->FillAmount);
    }
    // Compared exactly, so the bar has to take the progress as it is, with no smoothing between
    // frames.
    EXPECT_EQ(fills, (std::vector<float>{0.f, 0.4f, 0.9f}));
    sdk.SetInitProgress(1.f);
    EXPECT_EQ(Frame(), "Loading");  // the full bar is drawn once
    EXPECT_EQ(bar->FillAmount, 1.f);
    EXPECT_EQ(Frame(), "Main");
}

TEST_F(LoadingScreenTest, AServiceReadyAtOnceStillShowsTheFullBarForAFrame) {
    sdk.SetInitProgress(1.f);
    EXPECT_EQ(Frame(), "Loading");
    EXPECT_EQ(bar->FillAmount, 1.f);
    EXPECT_EQ(Frame(), "Main");
}

}  // namespace
}  // namespace lf
