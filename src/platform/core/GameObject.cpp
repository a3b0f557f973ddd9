/*
 * Keeps the tree of objects and runs component callbacks as objects are attached, switched on or
 * off, or destroyed. activeSelf is an object's own switch, while activeInHierarchy caches that
 * switch combined with its ancestors'; PropagateActive carries a change of the cache down the
 * tree. Destroy only marks and queues, whereas DestroyImmediate marks, deactivates, calls
 * OnDestroy and detaches in one go.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace lf {

GameObject::GameObject(Scene* scene, std::string name) : scene(scene), name(std::move(name)), transform(this) {}

GameObject::~GameObject() {
    // Components go before children: a component may still look at its subtree while dying.
    components.clear();
    children.clear();
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    // A root counts as having an active parent. Under an inactive parent, switching on changes
    // activeSelf alone, and the callbacks wait until the parent is activated.
    bool parentActive = parent ? parent->activeInHierarchy : true;
    bool hierarchy = value && parentActive;
    if (hierarchy != activeInHierarchy) PropagateActive(hierarchy);
}

void GameObject::SetLayer(int value) {
    if (layer == value) return;
    layer = value;
    transform.NotifyWatchers();
}

void GameObject::SetLayerRecursively(int value) {
    SetLayer(value);
    for (auto& ch : children) ch->SetLayerRecursively(value);
}

GameObject* GameObject::CreateChild(std::string childName) {
    auto child = std::make_unique<GameObject>(scene, std::move(childName));
    child->parent = this;
    // A child made under a dying parent starts inactive and already pending, so Attach does not
    // wake what is added to it and Destroy does not queue it separately.
    child->activeInHierarchy = activeInHierarchy && !destroyPending;
    child->destroyPending = destroyPending;
    GameObject* raw = child.get();
    children.push_back(std::move(child));
    return raw;
}

GameObject* GameObject::FindInChildren(std::string_view childName) const {
    for (auto& ch : children) {
        if (ch->name == childName) return ch.get();
        if (auto* found = ch->FindInChildren(childName)) return found;
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> owned) {
    Component* c = owned.get();
    c->gameObject = this;
    components.push_back(std::move(owned));
    if (!activeInHierarchy) return;  // Awake waits for the first activation
    c->awoken = true;
    c->Awake();
    // Awake may have disabled the component or deactivated the object, so both are checked again.
    if (c->enabled && activeInHierarchy) EnableComponent(c);
}

void GameObject::PropagateActive(bool state) {
    if (activeInHierarchy == state) return;
    activeInHierarchy = state;
    // Index loops: handlers may add components or children while we walk.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->destroyPending) continue;
        if (state) {
            if (!c->awoken) {
                c->awoken = true;
                c->Awake();
            }
            if (c->enabled && activeInHierarchy) EnableComponent(c);
        } else {
            DisableComponent(c);
        }
        // The nested call has already walked the components with the newer state; carrying on
        // would switch the rest against it.
        if (activeInHierarchy != state) return;  // a handler toggled us back
    }
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject* ch = children[i].get();
        // A child switched off by itself is already inactive in the hierarchy, so its subtree
        // needs no change.
        if (ch->activeSelf) ch->PropagateActive(state);
        if (activeInHierarchy != state) return;
    }
}

void GameObject::EnableComponent(Component* c) {
    if (c->live || c->destroyPending) return;
    c->live = true;
    // Registered before the callback, so that if OnEnable deactivates the object, the nested
    // DisableComponent has a registration to undo.
    scene->Register(c);
    c->OnEnable();
}

void GameObject::DisableComponent(Component* c) {
    if (!c->live) return;
    // Cleared before the callback, so a deactivation from inside OnDisable returns early instead
    // of running it twice.
    c->live = false;
    c->StopAllRoutines();
    scene->Unregister(c);
    c->OnDisable();
}

void GameObject::CallOnDestroy() {
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->awoken) {
            c->awoken = false;  // once only
            c->OnDestroy();
        }
    }
    for (size_t i = 0; i < children.size(); ++i) children[i]->CallOnDestroy();
}

void GameObject::MarkDestroyPending() {
    destroyPending = true;
    for (auto& ch : children) ch->MarkDestroyPending();
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    std::unique_ptr<GameObject> self;
    if (!parent) return self;
    auto& siblings = parent->children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            // Ownership moves out first; erase then drops an empty pointer and the object
            // survives.
            self = std::move(*it);
            siblings.erase(it);
            break;
        }
    }
    parent = nullptr;
    return self;
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroyPending) return;
    // Marking the whole subtree makes a later Destroy on a descendant return early.
    object->MarkDestroyPending();
    object->scene->QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyPending) return;
    component->destroyPending = true;
    component->gameObject->scene->QueueDestroy(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (!object) return;
    object->MarkDestroyPending();
    object->PropagateActive(false);
    object->CallOnDestroy();
    auto owned = object->DetachFromParent();
}

}  // namespace lf
