#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/MeshBounds.h"

namespace lf {

// A range of the index buffer drawn with one material.
struct SubMesh {
    uint32_t IndexStart = 0;
    uint32_t IndexCount = 0;
};

// A named triangle mesh kept on the CPU (positions, normals, optional colours, indices) so that
// content can find parts by name and game code can read vertices. The renderer uploads it on
// first draw and again whenever Version() changes.
class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }

    // Replaces the whole content: one submesh over all indices unless subMeshes is given.
    // Colours are either empty or one per vertex. MeshBounds and outline normals are rebuilt.
    void SetData(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals,
                 std::vector<uint32_t> indices, std::vector<glm::vec4> colors = {},
                 std::vector<SubMesh> subMeshes = {});

    const std::vector<glm::vec3>& Positions() const { return positions; }
    const std::vector<glm::vec3>& Normals() const { return normals; }
    const std::vector<glm::vec4>& Colors() const { return colors; }
    bool HasColors() const { return !colors.empty(); }
    const std::vector<uint32_t>& Indices() const { return indices; }
    const std::vector<SubMesh>& SubMeshes() const { return subMeshes; }
    // Normals averaged over vertices that share a position: the outline hull grows along
    // these so flat-shaded corners stay closed.
    const std::vector<glm::vec3>& OutlineNormals() const { return outlineNormals; }

    size_t VertexCount() const { return positions.size(); }
    size_t IndexCount() const { return indices.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    const MeshBounds& GetBounds() const { return bounds; }

    // Unique for the process, never reused; the renderer keys its GPU buffers on it.
    uint64_t Uid() const { return uid; }
    uint32_t Version() const { return version; }

    // Low-poly factories, all centred on the origin, y up. Flat faces get flat normals.
    static std::shared_ptr<Mesh> Box(glm::vec3 size, std::string name = "Box");
    // A ramp: full height at the back (-z), down to zero at the front (+z).
    static std::shared_ptr<Mesh> Wedge(glm::vec3 size, std::string name = "Wedge");
    // Along y; faceted sides.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 12,
                                          std::string name = "Cylinder");
    // Smooth normals over a coarse grid.
    static std::shared_ptr<Mesh> Sphere(float radius, int rings = 6, int segments = 10,
                                        std::string name = "Sphere");
    // Along y; height is the full length including both caps.
    static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 10, int capRings = 3,
                                         std::string name = "Capsule");
    // On the xz plane facing +y.
    static std::shared_ptr<Mesh> Plane(float width, float depth, std::string name = "Plane");
    // Unit quad on the xy plane facing -z (towards a camera looking along +z).
    static std::shared_ptr<Mesh> Quad(float width, float height, std::string name = "Quad");

    // Meshes destroyed since the last call that had GPU buffers, so the renderer can free them.
    static void TakeRetired(std::vector<uint64_t>& out);
    // The renderer marks a mesh once it made buffers for it.
    void MarkUploaded() const { uploaded = true; }

private:
    void Rebuild();

    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    std::vector<glm::vec3> outlineNormals;
    MeshBounds bounds;
    uint64_t uid;
    uint32_t version = 0;
    mutable bool uploaded = false;
};

}  // namespace lf
