#pragma once
#include <string>

#include "GameServices.h"
#include "SceneFixture.h"
#include "TempDir.h"
#include "content/autoplay/AutoplayBot.h"
#include "content/game/GameContent.h"
#include "core/LevelManager.h"
#include "core/PlayerManager.h"
#include "platform/input/Gestures.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/ScriptedSdk.h"
#include "ui/GUIScreenManager.h"
#include "vehicles/CarManager.h"

namespace lf {

// The "Main" scene as the app builds it, headless, with fresh progress and a scripted SDK. The
// unlock store is not built yet: a fake with a fresh install's answers stands in, added here so
// debug builds (which stop at an unanswered call) run these tests too.
class MainSceneFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        PublisherSdk::Set(&sdk);
        PrefsStore::Instance().Open(prefsDir.Path());
        PrefsStore::Instance().DeleteAll();
        BuildScene();
    }
    void BuildScene() {
        GameContent::BuildMain(*scene);
    }
    void TearDown() override {
        SceneFixture::TearDown();
        PublisherSdk::Set(nullptr);
        PrefsStore::Instance().DeleteAll();
    }

    // One app frame: held fingers report, then the scene steps.
    void Frame() {
        Time::BeginFrame(1.f / 60.f);
        gestures.EndFrame();
        scene->Tick();
    }
    // Frames until `done` holds or the budget runs out; the frames used, or -1.
    template <class F>
    int FramesUntil(F done, int budget) {
        for (int i = 0; i < budget; ++i) {
            if (done()) return i;
            Frame();
        }
        return done() ? budget : -1;
    }
    bool LevelReady() const {
        const LevelManager* levels = LevelManager::Instance();
        return levels && levels->IsCarSpawned && !levels->IsLevelStarted &&
               GUIScreenManager::CurrentScreenId == ScreenId::Main;
    }
    void Tap(glm::vec2 p) {
        gestures.InjectDown(p);
        Frame();
        gestures.InjectUp(p);
        Frame();
    }

    TempDir prefsDir{"content_game_test"};
    ScriptedSdk sdk;
    Gestures gestures;
};

}  // namespace lf
