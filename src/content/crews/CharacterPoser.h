#pragma once
#include "content/models/CharacterModels.h"
#include "crews/CharacterAnimator.h"

namespace lf {

// Poses a mannequin from what the character code tells its animator: the seat or stance of
// "Vehicle_Type", a leap on "Jump". Disabled once the ragdoll takes over.
class CharacterPoser : public CharacterAnimator {
public:
    CharacterModel Model;

    void SetInteger(std::string_view name, int value) override;
    void SetTrigger(std::string_view name) override;

    static CharacterPose PoseOf(int vehicleType);
};

}  // namespace lf
