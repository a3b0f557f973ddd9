/*
 * Turns the integer and trigger calls made on a character's animator into fixed mannequin poses,
 * passing each call to the base animator first.
 */
#include "content/crews/CharacterPoser.h"

namespace lf {

CharacterPose CharacterPoser::PoseOf(int vehicleType) {
    switch (vehicleType) {
        case 0:  // car driver
        case 3:  // car sitter
            return CharacterPose::Sit;
        case 1:  // biker
            return CharacterPose::Ride;
        case 4:  // seated gunner
            return CharacterPose::SitAim;
        case 2:  // gunner
        case 8:  // boss
            return CharacterPose::StandAim;
        case 7:  // roof jumper
            return CharacterPose::Crouch;
        default:  // shopkeepers, provokers
            return CharacterPose::Stand;
    }
}

void CharacterPoser::SetInteger(std::string_view name, int value) {
    CharacterAnimator::SetInteger(name, value);
    // A poser that is disabled, or whose model has no root yet, keeps the pose it has, though the
    // base class has already taken the value.
    if (name == VehicleType && Enabled() && Model.Root) SetPose(Model, PoseOf(value));
}

void CharacterPoser::SetTrigger(std::string_view name) {
    CharacterAnimator::SetTrigger(name);
    if (name == JumpTrigger && Enabled() && Model.Root) SetPose(Model, CharacterPose::Leap);
}

}  // namespace lf
