#pragma once

namespace lf {

class Object;
class ShootListener;

// One collider a rocket blast found, as the splash rules need it. Identity fields are only
// compared, never dereferenced.
struct SplashHit {
    // The detachable piece on the collider's object, if any.
    const Object* drop = nullptr;
    ShootListener* dropListener = nullptr;
    // Its listener is a part listener that can still be shot off.
    bool dropCanBeDropped = false;
    // The car view the piece hangs on; null when it is not connected to one.
    const Object* view = nullptr;
    // For a character's collider (no drop): the character and its hit listener.
    const Object* character = nullptr;
    ShootListener* characterListener = nullptr;
    bool isDriver = false;
};

}  // namespace lf
