/*
 * Maps the reference canvas onto a viewport by height: a 540x960 viewport gives scale 0.5 and
 * origin x equal to v.x.
 */
#include "platform/ui/Canvas.h"

namespace lf {

void Canvas::SetViewport(const UiViewport& v) {
    viewport = v;
    scale = v.height > 0.f ? v.height / ReferenceHeight : 1.f;
    origin = {v.x + (v.width - ReferenceWidth * scale) * 0.5f, v.y};
}

}  // namespace lf
