#pragma once
#include "platform/core/Component.h"

namespace lf {

// Size hints a layout group honours; negative means unset. Ignored children are left alone.
class LayoutElement : public Component {
public:
    float MinWidth = -1.f;
    float MinHeight = -1.f;
    bool IgnoreLayout = false;
};

}  // namespace lf
