/*
 * Decides that the level is won by comparing the player car's z position with the line's own, once
 * per frame. StartWatch runs the routine; SetIsFinished stops it, then tells the guns and the
 * camera and opens the congratulations screen.
 */
#include "core/FinishLine.h"

#include "platform/core/Transform.h"
#include "ui/GUIScreenManager.h"
#include "vehicles/CameraController.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarManager.h"
#include "weapons/GunsManager.h"

namespace lf {

void FinishLine::SetIsFinished(bool value) {
    // A repeated call with the same value does nothing, so the screen is not opened twice.
    if (value == isFinished) return;
    StopFinishCoroutine();
    isFinished = value;
    if (!value) return;
    if (GunsManager* guns = GunsManager::Instance()) guns->RemoveGunsCd();
    if (CameraController* camera = CameraController::Instance()) camera->SetCameraFollow(false);
    if (GUIScreenManager* screens = GUIScreenManager::Instance())
        screens->ShowScreenWithId(ScreenId::Congrat);
}

void FinishLine::StopFinishCoroutine() {
    StopRoutine(watch);
}

void FinishLine::StartWatch() {
    StopFinishCoroutine();
    watch = StartRoutine(FinishWatch());
}

Routine FinishLine::FinishWatch() {
    while (true) {
        // Looked up anew each frame, since the car may not exist yet; while there is none the
        // watch goes on waiting.
        const CarManager* cars = CarManager::Instance();
        const CarBase* player = cars ? cars->CurrentCarPlayer() : nullptr;
        if (player && player->GetTransform().Position().z > GetTransform().Position().z) {
            // Stopping the watch from inside it only marks it; finish the step and leave.
            SetIsFinished(true);
            co_return;
        }
        co_await NextFrame();
    }
}

}  // namespace lf
