#pragma once
#include <functional>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace lf {

// A named factory ("link") that builds an object tree under a parent and returns its root
// component. The tree is built inactive and activated at the end, so every component's
// fields are set before its Awake runs.
template <class T>
class Template {
public:
    using Factory = std::function<T*(GameObject* root)>;

    Template() = default;
    Template(std::string name, Factory factory) : name(std::move(name)), factory(std::move(factory)) {}
    template <class U>
    Template(const Template<U>& other)  // NOLINT: a template of a subclass is a template of its base
        : name(other.Name()), factory([f = other.GetFactory()](GameObject* root) -> T* { return f(root); }) {}

    const std::string& Name() const { return name; }
    const Factory& GetFactory() const { return factory; }
    explicit operator bool() const { return static_cast<bool>(factory); }

    T* Instantiate(GameObject* parent, bool active = true) const {
        if (!factory) {
            Log::Error("Template is not set: " + name);
            return nullptr;
        }
        Scene* scene = parent ? parent->GetScene() : Scene::Active();
        GameObject* root = scene->CreateObject(name, parent);
        root->SetActive(false);
        T* component = factory(root);
        if (!component) {
            Log::Error("Template built nothing: " + name);
            GameObject::DestroyImmediate(root);
            return nullptr;
        }
        if (active) root->SetActive(true);
        return component;
    }
    T* Instantiate(Transform* parent, bool active = true) const {
        return Instantiate(parent ? parent->GetGameObject() : nullptr, active);
    }

private:
    std::string name;
    Factory factory;
};

}  // namespace lf
