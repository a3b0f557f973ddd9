/*
 * Maps scene names to builder functions and holds at most one built scene. LoadScene only records
 * a checked name; Tick runs the scene's frame and then EndOfFrame, which passes that name to
 * LoadSceneNow. There the old scene is destroyed before the new one is created, made active,
 * filled and announced.
 */
#include "platform/scenes/SceneManager.h"

#include <utility>

#include "platform/core/Log.h"

namespace lf {

namespace {
// CurrentSceneName returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoScene;
}

SceneManager::SceneManager() {
    if (!instance) instance = this;
}

SceneManager::~SceneManager() {
    Unload();
    if (instance == this) instance = nullptr;
}

void SceneManager::Register(std::string name, Builder builder) {
    builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return builders.find(name) != builders.end();
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("No scene named " + std::string(name));
        return false;
    }
    pending.assign(name);
    return true;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    auto it = builders.find(name);
    if (it == builders.end()) {
        Log::Error("No scene named " + std::string(name));
        return false;
    }
    // An immediate switch drops any request still waiting.
    pending.clear();
    // Old first: its managers must let go of their instances before the new ones register.
    Unload();
    current = std::make_unique<Scene>(it->first);
    current->MakeActive();
    it->second(*current);
    OnSceneLoaded.Invoke(*current);
    return true;
}

void SceneManager::Tick() {
    if (current) current->Tick();
    EndOfFrame();
}

void SceneManager::EndOfFrame() {
    if (pending.empty()) return;
    // Moved into a local because LoadSceneNow clears pending while still using the name it was
    // given.
    const std::string name = std::exchange(pending, std::string());
    LoadSceneNow(name);
}

void SceneManager::Unload() {
    current.reset();
}

const std::string& SceneManager::CurrentSceneName() const {
    return current ? current->Name() : kNoScene;
}

}  // namespace lf
