#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "platform/core/ManagerSingleton.h"
#include "platform/physics/RaycastHit.h"

namespace lf {

class Canvas;
class RectTransform;
class ShootListener;

// The aiming cursor and the aim ray. The cursor is a UI rect whose anchored position is a
// canvas point (anchored at the bottom-left of `canvasRect`); a ray from the camera through it
// picks a point, and a second ray from the gun's muzzle towards that point picks what the
// bullet would really hit.
class CursorManager : public ManagerSingleton<CursorManager> {
public:
    static constexpr float MinY = 0.55f;  // fractions of the canvas height
    static constexpr float MaxY = 0.9f;
    static constexpr float StartX = 0.5f;
    static constexpr float StartY = 0.7f;
    static constexpr float MoveMp = 3.f;
    static constexpr float RayLength = 50.f;
    static constexpr float PressedSize = 72.f;
    static constexpr float ReleasedSize = 90.f;
    static constexpr float PointerTweenSeconds = 0.1f;

    // What one aim ray found.
    struct AimResult {
        bool hit = false;
        ShootHitType type = ShootHitType::None;
        glm::vec3 point{0.f};
        ShootListener* listener = nullptr;
        bool target = false;
    };

    // Set in the scene.
    RectTransform* cursor = nullptr;
    RectTransform* pointer = nullptr;
    // The rect the cursor's area is measured in (the whole canvas); the cursor's canvas when empty.
    RectTransform* canvasRect = nullptr;

    // Built on Awake from the layer names.
    int BaseMask = 0;
    int CarsMask = 0;

    bool IsCursorEnabled() const { return isCursorEnabled; }
    void EnableCursor(bool enable);
    void SetIsCursorEnabled(bool enable) { EnableCursor(enable); }
    void SwipeStart(bool start);
    void BounceCursorOnShoot();
    // A held finger moved by `delta` screen pixels this frame.
    void UpdateCursorPosition(glm::vec2 delta);
    // The cursor moved by `delta` canvas units (the keyboard's or a controller's steering), and
    // the aim through its new place.
    void MoveCursor(glm::vec2 canvasDelta);

    // The cursor in canvas units, and the canvas size.
    glm::vec2 CursorPosition() const;
    glm::vec2 CanvasSize() const;
    // Aims through a screen point with the mask of the current encounter (no firing).
    AimResult Aim(glm::vec2 screenPoint) const;

protected:
    void Awake() override;
    void Start() override;

private:
    Canvas* FindCanvas() const;
    bool isCursorEnabled = false;
};

}  // namespace lf
