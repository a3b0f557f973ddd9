#include "content/garage/GarageRoomContent.h"

#include <cmath>

#include "content/models/GarageModels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "ui/GarageRoom.h"

namespace lf {

namespace {

// The car sits in the upper part of the screen, above the garage's pages.
constexpr float CarViewportHeight = 0.68f;
// The model's framing is wide for a portrait screen: come this much closer.
constexpr float CameraCloser = 0.62f;

}  // namespace

Template<GarageRoom> GarageRoomContent::Room() {
    return Template<GarageRoom>("GarageRoom", [](GameObject* root) {
        const GarageModel model = BuildGarageModel(root);
        auto* room = root->AddComponent<GarageRoom>();
        room->stand = model.Stand;
        room->carRoot = model.CarRoot;
        GameObject* eye = root->CreateChild("GarageCamera");
        Camera* camera = eye->AddComponent<Camera>();
        camera->FieldOfView = 50.f;
        camera->NearClip = 0.3f;
        camera->FarClip = 120.f;
        camera->BackgroundColor = {0.12f, 0.12f, 0.16f, 1.f};
        camera->IsMain = true;
        const glm::vec3 pos = model.CameraTarget + (model.CameraPosition - model.CameraTarget) * CameraCloser;
        // Aim below the car by the angle that lifts it to its place on the screen.
        const float dist = glm::length(model.CameraTarget - pos);
        const float ndc = CarViewportHeight * 2.f - 1.f;
        const float tilt = std::atan(ndc * std::tan(glm::radians(camera->FieldOfView * 0.5f)));
        eye->GetTransform().SetLocalPosition(pos);
        eye->GetTransform().LookAt(root->GetTransform().Position() + model.CameraTarget -
                                   glm::vec3(0.f, dist * std::tan(tilt), 0.f));
        room->roomCamera = camera;
        return room;
    });
}

}  // namespace lf
