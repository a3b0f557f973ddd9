/*
 * Supplies the common pieces for building models in code: child objects with a mesh and materials,
 * caches that share both by name, colour helpers and unit meshes to be scaled. Cached entries stay
 * for the whole run, and the name alone identifies them, so callers must use a different name for
 * each different look or shape.
 */
#include "content/models/ModelKit.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace lf {

namespace {

// Never destroyed: meshes report their GPU buffers to the renderer's retire list when they die,
// and at exit that list may already be gone.
std::unordered_map<std::string, std::shared_ptr<Material>>& MaterialCache() {
    static auto* cache = new std::unordered_map<std::string, std::shared_ptr<Material>>();
    return *cache;
}

// Kept apart from the materials, so one key, such as GunMountFlash, can name both a mesh and a
// material.
std::unordered_map<std::string, std::shared_ptr<Mesh>>& MeshCache() {
    static auto* cache = new std::unordered_map<std::string, std::shared_ptr<Mesh>>();
    return *cache;
}

}  // namespace

GameObject* ModelKit::Anchor(GameObject* parent, std::string name, glm::vec3 position,
                             glm::vec3 eulerDegrees) {
    GameObject* g = parent->CreateChild(std::move(name));
    g->GetTransform().SetLocalPosition(position);
    if (eulerDegrees != glm::vec3(0.f)) g->GetTransform().SetLocalEulerAngles(eulerDegrees);
    return g;
}

GameObject* ModelKit::MeshObject(GameObject* parent, std::string name, std::shared_ptr<Mesh> mesh,
                                 std::shared_ptr<Material> material, glm::vec3 position,
                                 glm::vec3 eulerDegrees) {
    GameObject* g = Anchor(parent, std::move(name), position, eulerDegrees);
    g->AddComponent<MeshFilter>(std::move(mesh));
    g->AddComponent<MeshRenderer>(std::move(material));
    return g;
}

GameObject* ModelKit::MeshObject(GameObject* parent, std::string name, std::shared_ptr<Mesh> mesh,
                                 std::vector<std::shared_ptr<Material>> materials, glm::vec3 position,
                                 glm::vec3 eulerDegrees) {
    GameObject* g = Anchor(parent, std::move(name), position, eulerDegrees);
    g->AddComponent<MeshFilter>(std::move(mesh));
    g->AddComponent<MeshRenderer>()->SetMaterials(std::move(materials));
    return g;
}

// The colour counts only when the name is first used; later calls get the existing material
// whatever colour they pass. SharedFlat looks in the same cache, so a name must not be used for
// both kinds.
std::shared_ptr<Material> ModelKit::Shared(std::string_view name, glm::vec4 base) {
    auto& cache = MaterialCache();
    std::string key(name);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto m = Material::Toon(key, base);
    cache.emplace(key, m);
    return m;
}

std::shared_ptr<Material> ModelKit::SharedFlat(std::string_view name, glm::vec4 color) {
    auto& cache = MaterialCache();
    std::string key(name);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // One colour fills all three colour arguments, so the toon shades do not differ and the
    // surface looks flat.
    auto m = Material::Toon(key, color, color, color);
    cache.emplace(key, m);
    return m;
}

// Runs make only when the key is new, and make must not return null because the mesh is renamed at
// once. The key replaces the name given to the builder.
std::shared_ptr<Mesh> ModelKit::Cached(const std::string& key,
                                       const std::function<std::shared_ptr<Mesh>()>& make) {
    auto& cache = MeshCache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto m = make();
    m->SetName(key);
    cache.emplace(key, m);
    return m;
}

// Takes 0xRRGGBB and ignores the top byte: 0xffd24a becomes about (1, 0.82, 0.29).
glm::vec4 ModelKit::Hex(uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
            static_cast<float>(rgb & 0xff) / 255.f, alpha};
}

// Scales brightness but keeps alpha; 0.8 times 1.5 is held at 1.
glm::vec4 ModelKit::Shade(glm::vec4 c, float k) {
    return {std::clamp(c.r * k, 0.f, 1.f), std::clamp(c.g * k, 0.f, 1.f), std::clamp(c.b * k, 0.f, 1.f), c.a};
}

const Mesh& ModelKit::UnitBox() {
    static auto m = Mesh::Box(glm::vec3(1.f), "UnitBox");
    return *m;
}

const Mesh& ModelKit::UnitWedge() {
    static auto m = Mesh::Wedge(glm::vec3(1.f), "UnitWedge");
    return *m;
}

// Only three meshes exist, so the count is rounded up to 8, 12 or 16: asking for 6 gives 8 and 10
// gives 12, while anything above 16 still gives 16.
const Mesh& ModelKit::UnitCylinder(int segments) {
    static auto m8 = Mesh::Cylinder(0.5f, 1.f, 8, "UnitCylinder8");
    static auto m12 = Mesh::Cylinder(0.5f, 1.f, 12, "UnitCylinder12");
    static auto m16 = Mesh::Cylinder(0.5f, 1.f, 16, "UnitCylinder16");
    if (segments <= 8) return *m8;
    if (segments <= 12) return *m12;
    return *m16;
}

// Radius 0.5 makes it 1 across, so a scale equals the ball's full size on each axis.
const Mesh& ModelKit::UnitSphere() {
    static auto m = Mesh::Sphere(0.5f, 6, 10, "UnitSphere");
    return *m;
}

}  // namespace lf
