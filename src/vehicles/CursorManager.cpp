/*
 * Cursor movement becomes shots here: each accepted move shifts the cursor, casts an aim through
 * the new point and passes a hit on to CarManager. Finger movement enters through
 * UpdateCursorPosition, which converts pixels to canvas units and calls MoveCursor; pad steering
 * calls MoveCursor directly. The enabled flag gates moves and press feedback, and Aim changes no
 * state, so it can be called without firing.
 */
#include "vehicles/CursorManager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/LevelManager.h"
#include "crews/CarViewBase.h"
#include "crews/ShootCarPartListener.h"
#include "crews/ShootDriverListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Ray.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "vehicles/CameraController.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarManager.h"

namespace lf {

namespace {

bool IsBaseEncounter() {
    const LevelManager* levels = LevelManager::Instance();
    const LevelConfig* config = levels ? levels->CurrentLevelConfig() : nullptr;
    // Without a level or its config the answer is false, so aiming falls back to the car mask.
    return config && config->CurrentCarType == CarType::EnemyBase;
}

}  // namespace

void CursorManager::Awake() {
    // Both masks include the floor, so aiming past a target can still give a point to shoot at.
    // Only the parts layer differs.
    BaseMask = LayerMask::GetMask({"BaseParts", "CarDriver", "Floor"});
    CarsMask = LayerMask::GetMask({"CarParts", "CarDriver", "Floor"});
}

void CursorManager::Start() {
    // Hidden until the battle view is reached (the scene may set the rect after Awake).
    if (cursor && !isCursorEnabled) cursor->GetGameObject()->SetActive(false);
}

Canvas* CursorManager::FindCanvas() const {
    if (canvasRect) return canvasRect->GetCanvas();
    return cursor ? cursor->GetCanvas() : nullptr;
}

glm::vec2 CursorManager::CanvasSize() const {
    if (canvasRect) return canvasRect->Size();
    return {Canvas::ReferenceWidth, Canvas::ReferenceHeight};
}

glm::vec2 CursorManager::CursorPosition() const {
    return cursor ? cursor->AnchoredPosition() : glm::vec2(0.f);
}

void CursorManager::EnableCursor(bool enable) {
    // Enabling an already enabled cursor must not throw it back to the start position.
    if (enable == isCursorEnabled) return;
    isCursorEnabled = enable;
    if (!cursor) return;
    cursor->GetGameObject()->SetActive(enable);
    if (!enable) return;
    const glm::vec2 size = CanvasSize();
    // On a canvas of 1000 by 2000 the cursor starts at 500, 1400.
    cursor->SetAnchoredPosition({StartX * size.x, StartY * size.y});
    if (pointer) {
        // A press tween still running would overwrite the size set on the next line.
        TweenService::Get().KillTweensOf(pointer->GetGameObject());
        pointer->SetSize(glm::vec2(ReleasedSize));
    }
}

void CursorManager::SwipeStart(bool start) {
    if (!isCursorEnabled || !pointer) return;
    GameObject* go = pointer->GetGameObject();
    TweenService& tweens = TweenService::Get();
    tweens.KillTweensOf(go);
    RectTransform* p = pointer;
    // Starting from the current size keeps a quick press and release from making the pointer jump.
    tweens
        .Value(p->Size().x, start ? PressedSize : ReleasedSize, PointerTweenSeconds,
               [p](float v) { p->SetSize(glm::vec2(v)); })
        .SetEase(Ease::InCubic)
        .SetTarget(go);
}

void CursorManager::BounceCursorOnShoot() {
    if (!cursor) return;
    GameObject* go = cursor->GetGameObject();
    TweenService& tweens = TweenService::Get();
    tweens.KillTweensOf(go);
    // Stopping a punch midway can leave the cursor enlarged, so the scale is reset before the next
    // one starts.
    go->GetTransform().SetLocalScale(glm::vec3(1.f));
    tweens.Scale(go, 1.15f, 0.3f).SetEase(Ease::Punch);
}

void CursorManager::UpdateCursorPosition(glm::vec2 delta) {
    const Canvas* canvas = FindCanvas();
    const float scale = canvas && canvas->ScaleFactor() > 0.f ? canvas->ScaleFactor() : 1.f;
    // A drag of 10 pixels at a canvas scale of 2 moves the cursor 3 * 10 / 2 = 15 units. A missing
    // or zero scale counts as 1, which avoids dividing by zero.
    MoveCursor(MoveMp * delta / scale);
}

void CursorManager::MoveCursor(glm::vec2 canvasDelta) {
    if (!isCursorEnabled || !cursor) return;
    const Canvas* canvas = FindCanvas();
    const float scale = canvas && canvas->ScaleFactor() > 0.f ? canvas->ScaleFactor() : 1.f;
    glm::vec2 p = cursor->AnchoredPosition() + canvasDelta;
    // The ray goes through the unclamped point; only the drawn cursor stays in its area.
    const glm::vec2 screen = canvas ? canvas->CanvasToScreen(p) : p * scale;
    const glm::vec2 size = CanvasSize();
    p.x = std::clamp(p.x, 0.f, size.x);
    // On a canvas 2000 high the cursor stays between 1100 and 1800. The clamped point is the one
    // stored, so movement past the edge does not build up and the cursor turns back at once.
    p.y = std::clamp(p.y, MinY * size.y, MaxY * size.y);
    cursor->SetAnchoredPosition(p);

    const AimResult aim = Aim(screen);
    // When nothing is hit, CarManager is not called, so this move neither aims nor fires.
    if (!aim.hit) return;
    if (CarManager* cars = CarManager::Instance())
        cars->PlayerHit(aim.type, aim.point, aim.listener, aim.target);
}

CursorManager::AimResult CursorManager::Aim(glm::vec2 screenPoint) const {
    AimResult result;
    const CameraController* rig = CameraController::Instance();
    const Camera* cam = rig && rig->MainCamera() ? rig->MainCamera() : Camera::Main();
    if (!cam) return result;
    const bool base = IsBaseEncounter();
    const int mask = base ? BaseMask : CarsMask;

    const Ray ray = cam->ScreenPointToRay(screenPoint);
    RaycastHit first;
    if (!Physics::Raycast(ray.Origin, ray.Direction, RayLength, mask, first)) return result;

    // From the muzzle towards the picked point: what the bullet would meet first.
    const CarManager* cars = CarManager::Instance();
    const CarBase* player = cars ? cars->CurrentCarPlayer() : nullptr;
    const auto* view = player ? dynamic_cast<const CarViewBase*>(player->MainCarView()) : nullptr;
    const Transform* muzzle = view ? view->BulletStartRoot() : nullptr;
    const RaycastHit* nearest = &first;
    RaycastHit fromMuzzle;
    if (muzzle) {
        const glm::vec3 from = muzzle->Position();
        const glm::vec3 to = first.Point - from;
        // Normalising a zero vector has no valid result, so a picked point at the muzzle itself
        // counts as a miss.
        if (glm::dot(to, to) < 1e-12f) return result;
        // This ray has the full length rather than ending at the picked point, and anything nearer
        // on the way wins. If it meets nothing, the whole aim is a miss; with no muzzle the
        // camera's pick stands.
        if (!Physics::Raycast(from, glm::normalize(to), RayLength, mask, fromMuzzle)) return result;
        nearest = &fromMuzzle;
    }

    result.hit = true;
    result.point = nearest->Point;
    const GameObject* object =
        nearest->HitCollider ? nearest->HitCollider->GetGameObject() : nearest->HitObject;
    // Drivers are checked first, so an object with both listeners counts as a driver. With
    // neither, the hit keeps type None and no target, which PlayerHit treats as a shot at the bare
    // point.
    if (auto* driver = object ? object->GetComponent<ShootDriverListener>() : nullptr) {
        result.type = base ? ShootHitType::BaseDriver : ShootHitType::CarDriver;
        result.listener = driver;
        result.target = true;
    } else if (auto* part = object ? object->GetComponent<ShootCarPartListener>() : nullptr) {
        result.type = base ? ShootHitType::BaseHit : ShootHitType::CarHit;
        result.listener = part;
        result.target = true;
    }
    return result;
}

}  // namespace lf
