/*
 * Works on corners rather than on the stored centre and half size: the tests compare Min() and
 * Max() axis by axis, and growing a box rebuilds it through FromMinMax.
 */
#include "platform/physics/Bounds.h"

namespace lf {

bool Bounds::Intersects(const Bounds& other) const {
    const glm::vec3 aMin = Min(), aMax = Max(), bMin = other.Min(), bMax = other.Max();
    return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y && aMin.z <= bMax.z &&
           bMin.z <= aMax.z;
}

bool Bounds::Contains(glm::vec3 p) const {
    const glm::vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

glm::vec3 Bounds::ClosestPoint(glm::vec3 p) const {
    return glm::clamp(p, Min(), Max());
}

// The current box always counts, even a default one: a point at the origin grown by (2, 0, 0)
// spans 0 to 2 on x.
void Bounds::Encapsulate(glm::vec3 p) {
    *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

}  // namespace lf
