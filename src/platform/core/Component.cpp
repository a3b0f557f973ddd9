/*
 * Handles a component's enabled switch, its tick subscriptions and the routines it runs. Routines
 * sit in slots that are first marked stopped and erased later by PurgeRoutines, once no routine of
 * this component is on the stack. The scene is told of the component when a routine starts and
 * told to drop it when the last slot goes.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace lf {
namespace {
// Ids start at 1, leaving 0 for a handle that StopRoutine has cleared. The counter is not
// synchronised, so routines must be started from one thread.
uint64_t NextRoutineId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

Component::~Component() {
    // Normally the lifecycle has already taken us off every list; this covers tear-down paths.
    if (gameObject && gameObject->scene) {
        gameObject->scene->Unregister(this);
        gameObject->scene->RemoveRoutineOwner(this);
    }
}

Transform& Component::GetTransform() const { return gameObject->GetTransform(); }
Scene* Component::GetScene() const { return gameObject ? gameObject->GetScene() : nullptr; }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    // Stored even while the object is inactive in the hierarchy; only the enable or disable step
    // is skipped then.
    enabled = value;
    if (!gameObject || !gameObject->activeInHierarchy) return;
    if (value)
        gameObject->EnableComponent(this);
    else
        gameObject->DisableComponent(this);
}

// Reached when a subclass does not override it: the first call ends the subscription, so later
// frames cost nothing. An override that calls this base version would unsubscribe itself.
// LateUpdate and FixedUpdate work alike.
void Component::Update() {
    wants[TickUpdate] = false;
    GetScene()->DropTick(this, TickUpdate);
}
void Component::LateUpdate() {
    wants[TickLate] = false;
    GetScene()->DropTick(this, TickLate);
}
void Component::FixedUpdate() {
    wants[TickFixed] = false;
    GetScene()->DropTick(this, TickFixed);
}

void Component::ReserveRoutines(size_t count) {
    routines.reserve(count);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!live) {
        Log::Warning("Routine couldn't be started because the component is not active");
        return {};
    }
    if (!routine.Valid()) return {};
    const uint64_t id = NextRoutineId();
    if (routines.capacity() == 0) routines.reserve(8);  // grows once for most components
    routines.push_back({id, std::move(routine)});
    GetScene()->AddRoutineOwner(this);
    // Raised around Begin so that a stop or a nested start inside the routine cannot erase slots
    // under it.
    ++routineDepth;
    routines.back().routine.Begin();
    --routineDepth;
    // A routine that finished within Begin is erased here, so the returned handle already reads as
    // not running.
    PurgeRoutines();
    return {id};
}

void Component::StopRoutine(RoutineHandle& handle) {
    for (auto& r : routines)
        if (r.id == handle.id) r.stopped = true;
    handle.id = 0;
    PurgeRoutines();
}

void Component::StopAllRoutines() {
    for (auto& r : routines) r.stopped = true;
    PurgeRoutines();
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    for (auto& r : routines)
        if (r.id == handle.id) return !r.stopped && !r.routine.Done();
    return false;
}

size_t Component::RunningRoutineCount() const {
    return static_cast<size_t>(
        std::count_if(routines.begin(), routines.end(), [](auto& r) { return !r.stopped && !r.routine.Done(); }));
}

void Component::StepRoutines(bool endOfFramePhase) {
    ++routineDepth;
    // Indexed, with the size read anew each time, because a routine may start another and grow the
    // vector; the newcomer is then reached in this same pass.
    for (size_t i = 0; i < routines.size(); ++i) {
        if (!routines[i].stopped) routines[i].routine.Step(endOfFramePhase);
    }
    --routineDepth;
    PurgeRoutines();
}

void Component::PurgeRoutines() {
    // A frame on the stack is never freed: wait until the outermost routine has returned.
    if (routineDepth > 0) return;
    // If a routine calls StopAllRoutines on its own component, the depth is 1 and the slots are
    // only marked; StepRoutines purges them after lowering it to 0.
    std::erase_if(routines, [](const RoutineSlot& r) { return r.stopped || r.routine.Done(); });
    if (routines.empty() && gameObject && gameObject->scene) gameObject->scene->RemoveRoutineOwner(this);
}

}  // namespace lf
