#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace lf {

class GameObject;
class MeshRenderer;

// Small helpers every content model builder shares: anchors, mesh objects and caches so that
// the same wheel or bolt is one mesh and one material for the whole game (the renderer batches
// by mesh and material).
class ModelKit {
public:
    // An empty child: a slot, mount or effect point.
    static GameObject* Anchor(GameObject* parent, std::string name, glm::vec3 position,
                              glm::vec3 eulerDegrees = glm::vec3(0.f));
    // A child drawing one mesh with one material (or one per submesh).
    static GameObject* MeshObject(GameObject* parent, std::string name, std::shared_ptr<Mesh> mesh,
                                  std::shared_ptr<Material> material, glm::vec3 position = glm::vec3(0.f),
                                  glm::vec3 eulerDegrees = glm::vec3(0.f));
    static GameObject* MeshObject(GameObject* parent, std::string name, std::shared_ptr<Mesh> mesh,
                                  std::vector<std::shared_ptr<Material>> materials,
                                  glm::vec3 position = glm::vec3(0.f),
                                  glm::vec3 eulerDegrees = glm::vec3(0.f));

    // One material per name for the process: fixed colours (tyres, chrome, skin tones).
    static std::shared_ptr<Material> Shared(std::string_view name, glm::vec4 base);
    // Flat colour (all three tones equal): lamps, glows, tracers.
    static std::shared_ptr<Material> SharedFlat(std::string_view name, glm::vec4 color);
    // Built once per key; later calls return the same mesh.
    static std::shared_ptr<Mesh> Cached(const std::string& key,
                                        const std::function<std::shared_ptr<Mesh>()>& make);

    static glm::vec4 Hex(uint32_t rgb, float alpha = 1.f);
    // Multiplies the colour (not alpha) by k and clamps.
    static glm::vec4 Shade(glm::vec4 c, float k);

    // Unit-ish primitives from the cache, scaled by MeshBuilder parts.
    static const Mesh& UnitBox();
    static const Mesh& UnitWedge();
    static const Mesh& UnitCylinder(int segments = 12);
    static const Mesh& UnitSphere();
};

}  // namespace lf
