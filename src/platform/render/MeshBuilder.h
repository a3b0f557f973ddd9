#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Mesh.h"

namespace lf {

// Merges primitives into one named mesh: car bodies, props. Each part is placed by offset,
// rotation and scale, may be tinted (vertex colour, multiplied with the material) and goes
// to a submesh (one material each on the renderer).
class MeshBuilder {
public:
    explicit MeshBuilder(std::string name = "Mesh") : name(std::move(name)) {}

    struct Part {
        glm::vec3 Offset{0.f};
        glm::quat Rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 Scale{1.f};
        std::optional<glm::vec4> Tint;
        int SubMesh = 0;
    };

    MeshBuilder& Add(const Mesh& mesh, const Part& part);
    MeshBuilder& Add(const Mesh& mesh, glm::vec3 offset = glm::vec3(0.f),
                     glm::vec3 eulerDegrees = glm::vec3(0.f), glm::vec3 scale = glm::vec3(1.f));

    size_t PartCount() const { return parts; }
    std::shared_ptr<Mesh> Build() const;

private:
    struct Piece {
        std::vector<glm::vec3> positions;
        std::vector<glm::vec3> normals;
        std::vector<glm::vec4> colors;  // empty: untinted
        std::vector<uint32_t> indices;
    };

    std::string name;
    std::vector<Piece> pieces;  // by submesh
    size_t parts = 0;
};

}  // namespace lf
