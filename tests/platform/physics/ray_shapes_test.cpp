/*
 * Checks the exact ray casts against rounded boxes, spheres and capsules centred at the origin.
 * Cast sends a shape description to the matching RayShapes function, and Sdf works out the
 * distance to the same shape in a separate way. The first test compares casts with distances and
 * normals found by hand, and the second searches along random rays with Sdf and expects the same
 * hit, miss and entry point. Cast and Sdf must read ShapeCase alike, or the comparison means
 * nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/physics/RayShapes.h"

namespace lf {
namespace {

enum class Shape { Box, Sphere, Capsule };

struct ShapeCase {
    Shape shape;
    // The outer half size with the rounding included, since Sdf takes the rounding off before
    // adding it back.
    glm::vec3 half{0.f};  // box
    float round = 0.f;    // box rounding, sphere and capsule radius
    // The round caps come on top: 0.75 with a radius of 0.25 reaches up to y = 1.
    float segment = 0.f;  // capsule half segment along y
};

bool Cast(const ShapeCase& s, glm::vec3 o, glm::vec3 d, float maxDistance, RayShapeHit& hit) {
    switch (s.shape) {
        case Shape::Box:
            return RayShapes::RoundedBox(o, d, s.half, s.round, maxDistance, hit);
        case Shape::Sphere:
            return RayShapes::Sphere(o, d, s.round, maxDistance, hit);
        case Shape::Capsule:
            // The 1 selects the y axis, the same one along which Sdf clamps.
            return RayShapes::Capsule(o, d, 1, s.segment, s.round, maxDistance, hit);
    }
    return false;
}

// Signed distance to the shape: the independent answer the casts are checked against.
float Sdf(const ShapeCase& s, glm::vec3 p) {
    switch (s.shape) {
        case Shape::Box: {
            const glm::vec3 q = glm::abs(p) - (s.half - glm::vec3(s.round));
            // The first term counts outside the shrunken box and the second inside it. With half
            // size (1, 0.5, 1) and rounding 0.04, the point (0, 0, -5) gives 4.04 + 0 - 0.04 = 4,
            // and the centre gives 0 - 0.46 - 0.04 = -0.5.
            return glm::length(glm::max(q, glm::vec3(0.f))) + std::min(std::max({q.x, q.y, q.z}), 0.f) -
                   s.round;
        }
        case Shape::Sphere:
            return glm::length(p) - s.round;
        case Shape::Capsule:
            // Clamping y finds the nearest point on the capsule's inner segment. For half segment
            // 0.75 and radius 0.25, the point (0, 0.9, 0) gives 0.15 - 0.25 = -0.1, which is
            // inside.
            return glm::length(p - glm::vec3(0.f, std::clamp(p.y, -s.segment, s.segment), 0.f)) - s.round;
    }
    return 0.f;
}

TEST(RayShapesTest, FacesEdgesCapsAndTheLimits) {
    const ShapeCase box{Shape::Box, {1.f, 0.5f, 1.f}, 0.04f};
    const ShapeCase ball{Shape::Sphere, {}, 0.5f};
    const ShapeCase capsule{Shape::Capsule, {}, 0.25f, 0.75f};
    const glm::vec3 z(0, 0, 1);
    struct Case {
        const char* what;
        ShapeCase shape;
        glm::vec3 origin, dir;
        // The box face is 4 m away, and the cases expect a reach of exactly 4 to miss and 4.001 to
        // hit.
        float maxDistance;
        bool hits;
        // For the ball at x = 0.3 the surface lies sqrt(0.25 - 0.09) = 0.4 before the centre. For
        // the capsule's cap at x = 0.2 it lies sqrt(0.0625 - 0.04) = 0.15 above the cap's centre
        // at 0.75, so a ray from y = 3 travels 2.1.
        float distance;
        // Zero means that the normal is not checked.
        glm::vec3 normal;
    } cases[] = {
        {"box face", box, {0.3f, 0.2f, -5}, z, 50, true, 4.f, {0, 0, -1}},
        {"box face from above", box, {0.3f, 3, 0.4f}, {0, -1, 0}, 50, true, 2.5f, {0, 1, 0}},
        // The corner is rounded by 0.04: 0.995, 0.495 clears it (0.049 from the rounding's
        // centre), 0.98, 0.48 meets it 0.0117 behind the flat face.
        {"past the rounded edge", box, {0.995f, 0.495f, -5}, z, 50, false, 0, {}},
        {"on the rounded edge",
         box,
         {0.98f, 0.48f, -5},
         z,
         50,
         true,
         4.f + 0.04f - std::sqrt(0.04f * 0.04f - 2 * 0.02f * 0.02f),
         {}},
        {"starts inside the box", box, {0, 0, 0}, z, 50, false, 0, {}},
        {"box behind the ray", box, {0, 0, 5}, z, 50, false, 0, {}},
        {"box beyond the reach", box, {0, 0, -5}, z, 4.f, false, 0, {}},
        {"box just within the reach", box, {0, 0, -5}, z, 4.001f, true, 4.f, {0, 0, -1}},
        {"sphere", ball, {0, 0, -3}, z, 50, true, 2.5f, {0, 0, -1}},
        {"sphere off centre", ball, {0.3f, 0, -3}, z, 50, true, 3.f - 0.4f, {0.6f, 0, -0.8f}},
        {"sphere missed", ball, {0.51f, 0, -3}, z, 50, false, 0, {}},
        {"starts inside the sphere", ball, {0, 0.1f, 0}, z, 50, false, 0, {}},
        {"capsule side", capsule, {0, 0.5f, -3}, z, 50, true, 2.75f, {0, 0, -1}},
        {"capsule cap from below", capsule, {0, -4, 0}, {0, 1, 0}, 50, true, 3.f, {0, -1, 0}},
        {"capsule cap edge",
         capsule,
         {0.2f, 3, 0},
         {0, -1, 0},
         50,
         true,
         3.f - 0.75f - 0.15f,
         {0.8f, 0.6f, 0}},
        {"past the capsule", capsule, {0.26f, 0, -3}, z, 50, false, 0, {}},
        {"starts inside the capsule", capsule, {0, 0.9f, 0}, z, 50, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RayShapeHit hit;
        ASSERT_EQ(Cast(c.shape, c.origin, glm::normalize(c.dir), c.maxDistance, hit), c.hits);
        if (!c.hits) continue;
        EXPECT_NEAR(hit.Distance, c.distance, 1e-4f);
        if (c.normal != glm::vec3(0.f)) {
            EXPECT_NEAR(hit.Normal.x, c.normal.x, 1e-4f);
            EXPECT_NEAR(hit.Normal.y, c.normal.y, 1e-4f);
            EXPECT_NEAR(hit.Normal.z, c.normal.z, 1e-4f);
        }
    }
}

// Random rays from up to 20 m away, aimed at and around each shape, against the signed
// distance along the ray: the distance is convex along a ray, so its minimum says hit or miss
// and the first root is where the ray enters.
TEST(RayShapesTest, AgreesWithTheDistanceFieldOnRandomRays) {
    const ShapeCase shapes[] = {
        {Shape::Box, {0.34f, 0.21f, 0.79f}, 0.04f},
        {Shape::Box, {0.98f, 0.0675f, 0.7f}, 0.016875f},  // a thin roof panel
        {Shape::Box, {25.6f, 0.25f, 25.f}, 0.04f},        // the floor
        {Shape::Sphere, {}, 0.3f},
        {Shape::Capsule, {}, 0.08f, 0.15f},
    };
    std::mt19937 rng(11);
    // The seed is fixed, so a ray number from a failure message leads to the same ray when the
    // same build runs again.
    std::uniform_real_distribution<float> u(-1.f, 1.f);
    int hits = 0, misses = 0;
    for (const ShapeCase& s : shapes) {
        const float size = s.shape == Shape::Box ? glm::length(s.half) : s.round + s.segment;
        for (int i = 0; i < 2000; ++i) {
            // The origin is at least the shape's bounding radius from the centre, so no ray starts
            // inside, which would count as a miss.
            const glm::vec3 o =
                glm::normalize(glm::vec3(u(rng), u(rng), u(rng))) * (size + 20.f * std::fabs(u(rng)));
            // The aim points fill a cube somewhat larger than the shape, so part of the rays pass
            // beside it.
            const glm::vec3 aim = glm::vec3(u(rng), u(rng), u(rng)) * size * 1.2f;
            const glm::vec3 d = glm::normalize(aim - o);
            // The search and the cast share this limit, so a shape entered only beyond 60 m is a
            // miss for both.
            const float reach = 60.f;
            // Ternary search for the closest approach, then bisection for the entry.
            float lo = 0.f, hi = reach;
            for (int k = 0; k < 100; ++k) {
                const float a = lo + (hi - lo) / 3.f, b = hi - (hi - lo) / 3.f;
                // On a convex curve the lowest point can't lie beyond b when a is lower, so a
                // third can be dropped each round. After 100 rounds the range is narrower than a
                // float can tell.
                if (Sdf(s, o + a * d) < Sdf(s, o + b * d))
                    hi = b;
                else
                    lo = a;
            }
            const float closest = Sdf(s, o + lo * d);
            if (std::fabs(closest) < 1e-3f) continue;  // grazing: either answer is right
            RayShapeHit hit;
            const bool got = Cast(s, o, d, reach, hit);
            ASSERT_EQ(got, closest < 0.f) << "ray " << i << " passes " << closest << " from the surface";
            if (!got) {
                ++misses;
                continue;
            }
            ++hits;
            // The origin is outside and the closest approach is inside, so the entry lies between
            // them. Each halving keeps that true, and out closes in on the surface.
            float in = 0.f, out = lo;
            for (int k = 0; k < 60; ++k) {
                const float mid = 0.5f * (in + out);
                (Sdf(s, o + mid * d) > 0.f ? in : out) = mid;
            }
            EXPECT_NEAR(hit.Distance, out, 1e-3f) << "ray " << i;
            EXPECT_LT(std::fabs(Sdf(s, o + hit.Distance * d)), 1e-3f) << "ray " << i;
            EXPECT_LT(glm::dot(hit.Normal, d), 0.f) << "the normal faces the ray, ray " << i;
        }
    }
    // The rays are aimed to give both answers plenty of times.
    EXPECT_GT(hits, 2000);
    // Grazing rays are in neither count, so the two may add up to less than the 10000 rays made.
    EXPECT_GT(misses, 1000);
}

}  // namespace
}  // namespace lf
