#pragma once
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lf {

class GameObject;
class TransformWatcher;

enum class Space { Self, World };

// Pose of a GameObject. Children are owned by the GameObject tree; the world matrix is
// derived lazily. A change marks the subtree dirty down to where it is dirty already: below a
// dirty transform everything is dirty, because reading a pose reads its parents' first.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* GetGameObject() const { return owner; }
    Transform* Parent() const;
    // worldPositionStays keeps the world pose; false keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const;
    Transform* GetChild(size_t index) const;
    // Direct child by name, or a path "a/b/c".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;

    glm::vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(glm::vec3 p);
    glm::quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(glm::quat q);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalScale(glm::vec3 s);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 p);
    glm::quat Rotation() const;
    void SetRotation(glm::quat q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    void SetPositionAndRotation(glm::vec3 p, glm::quat q);
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    void LookAt(glm::vec3 target, glm::vec3 up = {0.f, 1.f, 0.f});
    void Translate(glm::vec3 delta, Space space = Space::Self);
    void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);

    glm::vec3 TransformPoint(glm::vec3 p) const { return glm::vec3(LocalToWorld() * glm::vec4(p, 1.f)); }
    glm::vec3 InverseTransformPoint(glm::vec3 p) const { return glm::vec3(WorldToLocal() * glm::vec4(p, 1.f)); }
    glm::vec3 TransformDirection(glm::vec3 d) const { return Rotation() * d; }
    glm::vec3 InverseTransformDirection(glm::vec3 d) const { return glm::inverse(Rotation()) * d; }
    glm::vec3 TransformVector(glm::vec3 v) const { return glm::vec3(LocalToWorld() * glm::vec4(v, 0.f)); }

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    // Changes whenever the world pose changes after it was read; lets physics skip unchanged
    // objects. Read the pose when you note the version.
    uint32_t Version() const { return version; }

    // Watchers are told about changes (see TransformWatcher); remove one before it goes.
    void AddWatcher(TransformWatcher& w);
    void RemoveWatcher(TransformWatcher& w);
    // Tells every watcher; the object calls it when its layer changes.
    void NotifyWatchers();

private:
    friend class GameObject;
    void MarkDirty();

    GameObject* owner;
    glm::vec3 localPosition{0.f};
    glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale{1.f};
    mutable glm::mat4 world{1.f};
    mutable glm::quat worldRotation{1.f, 0.f, 0.f, 0.f};
    // Product of the local scales up the tree, in the order LossyScale has always multiplied them.
    mutable glm::vec3 worldScale{1.f};
    TransformWatcher* watchers = nullptr;
    mutable bool dirty = true;
    uint32_t version = 1;
};

}  // namespace lf
