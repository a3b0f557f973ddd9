/*
 * Turns animator integers and triggers into bone rotations on a bound mannequin. A pose change
 * goes through SetPose, then records the right upper arm and chest rotations as rest values.
 * Recoil is a separate fading amount laid over those two rests, so every frame starts from them
 * and the kick cannot accumulate.
 */
#include "content/models/CharacterPoser.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"

namespace lf {

void CharacterPoser::Bind(const CharacterModel& m) {
    model = m;
    // The pose is stored even with no model bound, so one picked before Bind takes effect here.
    Apply(pose);
}

CharacterPose CharacterPoser::PoseForVehicleType(int value) {
    switch (value) {
        case 0:
            return CharacterPose::Sit;  // car driver, player
        case 1:
            return CharacterPose::Ride;  // bike driver
        case 2:
            return CharacterPose::StandAim;  // gunner
        case 3:
        case 4:
            return CharacterPose::SitAim;  // sitter, gunner sitter
        case 7:
            return CharacterPose::Crouch;  // roof jumper
        case 8:
            return CharacterPose::StandAim;  // big boss
        default:
            return CharacterPose::Stand;  // shopkeepers, provoker
    }
}

void CharacterPoser::SetInteger(std::string_view name, int value) {
    CharacterAnimator::SetInteger(name, value);
    if (name == VehicleType) Apply(PoseForVehicleType(value));
}

void CharacterPoser::SetTrigger(std::string_view name) {
    CharacterAnimator::SetTrigger(name);
    if (name == ShootTrigger) {
        recoil = 1.f;
        ApplyRecoil();
    } else if (name == JumpTrigger) {
        // Cleared first, because Apply lays any remaining recoil over the new pose.
        recoil = 0.f;
        Apply(CharacterPose::Leap);
    }
}

void CharacterPoser::Update() {
    if (recoil <= 0.f) return;
    recoil = std::max(0.f, recoil - Time::DeltaTime() / RecoilSeconds);
    ApplyRecoil();
}

void CharacterPoser::Apply(CharacterPose p) {
    pose = p;
    if (!model.Root) return;
    SetPose(model, p);
    // Read before recoil goes back on, or the kick would become part of the rest.
    armRest = model.Bone(BoneId::UpperArmR)->GetTransform().LocalRotation();
    chestRest = model.Bone(BoneId::Chest)->GetTransform().LocalRotation();
    if (recoil > 0.f) ApplyRecoil();
}

void CharacterPoser::ApplyRecoil() {
    if (!model.Root) return;
    // The arm swings up and the chest rocks back, then both ease home.
    const float k = recoil * recoil;
    model.Bone(BoneId::UpperArmR)
        ->GetTransform()
        .SetLocalRotation(armRest * QuatFromEuler(glm::vec3(-RecoilDegrees * k, 0.f, 0.f)));
    model.Bone(BoneId::Chest)
        ->GetTransform()
        .SetLocalRotation(chestRest * QuatFromEuler(glm::vec3(-RecoilDegrees * 0.3f * k, 0.f, 0.f)));
}

}  // namespace lf
