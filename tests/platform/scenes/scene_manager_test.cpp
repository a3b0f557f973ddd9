/*
 * Checks that SceneManager switches scenes only at the end of a frame, takes the old scene down
 * before building the new one, and builds just the last scene asked for. Each registered scene
 * holds a Tracker that writes its lifecycle calls to a journal, which the tests compare in exact
 * order. The manager is an ordinary member of the fixture, and components reach the same object
 * through SceneManager::Instance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ManagerSingleton.h"
#include "platform/core/Time.h"
#include "platform/scenes/SceneManager.h"

namespace lf {
namespace {

// Points at the running test's entries. The Tracker hooks write through it unchecked, so it must
// be set whenever a scene is loaded or unloaded.
std::vector<std::string>* journal = nullptr;

// Writes "<scene>:<hook>" for each lifecycle call.
class Tracker : public Component {
public:
    explicit Tracker(std::string tag) : Tag(std::move(tag)) {}
    std::string Tag;
    std::string LoadOnUpdate;  // asks for this scene in its first Update

protected:
    void OnEnable() override { journal->push_back(Tag + ":enable"); }
    void Start() override { journal->push_back(Tag + ":start"); }
    void Update() override {
        if (LoadOnUpdate.empty()) return;
        // This only files a request. The component is still alive afterwards, so it can clear the
        // string, which keeps it from asking again, and run its LateUpdate.
        SceneManager::Instance()->LoadScene(LoadOnUpdate);
        LoadOnUpdate.clear();
    }
    void LateUpdate() override {
        // Still the old scene after the request: the switch waits for the end of the frame.
        journal->push_back(Tag + ":late in " + SceneManager::Instance()->CurrentSceneName());
    }
    void OnDisable() override { journal->push_back(Tag + ":disable"); }
    void OnDestroy() override { journal->push_back(Tag + ":destroy"); }
};

// Each scene creates one, so a switch that built the new scene before destroying the old would
// have two at once and log it.
class LevelBoss : public ManagerSingleton<LevelBoss> {};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time is global, so it is reset to keep one test's frames and scale out of the next.
        Time::Reset();
        Log::SetEchoToStderr(false);
        journal = &entries;
        for (const char* name : {"Loading", "Main"}) {
            manager.Register(name, [this, name](Scene& s) {
                // Counts scenes really built, so a request that was replaced before the frame
                // ended leaves no trace here.
                ++builds;
                s.CreateObject(std::string(name) + "Object")->AddComponent<Tracker>(name);
                s.CreateObject("Managers")->AddComponent<LevelBoss>();
            });
        }
    }
    void TearDown() override {
        // Unloading runs the Trackers' disable and destroy hooks, so it has to happen while the
        // journal pointer is still set.
        manager.Unload();
        journal = nullptr;
        Log::SetEchoToStderr(true);
    }
    void Frame() {
        Time::BeginFrame(1.f / 60.f);
        manager.Tick();
    }

    std::vector<std::string> entries;
    int builds = 0;
    // Declared after entries and builds, so it is destroyed before them.
    SceneManager manager;
};

TEST_F(SceneManagerTest, LoadSwitchesAtTheEndOfTheFrame) {
    std::vector<std::string> loaded;
    auto sub = manager.OnSceneLoaded.Subscribe([&](Scene& s) { loaded.push_back(s.Name()); });
    // Takes effect without a frame, so the scene can be examined on the next line.
    ASSERT_TRUE(manager.LoadSceneNow("Loading"));
    Scene* loading = manager.CurrentScene();
    EXPECT_EQ(Scene::Active(), loading);
    LevelBoss* firstBoss = LevelBoss::Instance();
    ASSERT_NE(firstBoss, nullptr);

    manager.CurrentScene()->Find("LoadingObject")->GetComponent<Tracker>()->LoadOnUpdate = "Main";
    LogCapture log;
    // Drops the enable entry written by the load above, so the list below holds only what this one
    // frame caused.
    entries.clear();
    Frame();
    EXPECT_EQ(manager.CurrentSceneName(), "Main");
    EXPECT_EQ(Scene::Active(), manager.CurrentScene());
    EXPECT_EQ(manager.CurrentScene()->Find("LoadingObject"), nullptr);
    EXPECT_NE(manager.CurrentScene()->Find("MainObject"), nullptr);
    // The old scene finishes its whole frame, then goes, and only then is the new one enabled.
    // Main's start is missing because it waits for the next frame.
    EXPECT_EQ(entries, (std::vector<std::string>{"Loading:start", "Loading:late in Loading",
                                                 "Loading:disable", "Loading:destroy", "Main:enable"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Loading", "Main"}));
    // The old manager let go before the new one registered.
    EXPECT_NE(LevelBoss::Instance(), nullptr);
    EXPECT_EQ(LevelBoss::Instance()->GetScene(), manager.CurrentScene());
    EXPECT_EQ(log.Count("One or more instance"), 0);

    entries.clear();
    Frame();
    EXPECT_EQ(entries, (std::vector<std::string>{"Main:start", "Main:late in Main"}));
    EXPECT_FALSE(manager.IsLoadPending());
}

TEST_F(SceneManagerTest, UnknownSceneIsLoggedAndLastRequestWins) {
    manager.LoadSceneNow("Main");
    LogCapture log;
    EXPECT_FALSE(manager.LoadScene("Garage"));
    EXPECT_EQ(log.Count("No scene named Garage"), 1);
    EXPECT_FALSE(manager.IsLoadPending());

    // The load at the top of the test already counted one.
    builds = 0;
    manager.LoadScene("Loading");
    manager.LoadScene("Main");
    EXPECT_EQ(manager.PendingScene(), "Main");
    EXPECT_EQ(manager.CurrentSceneName(), "Main");
    Frame();
    // Two requests but one build: Loading was replaced before the end of the frame and never
    // created.
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(manager.CurrentSceneName(), "Main") << "reloading the same scene builds it afresh";
    // The old Main was destroyed exactly once, so the reload did not keep the existing scene.
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "Main:destroy"), 1);
}

TEST_F(SceneManagerTest, UnloadDestroysEverything) {
    manager.LoadSceneNow("Main");
    Frame();
    entries.clear();
    manager.Unload();
    EXPECT_EQ(manager.CurrentScene(), nullptr);
    EXPECT_EQ(manager.CurrentSceneName(), "");
    EXPECT_EQ(entries, (std::vector<std::string>{"Main:disable", "Main:destroy"}));
    // The singleton must let go with its scene, or Instance would point at a destroyed component.
    EXPECT_EQ(LevelBoss::Instance(), nullptr);
    Frame();  // nothing loaded: a frame is harmless
}

}  // namespace
}  // namespace lf
