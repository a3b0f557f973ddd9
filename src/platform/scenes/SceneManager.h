#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace lf {

// Owns the one loaded scene and switches scenes by name. A scene is a builder function that
// fills a fresh Scene. LoadScene is deferred: the switch happens in EndOfFrame, after the
// current frame finished, so nothing of the old scene is running when it is torn down. The old
// scene goes first (every object gets OnDisable/OnDestroy, its managers unregister), then the
// new one is built and made active; its Starts run at the top of its first frame.
//
// The app's frame: Time::BeginFrame(dt); manager.Tick() (the scene's frame, then EndOfFrame).
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The first manager alive (the app's); game code loads scenes through it.
    static SceneManager* Instance() { return instance; }

    void Register(std::string name, Builder builder);
    bool IsRegistered(std::string_view name) const;

    // Asks for a switch at the end of this frame; the last request of a frame wins.
    // An unknown name is logged and changes nothing.
    bool LoadScene(std::string_view name);
    // Switches at once (start-up, tests); never from code running inside the current scene.
    bool LoadSceneNow(std::string_view name);
    bool IsLoadPending() const { return !pending.empty(); }
    const std::string& PendingScene() const { return pending; }

    // One frame of the current scene, then EndOfFrame. Time::BeginFrame must have run.
    void Tick();
    // Applies a pending load.
    void EndOfFrame();
    // Tears the current scene down (app exit).
    void Unload();

    Scene* CurrentScene() const { return current.get(); }
    // Empty while no scene is loaded.
    const std::string& CurrentSceneName() const;

    // After a scene is built.
    Event<Scene&> OnSceneLoaded;

private:
    static inline SceneManager* instance = nullptr;

    std::map<std::string, Builder, std::less<>> builders;
    std::unique_ptr<Scene> current;
    std::string pending;
};

}  // namespace lf
