#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/MeshBuilder.h"

namespace lf {

// A MeshBuilder with the shapes content models are made of, each placed by centre, size and
// Euler angles (degrees) and sent to a submesh (one material slot each).
class ModelGeo {
public:
    explicit ModelGeo(std::string name) : builder(std::move(name)) {}

    ModelGeo& Box(int sub, glm::vec3 center, glm::vec3 size, glm::vec3 euler = glm::vec3(0.f));
    // Full height at -z, zero at +z before rotation.
    ModelGeo& Wedge(int sub, glm::vec3 center, glm::vec3 size, glm::vec3 euler = glm::vec3(0.f));
    // Along y before rotation.
    ModelGeo& Cylinder(int sub, glm::vec3 center, float radius, float height,
                       glm::vec3 euler = glm::vec3(0.f), int segments = 12);
    ModelGeo& Ball(int sub, glm::vec3 center, glm::vec3 size);
    // A four-sided spike standing on base, pointing along +y before rotation.
    ModelGeo& Spike(int sub, glm::vec3 base, float radius, float length, glm::vec3 euler = glm::vec3(0.f));

    bool Uses(int sub) const { return (usedMask >> sub) & 1u; }
    size_t PartCount() const { return builder.PartCount(); }
    std::shared_ptr<Mesh> Build() const { return builder.Build(); }

    // Unit pyramid: base side 1 on y = 0, apex at y = 1.
    static const Mesh& UnitSpike();

private:
    void Add(const Mesh& mesh, int sub, glm::vec3 center, glm::vec3 scale, glm::vec3 euler);

    MeshBuilder builder;
    uint32_t usedMask = 0;
};

}  // namespace lf
