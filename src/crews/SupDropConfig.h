#pragma once
#include "core/GameEnums.h"

namespace lf {

class FakeDrop;

// One possible supply drop on a view.
struct SupDropConfig {
    // Always shown from level 2 on, whatever the random choice.
    bool forcedDrop = false;
    SupDropType type = SupDropType::None;
    FakeDrop* drop = nullptr;
};

}  // namespace lf
