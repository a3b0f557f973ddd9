/*
 * Keeps the last integer, the last float and a trigger count for each name in one small list
 * searched from the front. Setters create the entry they need, while getters only look and fall
 * back to zero.
 */
#include "crews/CharacterAnimator.h"

namespace lf {

CharacterAnimator::Param& CharacterAnimator::Find(std::string_view name) {
    for (auto& p : params)
        if (p.name == name) return p;
    // Adding an entry may move the whole list, so a reference from an earlier call must not be
    // kept across this one.
    params.push_back(Param{std::string(name)});
    return params.back();
}

const CharacterAnimator::Param* CharacterAnimator::FindConst(std::string_view name) const {
    for (auto& p : params)
        if (p.name == name) return &p;
    return nullptr;
}

void CharacterAnimator::SetInteger(std::string_view name, int value) {
    Find(name).intValue = value;
}

int CharacterAnimator::GetInteger(std::string_view name) const {
    const Param* p = FindConst(name);
    return p ? p->intValue : 0;
}

void CharacterAnimator::SetFloat(std::string_view name, float value) {
    Find(name).floatValue = value;
}

float CharacterAnimator::GetFloat(std::string_view name) const {
    const Param* p = FindConst(name);
    return p ? p->floatValue : 0.f;
}

void CharacterAnimator::SetTrigger(std::string_view name) {
    ++Find(name).triggers;
}

int CharacterAnimator::TriggerCount(std::string_view name) const {
    const Param* p = FindConst(name);
    return p ? p->triggers : 0;
}

}  // namespace lf
