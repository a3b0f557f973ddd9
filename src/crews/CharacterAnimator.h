#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/BaseBehaviour.h"

namespace lf {

// The pose driver of a character. The integer "Vehicle_Type" picks the seated or standing pose,
// the triggers "Shoot" and "Jump" play one-shot moves. The procedural poser in content derives
// from it; on its own it only keeps what it was told, which is all headless runs need.
class CharacterAnimator : public BaseBehaviour {
public:
    static constexpr std::string_view VehicleType = "Vehicle_Type";
    static constexpr std::string_view ShootTrigger = "Shoot";
    static constexpr std::string_view JumpTrigger = "Jump";

    virtual void SetInteger(std::string_view name, int value);
    // 0 for a name never set.
    int GetInteger(std::string_view name) const;
    virtual void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    virtual void SetTrigger(std::string_view name);
    // How many times the trigger fired since creation.
    int TriggerCount(std::string_view name) const;

private:
    struct Param {
        std::string name;
        int intValue = 0;
        float floatValue = 0.f;
        int triggers = 0;
    };
    Param& Find(std::string_view name);
    const Param* FindConst(std::string_view name) const;

    std::vector<Param> params;  // a handful of names, set rarely
};

}  // namespace lf
