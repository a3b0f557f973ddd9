#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace lf {

class Scene;

// A node of the scene tree. It owns its children and components; everything else refers to
// it through plain pointers or Ref<GameObject>. Destroy() is deferred to the end of the frame.
class GameObject final : public Object {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    Scene* GetScene() const { return scene; }
    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    GameObject* Parent() const { return parent; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    int Layer() const { return layer; }
    // Physics hears about a new layer through the transform's watchers.
    void SetLayer(int value);
    void SetLayerRecursively(int value);

    // A new child; it is active in hierarchy only if this object is.
    GameObject* CreateChild(std::string childName);
    size_t ChildCount() const { return children.size(); }
    GameObject* Child(size_t i) const { return children[i].get(); }
    // Depth-first search of the subtree (this object excluded) by exact name.
    GameObject* FindInChildren(std::string_view childName) const;

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* c = owned.get();
        Attach(std::move(owned));
        return c;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending) out.push_back(t);
        for (auto& ch : children) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Deferred to the end of the frame; the object and its subtree get OnDisable/OnDestroy then.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // At once; never call on an object whose code is on the stack.
    static void DestroyImmediate(GameObject* object);
    bool IsDestroyPending() const { return destroyPending; }

private:
    friend class Transform;
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool state);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void CallOnDestroy();
    void MarkDestroyPending();
    std::unique_ptr<GameObject> DetachFromParent();

    Scene* scene;
    std::string name;
    GameObject* parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    Transform transform;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyPending = false;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject->GetComponentInParent<T>();
}

}  // namespace lf
