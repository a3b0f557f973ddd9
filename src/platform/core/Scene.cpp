/*
 * Runs the components of one object tree through a frame by walking separate lists for starts,
 * ticks and routines. Each component stores its own index in these lists, so it can be removed
 * without a search. Removal only nulls the slot, which lets components leave while a pass is
 * running; gaps are closed afterwards and the stored indices rewritten. Queued destruction waits
 * for the end of the frame.
 */
#include "platform/core/Scene.h"

#include "platform/core/Time.h"

namespace lf {

Scene::Scene(std::string name) : name(std::move(name)), root(std::make_unique<GameObject>(this, "<root>")) {
    // The first scene built becomes the active one; a later scene takes over only through
    // MakeActive or once no scene is active.
    if (!active) active = this;
}

Scene::~Scene() {
    tearingDown = true;
    // Every live object gets its OnDisable/OnDestroy before memory goes.
    while (root->ChildCount() > 0) GameObject::DestroyImmediate(root->Child(root->ChildCount() - 1));
    // Systems go only after the objects' OnDestroy calls, so those callbacks can still use them.
    systems.clear();
    root.reset();
    if (active == this) active = nullptr;
}

GameObject* Scene::CreateObject(std::string objectName, GameObject* parent) {
    return (parent ? parent : root.get())->CreateChild(std::move(objectName));
}

GameObject* Scene::Find(std::string_view objectName) const { return root->FindInChildren(objectName); }

void Scene::Register(Component* c) {
    for (int k = 0; k < 3; ++k) {
        // A negative index means "not listed", so registering twice adds nothing.
        if (c->wants[k] && c->tickIndex[k] < 0) {
            c->tickIndex[k] = static_cast<int>(ticks[k].items.size());
            ticks[k].items.push_back(c);
        }
    }
    if (!c->started && c->startIndex < 0) {
        c->startIndex = static_cast<int>(pendingStart.size());
        pendingStart.push_back(c);
    }
}

void Scene::DropTick(Component* c, int kind) {
    int& idx = c->tickIndex[kind];
    if (idx < 0) return;
    // Erasing here would shift the items under a running RunTick and make the other components'
    // stored indices wrong.
    ticks[kind].items[idx] = nullptr;
    ticks[kind].dirty = true;
    idx = -1;
}

void Scene::Unregister(Component* c) {
    for (int k = 0; k < 3; ++k) DropTick(c, k);
    if (c->startIndex >= 0) {
        pendingStart[c->startIndex] = nullptr;
        c->startIndex = -1;
    }
}

void Scene::AddRoutineOwner(Component* c) {
    if (c->routineIndex >= 0) return;
    c->routineIndex = static_cast<int>(routineOwners.size());
    routineOwners.push_back(c);
}

void Scene::RemoveRoutineOwner(Component* c) {
    if (c->routineIndex < 0) return;
    routineOwners[c->routineIndex] = nullptr;
    c->routineIndex = -1;
    routineOwnersDirty = true;
}

void Scene::RunPendingStarts() {
    // Start may enable more components; they join the end of the list and start in this pass.
    for (size_t i = 0; i < pendingStart.size(); ++i) {
        Component* c = pendingStart[i];
        if (!c) continue;
        // The slot, index and started flag are settled before Start runs, so a component that is
        // disabled and enabled again inside its own Start is not queued a second time.
        pendingStart[i] = nullptr;
        c->startIndex = -1;
        if (c->live && !c->started) {
            c->started = true;
            c->Start();
        }
    }
    pendingStart.clear();
}

void Scene::RunTick(int kind) {
    auto& items = ticks[kind].items;
    const size_t count = items.size();  // components enabled during the pass wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        Component* c = items[i];
        // A component enabled after this frame's starts may already be listed for a later phase;
        // it is skipped until its Start has run.
        if (!c || !c->started) continue;
        switch (kind) {
            case Component::TickUpdate: c->Update(); break;
            case Component::TickLate: c->LateUpdate(); break;
            default: c->FixedUpdate(); break;
        }
    }
    Compact(kind);
}

void Scene::Compact(int kind) {
    TickList& list = ticks[kind];
    if (!list.dirty) return;
    size_t w = 0;
    // Slides live entries down in order: [A, null, B] becomes [A, B], and B's index changes from 2
    // to 1.
    for (size_t r = 0; r < list.items.size(); ++r) {
        if (Component* c = list.items[r]) {
            c->tickIndex[kind] = static_cast<int>(w);
            list.items[w++] = c;
        }
    }
    list.items.resize(w);
    list.dirty = false;
}

void Scene::StepRoutines(bool endOfFrame) {
    // Owners added during the pass lie beyond this count and wait for the next pass.
    const size_t count = routineOwners.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = routineOwners[i]) c->StepRoutines(endOfFrame);
    if (!routineOwnersDirty) return;
    size_t w = 0;
    for (size_t r = 0; r < routineOwners.size(); ++r) {
        if (Component* c = routineOwners[r]) {
            c->routineIndex = static_cast<int>(w);
            routineOwners[w++] = c;
        }
    }
    routineOwners.resize(w);
    routineOwnersDirty = false;
}

void Scene::Tick() {
    RunPendingStarts();
    RunTick(Component::TickUpdate);
    StepRoutines(false);
    // Walked by index because a callback may add a system and reallocate the vector.
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->AfterUpdate();
    RunTick(Component::TickLate);

    const float fixed = Time::FixedDeltaTime();
    if (fixed > 0.f) {
        fixedAccumulator += Time::DeltaTime();
        int steps = 0;
        // The small tolerance keeps float rounding from delaying a step that is due. With a fixed
        // step of 0.02, a 0.05 frame runs two steps and carries 0.01 over.
        while (fixedAccumulator + 1e-6f >= fixed && steps < MaxFixedStepsPerFrame) {
            fixedAccumulator -= fixed;
            ++steps;
            // While this is set, Time::DeltaTime returns the fixed step to whatever runs inside.
            Time::SetInFixedStep(true);
            RunTick(Component::TickFixed);
            for (size_t i = 0; i < systems.size(); ++i) systems[i]->FixedStep(fixed);
            Time::SetInFixedStep(false);
        }
        // After hitting the cap, at most one step of backlog is kept (0.07 left over becomes
        // 0.02), so slow frames don't pile up ever more work.
        if (steps == MaxFixedStepsPerFrame && fixedAccumulator > fixed) fixedAccumulator = fixed;
    }

    StepRoutines(true);
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->BeforeDestroyQueue();
    ProcessDestroyQueue();
}

void Scene::QueueDestroy(GameObject* o) { destroyObjects.emplace_back(o); }
void Scene::QueueDestroy(Component* c) { destroyComponents.emplace_back(c); }

void Scene::ProcessDestroyQueue() {
    // OnDestroy may destroy more: loop until both queues are empty.
    std::vector<Ref<Component>> comps;
    std::vector<Ref<GameObject>> objs;
    while (!destroyComponents.empty() || !destroyObjects.empty()) {
        // Swapping empties the queue before callbacks run, so OnDestroy can queue more without
        // disturbing this loop; the outer loop picks those up.
        comps.swap(destroyComponents);
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            GameObject* owner = c->gameObject;
            owner->DisableComponent(c);
            if (c->awoken) {
                // Cleared before the call so that a nested destroy does not find the component
                // still awoken.
                c->awoken = false;
                c->OnDestroy();
            }
            // Erasing the owning pointer frees the component, so c must not be used after this.
            std::erase_if(owner->components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        comps.clear();
        objs.swap(destroyObjects);
        for (auto& ref : objs)
            if (GameObject* o = ref.Get()) GameObject::DestroyImmediate(o);
        objs.clear();
    }
}

}  // namespace lf
