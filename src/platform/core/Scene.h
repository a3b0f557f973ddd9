#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace lf {

// A service stepped by the scene at fixed points of the frame (tweens, physics, drawing lists).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void AfterUpdate() {}          // after Update and routines: tweens
    virtual void FixedStep(float) {}      // once per fixed step, after FixedUpdate: physics
    virtual void BeforeDestroyQueue() {}  // end of frame
};

// One loaded scene: the object tree, the frame lists and the services.
//
// Frame order (Tick):
//   pending Start -> Update -> routines -> systems' AfterUpdate (tweens) -> LateUpdate
//   -> fixed steps (FixedUpdate, then systems' FixedStep: physics) -> end-of-frame routines
//   -> destroy queue. Input comes before Tick; drawing after it.
class Scene {
public:
    explicit Scene(std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    // The scene new objects and templates go to when no parent is given.
    static Scene* Active() { return active; }
    void MakeActive() { active = this; }

    GameObject* CreateObject(std::string objectName, GameObject* parent = nullptr);
    GameObject* Root() const { return root.get(); }
    GameObject* Find(std::string_view objectName) const;

    template <class T, class... A>
    T* AddSystem(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = s.get();
        systems.push_back(std::move(s));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // One frame; Time::BeginFrame must have run.
    void Tick();
    // Run pending Starts now (tests and scene builders use it after setting up).
    void RunPendingStarts();
    void ProcessDestroyQueue();

    size_t UpdateListSize() const { return ticks[0].items.size(); }
    int MaxFixedStepsPerFrame = 5;

private:
    friend class GameObject;
    friend class Component;

    struct TickList {
        std::vector<Component*> items;
        bool dirty = false;
    };
    void Register(Component* c);
    void Unregister(Component* c);
    void DropTick(Component* c, int kind);
    void AddRoutineOwner(Component* c);
    void RemoveRoutineOwner(Component* c);
    void RunTick(int kind);
    void Compact(int kind);
    void StepRoutines(bool endOfFrame);
    void QueueDestroy(GameObject* o);
    void QueueDestroy(Component* c);

    static inline Scene* active = nullptr;
    std::string name;
    std::unique_ptr<GameObject> root;
    std::vector<std::unique_ptr<SceneSystem>> systems;
    TickList ticks[3];
    std::vector<Component*> pendingStart;
    std::vector<Component*> routineOwners;
    bool routineOwnersDirty = false;
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    float fixedAccumulator = 0.f;
    bool tearingDown = false;
};

}  // namespace lf
