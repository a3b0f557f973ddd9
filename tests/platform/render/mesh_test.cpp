#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/MathUtil.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"

namespace lf {
namespace {

// Every triangle's winding agrees with its vertex normals and, for a convex shape centred on
// its vertex mean, faces outwards: the renderer culls by winding, so a flipped face vanishes.
void ExpectOutwardAndUnit(const Mesh& m) {
    for (auto& n : m.Normals()) ASSERT_NEAR(glm::length(n), 1.f, 1e-4f) << m.Name();
    const auto& p = m.Positions();
    const auto& idx = m.Indices();
    // The vertex mean lies inside every convex primitive (the bounds centre sits on a wedge's slope).
    glm::vec3 centre(0.f);
    for (auto& v : p) centre += v / static_cast<float>(p.size());
    for (size_t t = 0; t < idx.size(); t += 3) {
        glm::vec3 a = p[idx[t]], b = p[idx[t + 1]], c = p[idx[t + 2]];
        glm::vec3 face = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(face), 1e-8f) << m.Name() << " degenerate triangle " << t / 3;
        glm::vec3 mid = (a + b + c) / 3.f;
        EXPECT_GT(glm::dot(face, mid - centre), 0.f) << m.Name() << " triangle " << t / 3 << " faces inwards";
        for (int k = 0; k < 3; ++k)
            EXPECT_GT(glm::dot(face, m.Normals()[idx[t + k]]), 0.f) << m.Name() << " normal against winding";
    }
}

struct FactoryCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    size_t vertices;
    size_t triangles;
    glm::vec3 size;
};

TEST(MeshFactories, CountsBoundsNormalsAndWinding) {
    const FactoryCase cases[] = {
        {"Box",
         [] {
             return Mesh::Box({2.f, 1.f, 4.f});
         },
         24,
         12,
         {2.f, 1.f, 4.f}},
        {"Wedge",
         [] {
             return Mesh::Wedge({2.f, 1.f, 3.f});
         },
         18,
         8,
         {2.f, 1.f, 3.f}},
        {"Cylinder", [] { return Mesh::Cylinder(0.5f, 2.f, 8); }, 8 * 10, 8 * 4, {1.f, 2.f, 1.f}},
        // 4 rings x 8 segments, seams duplicated; the pole rows lose one triangle per segment.
        {"Sphere", [] { return Mesh::Sphere(1.f, 4, 8); }, 5 * 9, 8 * 4 * 2 - 2 * 8, {2.f, 2.f, 2.f}},
        {"Capsule", [] { return Mesh::Capsule(0.5f, 3.f, 8, 2); }, 6 * 9, 5 * 8 * 2 - 2 * 8, {1.f, 3.f, 1.f}},
        {"Plane", [] { return Mesh::Plane(3.f, 5.f); }, 4, 2, {3.f, 0.f, 5.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = c.make();
        EXPECT_EQ(m->Name(), c.name);
        EXPECT_EQ(m->VertexCount(), c.vertices);
        EXPECT_EQ(m->TriangleCount(), c.triangles);
        EXPECT_EQ(m->Normals().size(), m->VertexCount());
        EXPECT_EQ(m->OutlineNormals().size(), m->VertexCount());
        ASSERT_EQ(m->SubMeshes().size(), 1u);
        EXPECT_EQ(m->SubMeshes()[0].IndexCount, m->IndexCount());
        glm::vec3 size = m->GetBounds().Size();
        // Faceted round shapes touch their radius only at the ring vertices.
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(size[k], c.size[k], c.size[k] * 0.08f + 1e-5f) << "axis " << k;
        EXPECT_NEAR(glm::length(m->GetBounds().Center()), 0.f, 1e-4f);
        if (c.name != "Plane") ExpectOutwardAndUnit(*m);
    }
}

TEST(MeshFactories, PlaneFacesUpAndWedgeSlopesFromBackToFront) {
    auto plane = Mesh::Plane(2.f, 2.f);
    for (auto& n : plane->Normals()) EXPECT_NEAR(n.y, 1.f, 1e-6f);
    auto wedge = Mesh::Wedge({1.f, 1.f, 1.f});
    float topZ = -1.f;
    for (auto& p : wedge->Positions())
        if (p.y > 0.4f) topZ = std::max(topZ, p.z);
    EXPECT_NEAR(topZ, -0.5f, 1e-6f);  // the high edge is at the back
}

TEST(MeshFactories, OutlineNormalsCloseTheCornersOfFlatFaces) {
    auto box = Mesh::Box({1.f, 1.f, 1.f});
    // Every corner of a box: the averaged normal points along the diagonal.
    for (size_t v = 0; v < box->VertexCount(); ++v) {
        glm::vec3 diag = glm::normalize(box->Positions()[v]);
        EXPECT_NEAR(glm::dot(box->OutlineNormals()[v], diag), 1.f, 1e-4f);
    }
}

TEST(MeshBuilderTest, MergesPlacedPartsIntoSubmeshes) {
    auto box = Mesh::Box({1.f, 1.f, 1.f});
    auto wheel = Mesh::Cylinder(0.5f, 0.2f, 6);
    MeshBuilder b("CarBody");
    b.Add(*box, {0.f, 1.f, 0.f}, {}, {2.f, 1.f, 4.f});
    MeshBuilder::Part tyre;
    tyre.Offset = {1.f, 0.5f, 1.5f};
    tyre.Rotation = QuatFromEuler({0.f, 0.f, 90.f});
    tyre.SubMesh = 1;
    tyre.Tint = glm::vec4(0.2f, 0.2f, 0.2f, 1.f);
    b.Add(*wheel, tyre);
    auto m = b.Build();

    EXPECT_EQ(m->Name(), "CarBody");
    EXPECT_EQ(b.PartCount(), 2u);
    EXPECT_EQ(m->VertexCount(), box->VertexCount() + wheel->VertexCount());
    EXPECT_EQ(m->TriangleCount(), box->TriangleCount() + wheel->TriangleCount());
    ASSERT_EQ(m->SubMeshes().size(), 2u);
    EXPECT_EQ(m->SubMeshes()[0].IndexCount, box->IndexCount());
    EXPECT_EQ(m->SubMeshes()[1].IndexStart, box->IndexCount());
    for (uint32_t i : m->Indices()) ASSERT_LT(i, m->VertexCount());

    // Body spans x -1..1, the wheel (axis turned to x) reaches x = 1.1.
    EXPECT_NEAR(m->GetBounds().Min.y, 0.f, 1e-5f);
    EXPECT_NEAR(m->GetBounds().Max.y, 1.5f, 1e-5f);
    EXPECT_NEAR(m->GetBounds().Max.x, 1.1f, 1e-5f);
    EXPECT_NEAR(m->GetBounds().Max.z, 2.f, 1e-5f);

    // Untinted body stays white, the tyre takes its tint.
    ASSERT_TRUE(m->HasColors());
    EXPECT_EQ(m->Colors().front(), glm::vec4(1.f));
    EXPECT_EQ(m->Colors().back(), glm::vec4(0.2f, 0.2f, 0.2f, 1.f));
    for (auto& n : m->Normals()) EXPECT_NEAR(glm::length(n), 1.f, 1e-4f);
}

TEST(MeshBuilderTest, MirroredPartKeepsOutwardWinding) {
    auto wedge = Mesh::Wedge({1.f, 1.f, 2.f});
    MeshBuilder b("Mirrored");
    b.Add(*wedge, {}, {}, {-1.f, 1.f, 1.f});
    auto m = b.Build();
    EXPECT_FALSE(m->HasColors());
    ExpectOutwardAndUnit(*m);
}

TEST(MeshData, SetDataBumpsVersionAndRebuildsBounds) {
    auto m = Mesh::Box({1.f, 1.f, 1.f});
    uint32_t v = m->Version();
    m->SetData({{0, 0, 0}, {4, 0, 0}, {0, 0, 2}}, {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}, {0, 2, 1});
    EXPECT_GT(m->Version(), v);
    EXPECT_EQ(m->GetBounds().Max, glm::vec3(4, 0, 2));
    EXPECT_NE(Mesh::Box({1, 1, 1})->Uid(), m->Uid());
}

}  // namespace
}  // namespace lf
