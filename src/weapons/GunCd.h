#pragma once
#include "core/GameEnums.h"

namespace lf {

// One gun reloading after its clip ran out.
struct GunCd {
    GunType type = GunType::None;
    float fullCd = 0.f;  // the reloadCD it started with
    float leftCd = 0.f;  // seconds still to wait, in scaled time
};

}  // namespace lf
