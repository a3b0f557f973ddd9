/*
 * Lays a soft dark ellipse under a vehicle. Disc makes a flat round mesh whose vertex alpha fades
 * towards the rim, and Add hangs it below the vehicle root, tinted by the material and stretched
 * to the footprint.
 */
#include "content/game/BlobShadow.h"

#include <cmath>
#include <memory>
#include <vector>

#include "content/models/ModelKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Mesh.h"

namespace lf {

namespace {

// Unit disc on the xz plane: solid out to half the radius, fading over the outer half.
std::shared_ptr<Mesh> Disc() {
    constexpr int Segments = 24;
    // Rings holds fractions of the radius and Alpha the opacity at each. Entry 0 is the single
    // centre vertex, so the loops start at ring 1; their bounds must change along with these
    // arrays.
    constexpr float Rings[] = {0.f, 0.5f, 0.78f, 1.f};
    constexpr float Alpha[] = {1.f, 1.f, 0.55f, 0.f};
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> indices;
    positions.push_back(glm::vec3(0.f));
    colors.push_back(glm::vec4(1.f));
    for (int r = 1; r < 4; ++r)
        for (int s = 0; s < Segments; ++s) {
            const float a = 2.f * Mathf::Pi * static_cast<float>(s) / Segments;
            // The 0.5 makes the disc one unit across, so a scale equals the full width.
            positions.push_back(glm::vec3(std::cos(a), 0.f, std::sin(a)) * (0.5f * Rings[r]));
            colors.push_back(glm::vec4(1.f, 1.f, 1.f, Alpha[r]));
        }
    normals.assign(positions.size(), glm::vec3(0.f, 1.f, 0.f));
    // The modulo closes the circle without duplicate vertices: at(2, 24) gives 25, the same as
    // at(2, 0).
    const auto at = [](int ring, int s) { return static_cast<uint32_t>(1 + (ring - 1) * Segments + s % Segments); };
    for (int s = 0; s < Segments; ++s) {
        // Wound to face up.
        indices.insert(indices.end(), {0u, at(1, s + 1), at(1, s)});
        // Joins ring r to ring r + 1 with two triangles per segment, so r stops at 2.
        for (int r = 1; r < 3; ++r)
            indices.insert(indices.end(), {at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1),
                                           at(r + 1, s)});
    }
    auto mesh = std::make_shared<Mesh>("BlobShadow");
    mesh->SetData(std::move(positions), std::move(normals), std::move(indices), std::move(colors));
    return mesh;
}

}  // namespace

GameObject* BlobShadow::Add(GameObject* vehicleRoot, glm::vec2 footprint) {
    auto mesh = ModelKit::Cached("BlobShadowDisc", Disc);
    // Below one alpha: drawn after the solid meshes, so the car's own body covers its middle.
    auto material = ModelKit::SharedFlat("BlobShadow", glm::vec4(0.04f, 0.03f, 0.06f, 0.45f));
    GameObject* go = ModelKit::MeshObject(vehicleRoot, "BlobShadow", mesh, material, {0.f, Lift, 0.f});
    // The disc lies in xz, so footprint.y goes to local z; y keeps scale 1 as the mesh has no
    // height.
    go->GetTransform().SetLocalScale({footprint.x * SpreadAcross, 1.f, footprint.y * SpreadAlong});
    return go;
}

}  // namespace lf
