#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace lf {

class GameObject;
class Transform;
class Scene;

// Base of every behaviour on a GameObject. Order of life:
//   Awake (once, when first in an active hierarchy) -> OnEnable -> Start (once, before the
//   first Update) -> Update / LateUpdate / FixedUpdate each frame while active and enabled
//   -> OnDisable (whenever it stops being active and enabled) -> OnDestroy (once, if awoken).
// Deactivating an object or a parent pairs every OnEnable with an OnDisable. Routines stop on
// OnDisable. A component that does not override Update/LateUpdate/FixedUpdate costs nothing per frame.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* GetGameObject() const { return gameObject; }
    Transform& GetTransform() const;
    Scene* GetScene() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return live; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs the routine at once up to its first wait; it then steps once per frame.
    // An inactive component cannot start routines (a warning, an empty handle).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;
    size_t RunningRoutineCount() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults take the component off the frame lists the first time they run.
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Room for this many routines at once, for a component whose first routine starts mid-play.
    void ReserveRoutines(size_t count);

private:
    friend class GameObject;
    friend class Scene;

    enum Tick { TickUpdate = 0, TickLate = 1, TickFixed = 2, TickCount = 3 };
    struct RoutineSlot {
        uint64_t id;
        Routine routine;
        bool stopped = false;
    };

    void StepRoutines(bool endOfFramePhase);
    void PurgeRoutines();

    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool live = false;  // OnEnable called and not yet paired with OnDisable
    bool destroyPending = false;
    bool wants[TickCount] = {true, true, true};
    int tickIndex[TickCount] = {-1, -1, -1};
    int startIndex = -1;
    int routineIndex = -1;
    int routineDepth = 0;  // > 0 while one of our routines runs: frames are freed afterwards
    std::vector<RoutineSlot> routines;
};

}  // namespace lf
