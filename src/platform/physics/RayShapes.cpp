#include "platform/physics/RayShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lf {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// What a ray meets in one convex piece of a shape.
enum class Meet { Miss, Inside, Enters };

struct Entry {
    Meet meet = Meet::Miss;
    float t = kInfinity;
    glm::vec3 normal{0.f};
};

Entry Slab(glm::vec3 o, glm::vec3 d, glm::vec3 half) {
    float tNear = -kInfinity, tFar = kInfinity;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-20f) {
            if (std::fabs(o[i]) > half[i]) return {};
            continue;
        }
        const float inv = 1.f / d[i];
        const float t1 = (-half[i] - o[i]) * inv;
        const float t2 = (half[i] - o[i]) * inv;
        const float lo = std::min(t1, t2);
        if (lo > tNear) {
            tNear = lo;
            axis = i;
        }
        tFar = std::min(tFar, std::max(t1, t2));
        if (tNear > tFar) return {};
    }
    if (tFar < 0.f) return {};
    if (tNear < 0.f || axis < 0) return {Meet::Inside};
    Entry e{Meet::Enters, tNear};
    e.normal[axis] = d[axis] > 0.f ? -1.f : 1.f;
    return e;
}

Entry Ball(glm::vec3 o, glm::vec3 d, glm::vec3 center, float r) {
    const glm::vec3 oc = o - center;
    const float b = glm::dot(oc, d);
    if (glm::dot(oc, oc) < r * r) return {Meet::Inside};
    if (b > 0.f) return {};
    // The squared distance of the ray from the centre, without the cancellation of b² - |oc|².
    const glm::vec3 across = oc - b * d;
    const float h = r * r - glm::dot(across, across);
    if (h < 0.f) return {};
    const float t = -b - std::sqrt(h);
    return {Meet::Enters, t, (oc + t * d) / r};
}

// The round side of a capsule: the points within r of the segment a..b, entered from the side.
Entry Tube(glm::vec3 o, glm::vec3 d, glm::vec3 a, glm::vec3 b, float r) {
    const glm::vec3 ab = b - a;
    const float length = glm::length(ab);
    if (length < 1e-12f) return {};
    const glm::vec3 u = ab / length;
    const glm::vec3 oa = o - a;
    const glm::vec3 dAcross = d - glm::dot(d, u) * u;
    const glm::vec3 oAcross = oa - glm::dot(oa, u) * u;
    const float aa = glm::dot(dAcross, dAcross);
    if (aa < 1e-12f) return {};  // along the axis: only the caps can be met
    const float bb = glm::dot(oAcross, dAcross);
    const float cc = glm::dot(oAcross, oAcross) - r * r;
    if (cc < 0.f) return {};  // already within the radius: the side can't be entered
    const float disc = bb * bb - aa * cc;
    if (disc < 0.f) return {};
    const float t = (-bb - std::sqrt(disc)) / aa;
    if (t < 0.f) return {};
    const float y = glm::dot(oa + t * d, u);
    if (y < 0.f || y > length) return {};
    return {Meet::Enters, t, (oAcross + t * dAcross) / r};
}

Entry CapsuleEntry(glm::vec3 o, glm::vec3 d, glm::vec3 a, glm::vec3 b, float r) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float s = len2 > 0.f ? std::clamp(glm::dot(o - a, ab) / len2, 0.f, 1.f) : 0.f;
    const glm::vec3 off = o - (a + s * ab);
    if (glm::dot(off, off) < r * r) return {Meet::Inside};
    Entry best;
    for (const Entry& e : {Tube(o, d, a, b, r), Ball(o, d, a, r), Ball(o, d, b, r)})
        if (e.meet == Meet::Enters && e.t < best.t) best = e;
    return best;
}

// A convex piece or a union of them, entered first at the nearest entry; inside any, inside all.
void Join(Entry& into, const Entry& e) {
    if (into.meet == Meet::Inside) return;
    if (e.meet == Meet::Inside || (e.meet == Meet::Enters && e.t < into.t)) into = e;
}

Entry RoundedBoxEntry(glm::vec3 o, glm::vec3 d, glm::vec3 half, float rounding) {
    const float m = std::clamp(rounding, 0.f, std::min({half.x, half.y, half.z}));
    const glm::vec3 inner = half - glm::vec3(m);
    const Entry outer = Slab(o, d, half);
    if (outer.meet == Meet::Miss) return outer;
    if (outer.meet == Meet::Enters) {
        // Entered through the flat part of a face: nothing rounded comes first.
        const glm::vec3 p = o + outer.t * d;
        bool flat = true;
        for (int i = 0; i < 3; ++i)
            if (outer.normal[i] == 0.f && std::fabs(p[i]) > inner[i]) flat = false;
        if (flat) return outer;
    }
    // Near an edge or a corner: the box is three slabs grown by the rounding along one axis
    // each, and twelve edges of that radius.
    Entry e;
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 h = inner;
        h[axis] += m;
        Join(e, Slab(o, d, h));
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int i = (axis + 1) % 3, j = (axis + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            glm::vec3 c(0.f);
            c[i] = corner & 1 ? inner[i] : -inner[i];
            c[j] = corner & 2 ? inner[j] : -inner[j];
            glm::vec3 a = c, b = c;
            a[axis] = -inner[axis];
            b[axis] = inner[axis];
            Join(e, CapsuleEntry(o, d, a, b, m));
        }
    }
    return e;
}

// Starts the ray just outside the shape's bounding sphere when it begins further away, so the
// quadratic terms stay small, then reports the distance from the real origin.
template <class Test>
bool Cast(glm::vec3 origin, glm::vec3 dir, float bound, float maxDistance, RayShapeHit& hit, Test test) {
    const float skip = std::max(0.f, -glm::dot(origin, dir) - bound);
    if (skip >= maxDistance) return false;
    const Entry e = test(origin + skip * dir);
    if (e.meet != Meet::Enters) return false;
    const float t = e.t + skip;
    if (!(t < maxDistance)) return false;
    hit.Distance = t;
    hit.Normal = glm::normalize(e.normal);
    return true;
}

}  // namespace

bool RayShapes::RoundedBox(glm::vec3 origin, glm::vec3 dir, glm::vec3 half, float rounding, float maxDistance,
                           RayShapeHit& hit) {
    return Cast(origin, dir, glm::length(half), maxDistance, hit,
                [&](glm::vec3 o) { return RoundedBoxEntry(o, dir, half, rounding); });
}

bool RayShapes::Sphere(glm::vec3 origin, glm::vec3 dir, float radius, float maxDistance, RayShapeHit& hit) {
    return Cast(origin, dir, radius, maxDistance, hit,
                [&](glm::vec3 o) { return Ball(o, dir, glm::vec3(0.f), radius); });
}

bool RayShapes::Capsule(glm::vec3 origin, glm::vec3 dir, int axis, float halfSegment, float radius,
                        float maxDistance, RayShapeHit& hit) {
    glm::vec3 b(0.f);
    b[std::clamp(axis, 0, 2)] = halfSegment;
    return Cast(origin, dir, halfSegment + radius, maxDistance, hit,
                [&](glm::vec3 o) { return CapsuleEntry(o, dir, -b, b, radius); });
}

}  // namespace lf
