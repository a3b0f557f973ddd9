#pragma once
#include <glm/vec2.hpp>

#include "platform/core/Event.h"
#include "platform/core/ManagerSingleton.h"
#include "platform/core/Routine.h"

namespace lf {

class Gestures;

// One-finger play: the first touch of a level starts it; later touches arm the gun, steer the
// cursor while held and, when lifted, turn firing off (the player car dodges on that). The
// keyboard and controllers play the same way: the fire button is the finger going down and
// lifting, and their direction steers the cursor, held fire or not.
class PlayerInputManager : public ManagerSingleton<PlayerInputManager> {
public:
    static constexpr float DefaultArmingDelay = 0.2f;
    static constexpr int TargetFrameRate = 60;
    // Canvas units per second at full deflection: the cursor's band is crossed in about a second.
    static constexpr float PadCursorSpeed = 1000.f;

    // Every touch that starts in play.
    static inline Event<> OnMoveStarted;
    // Firing switched on or off.
    static inline Event<bool> OnShootActivated;

    // Set in the scene; Gestures::Instance() when left empty.
    Gestures* gestures = nullptr;

    bool ShootPressed() const { return shootPressed; }
    bool IsShooting() const { return isShooting; }

    // Gesture handlers (public so the autoplay bot and tests can drive them without a recogniser).
    void OnSwipeStart(glm::vec2 position, bool overUI);
    void OnSimpleTap(glm::vec2 position, bool overUI);
    void OnSwipe(glm::vec2 position, glm::vec2 delta, bool overUI);
    void OnSwipeEnd(glm::vec2 position, bool overUI);
    void OnPadFire(bool held);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static bool IsInPlay();
    void SetIsShooting(bool value);
    void SetShootPressed(bool value);
    Routine ArmingRoutine(float delay);

    bool shootPressed = false;
    bool isShooting = false;
    RoutineHandle arming;
    Gestures* subscribed = nullptr;
    Subscription startSwipe;
    Subscription startTap;
    Subscription held;
    Subscription up;
    Subscription padFire;
};

}  // namespace lf
