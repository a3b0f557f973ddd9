#pragma once

namespace lf {

// Follows one transform. TransformChanged is called when the world pose changes for the first
// time after it was last read (Position, Rotation, LocalToWorld and the like) and whenever the
// object's layer changes; a watcher that reads the pose when told hears about every change.
// Physics uses it to sync only what moved.
class TransformWatcher {
public:
    virtual void TransformChanged() = 0;

protected:
    TransformWatcher() = default;
    ~TransformWatcher() = default;
    TransformWatcher(const TransformWatcher&) = delete;
    TransformWatcher& operator=(const TransformWatcher&) = delete;

private:
    friend class Transform;
    TransformWatcher* nextWatcher = nullptr;
};

}  // namespace lf
