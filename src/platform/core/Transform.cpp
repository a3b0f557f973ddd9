/*
 * Keeps local poses and derives world poses from them on demand. Setters store local values and
 * mark the subtree dirty; the next read of a world value rebuilds the cached matrix, rotation and
 * scale, refreshing the parents first. World-space setters convert through the parent's pose and
 * store the result locally. The tree links belong to the GameObjects, so reparenting moves the
 * owning pointer there, and watchers are told when a clean transform turns dirty.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/core/TransformWatcher.h"

namespace lf {

Transform* Transform::Parent() const {
    GameObject* p = owner->parent;
    // The scene root is hidden from callers: top-level objects report no parent, and their local
    // pose is their world pose.
    if (!p || p == owner->scene->Root()) return nullptr;
    return &p->transform;
}

size_t Transform::ChildCount() const { return owner->children.size(); }
Transform* Transform::GetChild(size_t index) const {
    return index < owner->children.size() ? &owner->children[index]->transform : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    // Takes one name per round: "a/b" looks for child a, then for b under it. The first of several
    // equally named siblings wins, and an empty path returns this transform.
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& ch : cur->owner->children)
            if (ch->Name() == part) {
                next = &ch->transform;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
    // The walk starts at this transform, so it counts as its own child; SetParent relies on that
    // to refuse parenting an object to itself.
    for (const Transform* t = this; t; t = t->Parent())
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == Parent()) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot parent " + owner->Name() + " under its own child");
        return;
    }
    // The world pose must be read before the links change, since these getters work through the
    // current parent. Reading also clears the dirty flag, so the MarkDirty below reaches the
    // children and watchers.
    const glm::vec3 pos = Position();
    const glm::quat rot = Rotation();
    const glm::vec3 scale = LossyScale();

    GameObject* target = newParent ? newParent->owner : owner->scene->Root();
    auto self = owner->DetachFromParent();
    owner->parent = target;
    target->children.push_back(std::move(self));
    MarkDirty();

    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        glm::vec3 ps = newParent ? newParent->LossyScale() : glm::vec3(1.f);
        // Divides per axis: world scale 2 under a parent scale of 4 gives local 0.5. A zero parent
        // axis keeps the world value to avoid dividing by zero.
        SetLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                       ps.z != 0 ? scale.z / ps.z : scale.z});
    }
    // The new parent may be active where the old one was not, or the reverse; the change is passed
    // down only if the effective state differs.
    bool hierarchy = owner->activeSelf && target->activeInHierarchy;
    if (hierarchy != owner->activeInHierarchy) owner->PropagateActive(hierarchy);
}

void Transform::SetLocalPosition(glm::vec3 p) {
    localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(glm::quat q) {
    // Normalizing stops rounding errors from building up over repeated rotations.
    localRotation = glm::normalize(q);
    MarkDirty();
}
glm::vec3 Transform::LocalEulerAngles() const { return EulerFromQuat(localRotation); }
void Transform::SetLocalEulerAngles(glm::vec3 d) { SetLocalRotation(QuatFromEuler(d)); }
void Transform::SetLocalScale(glm::vec3 s) {
    localScale = s;
    MarkDirty();
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }
void Transform::SetPosition(glm::vec3 p) {
    const Transform* parent = Parent();
    localPosition = parent ? glm::vec3(parent->WorldToLocal() * glm::vec4(p, 1.f)) : p;
    MarkDirty();
}
glm::quat Transform::Rotation() const {
    // Called only to refresh worldRotation, which is cached together with the matrix.
    LocalToWorld();
    return worldRotation;
}
void Transform::SetRotation(glm::quat q) {
    const Transform* parent = Parent();
    // World rotation is parent * local, so the parent's inverse goes on the left to recover the
    // local part.
    localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * q : q);
    MarkDirty();
}
glm::vec3 Transform::EulerAngles() const { return EulerFromQuat(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 d) { SetRotation(QuatFromEuler(d)); }
void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat q) {
    SetPosition(p);
    SetRotation(q);
}
glm::vec3 Transform::LossyScale() const {
    LocalToWorld();
    return worldScale;
}

void Transform::LookAt(glm::vec3 target, glm::vec3 up) {
    glm::vec3 d = target - Position();
    // A target at this position gives no direction, so the rotation is left as it is.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(LookRotation(d, up));
}

void Transform::Translate(glm::vec3 delta, Space space) {
    SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
    glm::quat r = QuatFromEuler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world
    // axes.
    if (space == Space::Self)
        SetLocalRotation(localRotation * r);
    else
        SetRotation(r * Rotation());
}

const glm::mat4& Transform::LocalToWorld() const {
    if (dirty) {
        glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition) * glm::mat4_cast(localRotation) *
                          glm::scale(glm::mat4(1.f), localScale);
        if (const Transform* parent = Parent()) {
            // This call must come first: it brings the parent's cached rotation and scale up to
            // date, and the next two lines read those fields directly.
            world = parent->LocalToWorld() * local;
            worldRotation = parent->worldRotation * localRotation;
            worldScale = parent->worldScale * localScale;
        } else {
            world = local;
            worldRotation = localRotation;
            worldScale = localScale;
        }
        dirty = false;
    }
    return world;
}

void Transform::MarkDirty() {
    // Counted even when already dirty. Descendants passed over by the early return keep their
    // version, so a version is only a sound marker if the pose was read when it was noted.
    ++version;
    // Already dirty: so is the whole subtree, and its watchers have been told.
    if (dirty) return;
    dirty = true;
    NotifyWatchers();
    for (auto& ch : owner->children) ch->transform.MarkDirty();
}

void Transform::AddWatcher(TransformWatcher& w) {
    // The link is stored in the watcher itself, so a watcher can be in only one list at a time.
    // The newest is told first.
    w.nextWatcher = watchers;
    watchers = &w;
}

void Transform::RemoveWatcher(TransformWatcher& w) {
    // p points at the link leading to the current watcher, so removing the first one needs no
    // special case. A watcher that isn't listed changes nothing.
    for (TransformWatcher** p = &watchers; *p; p = &(*p)->nextWatcher) {
        if (*p != &w) continue;
        *p = w.nextWatcher;
        w.nextWatcher = nullptr;
        return;
    }
}

void Transform::NotifyWatchers() {
    // The next link is read after the callback, so a watcher must not remove itself in
    // TransformChanged: its cleared link would end the walk early.
    for (TransformWatcher* w = watchers; w; w = w->nextWatcher) w->TransformChanged();
}

}  // namespace lf
