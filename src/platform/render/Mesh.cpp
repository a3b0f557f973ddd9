/*
 * Holds triangle mesh data and generates the basic shapes. Flat-shaded shapes collect their faces
 * in a Geometry, round ones go through Lathe, and both end in SetData, which fills in what is
 * missing and calls Rebuild for the bounds and outline normals. The constructor gives a mesh a
 * fresh uid; a destroyed mesh that was uploaded leaves its uid in a shared list, to be collected
 * with TakeRetired.
 */
#include "platform/render/Mesh.h"

#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/core/MathUtil.h"

namespace lf {
namespace {

std::atomic<uint64_t> nextUid{1};
std::mutex retiredMutex;
// Hold retiredMutex while using the list, since one thread may destroy a mesh while another
// collects.
std::vector<uint64_t>& Retired() {
    static std::vector<uint64_t> list;
    return list;
}

// Accumulates flat-shaded faces and smooth grids.
struct Geometry {
    std::vector<glm::vec3> p, n;
    std::vector<uint32_t> i;

    uint32_t Vertex(glm::vec3 pos, glm::vec3 nor) {
        p.push_back(pos);
        n.push_back(nor);
        return static_cast<uint32_t>(p.size() - 1);
    }
    // Counter-clockwise seen from outside; the normal comes from the winding.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        // a, b and c must not lie on one line, or the normal has no direction. d belongs in their
        // plane, as all four corners share this normal.
        glm::vec3 nor = glm::normalize(glm::cross(b - a, c - a));
        uint32_t s = Vertex(a, nor);
        Vertex(b, nor);
        Vertex(c, nor);
        Vertex(d, nor);
        i.insert(i.end(), {s, s + 1, s + 2, s, s + 2, s + 3});
    }
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        glm::vec3 nor = glm::normalize(glm::cross(b - a, c - a));
        uint32_t s = Vertex(a, nor);
        Vertex(b, nor);
        Vertex(c, nor);
        i.insert(i.end(), {s, s + 1, s + 2});
    }
    std::shared_ptr<Mesh> Make(std::string name) {
        auto m = std::make_shared<Mesh>(std::move(name));
        // Moves the arrays out, so a Geometry makes one mesh.
        m->SetData(std::move(p), std::move(n), std::move(i));
        return m;
    }
};

// Winding: (b-a) x (c-a) points out of every face. Our world is left-handed and GL's is not,
// so the view's z flip turns these faces clockwise on screen: the renderer culls with
// glFrontFace(GL_CW).

}  // namespace

Mesh::Mesh(std::string name) : name(std::move(name)), uid(nextUid++) {}

Mesh::~Mesh() {
    std::lock_guard lock(retiredMutex);
    if (uploaded) Retired().push_back(uid);
}

void Mesh::TakeRetired(std::vector<uint64_t>& out) {
    std::lock_guard lock(retiredMutex);
    // Appends to what `out` already holds; clearing the list afterwards hands each uid over once.
    out.insert(out.end(), Retired().begin(), Retired().end());
    Retired().clear();
}

void Mesh::SetData(std::vector<glm::vec3> pos, std::vector<glm::vec3> nor, std::vector<uint32_t> idx,
                   std::vector<glm::vec4> col, std::vector<SubMesh> subs) {
    positions = std::move(pos);
    normals = std::move(nor);
    indices = std::move(idx);
    colors = std::move(col);
    subMeshes = std::move(subs);
    // Keeps one normal per vertex: a short list is padded with up, a long one cut. Rebuild reads a
    // normal for each position, so this must come first.
    normals.resize(positions.size(), glm::vec3(0, 1, 0));
    // An empty list stays empty and means no vertex colours, while a partial one is padded with
    // white.
    if (!colors.empty()) colors.resize(positions.size(), glm::vec4(1.f));
    if (subMeshes.empty()) subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    Rebuild();
}

void Mesh::Rebuild() {
    bounds = {};
    // Starting from the first point keeps the origin out of the box when the mesh lies away from
    // it.
    if (!positions.empty()) bounds = {positions[0], positions[0]};
    for (auto& p : positions) bounds.Encapsulate(p);

    // Average normals of coincident vertices (quantised so float noise still matches).
    std::map<std::tuple<int64_t, int64_t, int64_t>, glm::vec3> sum;
    auto key = [](glm::vec3 p) {
        // A grid of 0.0001 units: 0.5 and 0.50001 both round to 5000.
        return std::make_tuple(std::llround(p.x * 1e4), std::llround(p.y * 1e4), std::llround(p.z * 1e4));
    };
    for (size_t v = 0; v < positions.size(); ++v) sum[key(positions[v])] += normals[v];
    outlineNormals.resize(positions.size());
    for (size_t v = 0; v < positions.size(); ++v) {
        glm::vec3 s = sum[key(positions[v])];
        float len = glm::length(s);
        // At a box corner the three face normals add up to (1, 1, 1), which becomes about (0.58,
        // 0.58, 0.58). Opposite normals cancel to nearly nothing, and the vertex then keeps its
        // own normal instead of dividing by that length.
        outlineNormals[v] = len > 1e-6f ? s / len : normals[v];
    }
    ++version;
}

std::shared_ptr<Mesh> Mesh::Box(glm::vec3 size, std::string name) {
    glm::vec3 h = size * 0.5f;
    Geometry g;
    // Turns signs into corners: for size (2, 4, 6), P(1, -1, 1) is (1, -2, 3).
    auto P = [&](float x, float y, float z) { return glm::vec3(x * h.x, y * h.y, z * h.z); };
    // Each face gets its own four vertices, 24 in all, so the edges stay hard.
    g.Quad(P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1));      // +x
    g.Quad(P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), P(-1, -1, -1));  // -x
    g.Quad(P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1));      // +y
    g.Quad(P(-1, -1, 1), P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1));  // -y
    g.Quad(P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), P(-1, -1, 1));      // +z
    g.Quad(P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1));  // -z
    return g.Make(std::move(name));
}

std::shared_ptr<Mesh> Mesh::Wedge(glm::vec3 size, std::string name) {
    glm::vec3 h = size * 0.5f;
    Geometry g;
    // Bottom at -h.y; the back edge (-z) rises to +h.y, the front edge (+z) stays on the bottom.
    glm::vec3 bl(-h.x, -h.y, -h.z), br(h.x, -h.y, -h.z), fl(-h.x, -h.y, h.z), fr(h.x, -h.y, h.z);
    glm::vec3 tl(-h.x, h.y, -h.z), tr(h.x, h.y, -h.z);
    g.Quad(fl, bl, br, fr);  // bottom
    g.Quad(bl, tl, tr, br);  // back
    // The slope meets the bottom at the front edge, so there is no front face.
    g.Quad(tl, fl, fr, tr);  // slope
    g.Triangle(fr, br, tr);  // +x side
    g.Triangle(bl, fl, tl);  // -x side
    return g.Make(std::move(name));
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments, std::string name) {
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    Geometry g;
    auto ring = [&](int s, float y) {
        float a = 2.f * Mathf::Pi * static_cast<float>(s) / static_cast<float>(segments);
        return glm::vec3(std::cos(a) * radius, y, std::sin(a) * radius);
    };
    for (int s = 0; s < segments; ++s) {
        // On the last side s + 1 comes full circle, where the float sine is only nearly 0;
        // Rebuild's rounding still matches these points with the first ones.
        g.Quad(ring(s, -h), ring(s, h), ring(s + 1, h), ring(s + 1, -h));
        g.Triangle(glm::vec3(0, h, 0), ring(s + 1, h), ring(s, h));
        g.Triangle(glm::vec3(0, -h, 0), ring(s, -h), ring(s + 1, -h));
    }
    return g.Make(std::move(name));
}

namespace {
// A smooth lathe around y: profile points (radius, y) from bottom to top.
std::shared_ptr<Mesh> Lathe(const std::vector<glm::vec2>& profile,
                            const std::vector<glm::vec2>& profileNormals, int segments, std::string name) {
    Geometry g;
    int rows = static_cast<int>(profile.size());
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s <= segments; ++s) {
            float a = 2.f * Mathf::Pi * static_cast<float>(s) / static_cast<float>(segments);
            glm::vec3 dir(std::cos(a), 0.f, std::sin(a));
            glm::vec3 pos = dir * profile[r].x + glm::vec3(0, profile[r].y, 0);
            glm::vec3 nor = glm::normalize(dir * profileNormals[r].x + glm::vec3(0, profileNormals[r].y, 0));
            g.Vertex(pos, nor);
        }
    // The column at s = segments repeats the first one's place, so a row has segments + 1 vertices
    // and the indices needn't wrap around.
    uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            // a and b are neighbours on row r, c and d the ones above them. With 8 segments the
            // stride is 9, so r = 1, s = 2 gives 11, 12, 20 and 21.
            uint32_t a = r * stride + s, b = a + 1, c = a + stride, d = c + 1;
            // Skip the degenerate triangles at the poles.
            if (profile[r].x > 1e-6f) g.i.insert(g.i.end(), {a, c, b});
            if (profile[r + 1].x > 1e-6f) g.i.insert(g.i.end(), {b, c, d});
        }
    return g.Make(std::move(name));
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int rings, int segments, std::string name) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    std::vector<glm::vec2> prof, nor;
    for (int r = 0; r <= rings; ++r) {
        float phi = -Mathf::Pi / 2.f + Mathf::Pi * static_cast<float>(r) / static_cast<float>(rings);
        glm::vec2 n(std::cos(phi), std::sin(phi));
        // Exactly 0 at the poles: the float cosine leaves a tiny remainder that a large radius
        // could lift past Lathe's pole test.
        if (r == 0 || r == rings) n.x = 0.f;
        prof.push_back(n * radius);
        nor.push_back(n);
    }
    return Lathe(prof, nor, segments, std::move(name));
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int capRings,
                                    std::string name) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // Half the straight wall: height 2 and radius 0.5 give 0.5. A height under two radii gives 0,
    // and the shape is then a sphere 2 * radius tall.
    float half = std::max(height * 0.5f - radius, 0.f);
    std::vector<glm::vec2> prof, nor;
    for (int r = 0; r <= capRings; ++r) {  // bottom cap, pole first
        float phi = -Mathf::Pi / 2.f + Mathf::Pi / 2.f * static_cast<float>(r) / static_cast<float>(capRings);
        glm::vec2 n(r == 0 ? 0.f : std::cos(phi), std::sin(phi));
        prof.push_back(glm::vec2(n.x * radius, n.y * radius - half));
        nor.push_back(n);
    }
    // Both caps have an equator row, at -half and +half, and Lathe joins the two into the straight
    // wall.
    for (int r = 0; r <= capRings; ++r) {  // top cap, equator first
        float phi = Mathf::Pi / 2.f * static_cast<float>(r) / static_cast<float>(capRings);
        glm::vec2 n(r == capRings ? 0.f : std::cos(phi), std::sin(phi));
        prof.push_back(glm::vec2(n.x * radius, n.y * radius + half));
        nor.push_back(n);
    }
    return Lathe(prof, nor, segments, std::move(name));
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, std::string name) {
    float x = width * 0.5f, z = depth * 0.5f;
    Geometry g;
    // This corner order makes the single face point up (+y).
    g.Quad({-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z});
    return g.Make(std::move(name));
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height, std::string name) {
    float x = width * 0.5f, y = height * 0.5f;
    Geometry g;
    // Faces -z, toward a camera that looks along +z.
    g.Quad({-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0});
    return g.Make(std::move(name));
}

}  // namespace lf
