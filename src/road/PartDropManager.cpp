#include "road/PartDropManager.h"

#include "platform/core/Random.h"

namespace lf {

namespace {

// Every enabled setting of the side with the asked finish flag, pooled over all entries of the
// side, then one of them uniformly. The candidates live on the stack: drops happen in bursts.
template <class C, class ListOf>
const C* Pick(const std::vector<DropDefaults>& all, DropType type, bool onFinish, ListOf listOf) {
    constexpr int MaxCandidates = 32;
    const C* candidates[MaxCandidates];
    int count = 0;
    for (const DropDefaults& d : all) {
        if (d.type != type) continue;
        for (const C& c : listOf(d))
            if (c.enabled && c.onFinish == onFinish && count < MaxCandidates) candidates[count++] = &c;
    }
    if (count == 0) return nullptr;
    return candidates[Random::Range(0, count)];
}

}  // namespace

const PushDrop* PartDropManager::GetPushConfig(DropType type, bool onFinish) const {
    return Pick<PushDrop>(
        _dropConfig, type, onFinish,
        [](const DropDefaults& d) -> const std::vector<PushDrop>& { return d._pushConfigs; });
}

const RotateDrop* PartDropManager::GetRotateConfig(DropType type, bool onFinish) const {
    return Pick<RotateDrop>(
        _dropConfig, type, onFinish,
        [](const DropDefaults& d) -> const std::vector<RotateDrop>& { return d._rotateConfigs; });
}

}  // namespace lf
