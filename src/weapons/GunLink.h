#pragma once
#include "core/GameEnums.h"
#include "platform/core/Template.h"

namespace lf {

class GunBase;

// A gun template with the type its gun carries, so the catalogue can pick one without building it.
struct GunLink {
    GunType type = GunType::None;
    Template<GunBase> link;
};

}  // namespace lf
