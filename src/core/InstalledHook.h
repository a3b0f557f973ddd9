#pragma once

namespace lf {

// A service the game core calls but a later subsystem provides (camera, screens, unlock store...).
// Until one is installed, Get() answers with the interface's own do-nothing defaults, so the core
// runs headless and in tests without null checks at every call.
template <class T>
class InstalledHook {
public:
    static T& Get() { return current ? *current : Fallback(); }
    static void Install(T* hook) { current = hook; }
    // Removes `hook` only if it is the one installed (a late destructor must not drop a newer one).
    static void Uninstall(T* hook) {
        if (current == hook) current = nullptr;
    }
    static bool IsInstalled() { return current != nullptr; }

private:
    static T& Fallback() {
        static T none;
        return none;
    }
    static inline T* current = nullptr;
};

}  // namespace lf
