/*
 * Treats a set of points as the convex hull around them. SetPoints keeps two copies in step: the
 * plain list feeds the simulated shape, the bounds and the volume, while the Bullet point cloud in
 * Hull serves nearest-point queries. An empty set is allowed and gives an empty shape, zero volume
 * and a box of no size.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btConvexPointCloudShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "platform/physics/BulletConvert.h"

namespace lf {

// The cloud shape keeps a pointer into the array rather than its own copy, so after the array is
// resized it must be given the points again.
struct MeshCollider::Hull {
    btAlignedObjectArray<btVector3> points;
    btConvexPointCloudShape shape;
};

MeshCollider::MeshCollider() : hull(std::make_unique<Hull>()) {}
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetPoints(std::vector<glm::vec3> value) {
    points = std::move(value);
    hull->points.resize(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) hull->points[static_cast<int>(i)] = ToBt(points[i]);
    // Comes after the resize, which may move the storage. An empty array has no first element to
    // point at, hence the null.
    hull->shape.setPoints(hull->points.size() ? &hull->points[0] : nullptr, hull->points.size(), false);
    // Without a margin, distances are measured to the hull itself.
    hull->shape.setMargin(0.f);
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(glm::vec3 scale) const {
    if (points.empty()) return std::make_unique<btEmptyShape>();
    auto shape = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds update, which then runs once after the loop instead of for
    // every point.
    for (const glm::vec3& p : points) shape->addPoint(ToBt(p), false);
    shape->recalcLocalAabb();
    shape->optimizeConvexHull();
    shape->setLocalScaling(ToBt(scale));
    // The margin sits outside the points: keep it thin so pieces rest close to their surface.
    shape->setMargin(0.01f);
    return shape;
}

glm::vec3 MeshCollider::ClosestPointLocal(glm::vec3 local, glm::vec3 scale) const {
    if (points.empty()) return glm::vec3(0.f);
    // The scale stays on the kept shape between calls, so each query sets its own.
    hull->shape.setLocalScaling(ToBt(scale));
    // A sphere of radius zero stands in for the query point, as GJK works between two convex
    // shapes.
    btSphereShape point(0.f);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&point, &hull->shape, &simplex, &epa);
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = btTransform(btQuaternion::getIdentity(), ToBt(local));
    input.m_transformB = btTransform::getIdentity();
    btPointCollector out;
    gjk.getClosestPoints(input, out, nullptr);
    // No result or a negative distance: the point is inside the hull.
    if (!out.m_hasResult || out.m_distance <= 0.f) return local;
    // The hull was placed at the identity, so this "world" point is already in the shape frame.
    return ToGlm(out.m_pointInWorld);
}

lf::Bounds MeshCollider::BoundsInFrame(const ShapeFrame& f) const {
    if (points.empty()) return lf::Bounds(f.Position, glm::vec3(0.f));
    // Starting limits that the first point replaces; the empty set has returned by now, so they
    // don't reach FromMinMax.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& p : points) {
        const glm::vec3 w = f.Position + f.Rotation * (p * f.Scale);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return lf::Bounds::FromMinMax(lo, hi);
}

// Measures the box around the scaled points, not the hull: a corner tetrahedron with unit edges
// along the axes counts as 1 instead of 1/6, and a flat set lying in an axis plane as 0.
float MeshCollider::Volume(glm::vec3 scale) const {
    if (points.empty()) return 0.f;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& p : points) {
        lo = glm::min(lo, p * scale);
        hi = glm::max(hi, p * scale);
    }
    const glm::vec3 s = hi - lo;
    return s.x * s.y * s.z;
}

// The middle of that same box, not the mean of the points, so crowded vertices don't pull it: x
// values 0, 0, 0 and 4 give 2, not 1.
glm::vec3 MeshCollider::LocalCentroid(glm::vec3 scale) const {
    if (points.empty()) return glm::vec3(0.f);
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& p : points) {
        lo = glm::min(lo, p * scale);
        hi = glm::max(hi, p * scale);
    }
    return (lo + hi) * 0.5f;
}

}  // namespace lf
