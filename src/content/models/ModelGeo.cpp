/*
 * Places scaled and turned copies of a few unit meshes into one MeshBuilder. Each shape call
 * converts its sizes to a scale and goes through Add, which also records the slot used; the calls
 * return the object so that they can be chained.
 */
#include "content/models/ModelGeo.h"

#include "content/models/ModelKit.h"
#include "platform/core/MathUtil.h"

namespace lf {

// The slot must be from 0 to 31, as it is also a bit position in the 32-bit mask read by Uses.
void ModelGeo::Add(const Mesh& mesh, int sub, glm::vec3 center, glm::vec3 scale, glm::vec3 euler) {
    MeshBuilder::Part p;
    p.Offset = center;
    p.Rotation = QuatFromEuler(euler);
    p.Scale = scale;
    p.SubMesh = sub;
    builder.Add(mesh, p);
    usedMask |= 1u << sub;
}

ModelGeo& ModelGeo::Box(int sub, glm::vec3 center, glm::vec3 size, glm::vec3 euler) {
    Add(ModelKit::UnitBox(), sub, center, size, euler);
    return *this;
}

ModelGeo& ModelGeo::Wedge(int sub, glm::vec3 center, glm::vec3 size, glm::vec3 euler) {
    Add(ModelKit::UnitWedge(), sub, center, size, euler);
    return *this;
}

// The unit cylinder is 1 across and 1 high, so radius 0.05 and height 0.9 give the scale (0.1,
// 0.9, 0.1).
ModelGeo& ModelGeo::Cylinder(int sub, glm::vec3 center, float radius, float height, glm::vec3 euler,
                             int segments) {
    Add(ModelKit::UnitCylinder(segments), sub, center, glm::vec3(radius * 2.f, height, radius * 2.f), euler);
    return *this;
}

ModelGeo& ModelGeo::Ball(int sub, glm::vec3 center, glm::vec3 size) {
    Add(ModelKit::UnitSphere(), sub, center, size, glm::vec3(0.f));
    return *this;
}

// Radius is half the side of the square base: 0.12 gives a base 0.24 wide.
ModelGeo& ModelGeo::Spike(int sub, glm::vec3 base, float radius, float length, glm::vec3 euler) {
    Add(UnitSpike(), sub, base, glm::vec3(radius * 2.f, length, radius * 2.f), euler);
    return *this;
}

const Mesh& ModelGeo::UnitSpike() {
    static std::shared_ptr<Mesh> mesh = [] {
        const glm::vec3 apex(0.f, 1.f, 0.f);
        const glm::vec3 c[4] = {
            {-0.5f, 0.f, -0.5f}, {0.5f, 0.f, -0.5f}, {0.5f, 0.f, 0.5f}, {-0.5f, 0.f, 0.5f}};
        std::vector<glm::vec3> pos, nor;
        std::vector<uint32_t> idx;
        auto tri = [&](glm::vec3 a, glm::vec3 b, glm::vec3 d) {
            // The corner order passed in need not be consistent: a normal facing the inner point
            // (0, 0.3, 0) is reversed along with the winding.
            glm::vec3 n = glm::normalize(glm::cross(b - a, d - a));
            // Faces point away from the middle of the spike.
            if (glm::dot(n, (a + b + d) / 3.f - glm::vec3(0.f, 0.3f, 0.f)) < 0.f) {
                std::swap(b, d);
                n = -n;
            }
            // Corners are repeated per triangle, giving 18 vertices for 6 triangles, so each face
            // keeps its own flat normal.
            for (glm::vec3 p : {a, b, d}) {
                idx.push_back(static_cast<uint32_t>(pos.size()));
                pos.push_back(p);
                nor.push_back(n);
            }
        };
        for (int i = 0; i < 4; ++i) tri(c[i], c[(i + 1) % 4], apex);
        tri(c[0], c[1], c[2]);
        tri(c[0], c[2], c[3]);
        auto m = std::make_shared<Mesh>("UnitSpike");
        m->SetData(std::move(pos), std::move(nor), std::move(idx));
        return m;
    }();
    return *mesh;
}

}  // namespace lf
