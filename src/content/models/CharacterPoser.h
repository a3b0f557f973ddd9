#pragma once
#include "content/models/CharacterModels.h"
#include "crews/CharacterAnimator.h"

namespace lf {

// Procedural poses for a mannequin behind the game's animator interface: "Vehicle_Type" picks
// the rest pose, "Shoot" kicks the gun arm back for a moment, "Jump" throws the body into a
// leap. Disabling it (the character goes limp) leaves the bones to the ragdoll.
class CharacterPoser : public CharacterAnimator {
public:
    void Bind(const CharacterModel& model);
    const CharacterModel& Model() const { return model; }
    CharacterPose CurrentPose() const { return pose; }
    float Recoil() const { return recoil; }

    void SetInteger(std::string_view name, int value) override;
    void SetTrigger(std::string_view name) override;

    // Rest pose per "Vehicle_Type" number (the game's pose table).
    static CharacterPose PoseForVehicleType(int value);

    static constexpr float RecoilSeconds = 0.15f;
    static constexpr float RecoilDegrees = 25.f;

protected:
    void Update() override;

private:
    void Apply(CharacterPose p);
    void ApplyRecoil();

    CharacterModel model;
    CharacterPose pose = CharacterPose::Stand;
    glm::quat armRest{1.f, 0.f, 0.f, 0.f};
    glm::quat chestRest{1.f, 0.f, 0.f, 0.f};
    float recoil = 0.f;  // 1 right after a shot, down to 0
};

}  // namespace lf
