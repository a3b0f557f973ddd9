/*
 * Supplies materials, bounds and outline settings for drawing the mesh held by the object's
 * MeshFilter. While enabled, the component is listed in the RenderWorld of its scene.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderWorld.h"

namespace lf {

const std::shared_ptr<Material>& MeshRenderer::SharedMaterial() const {
    static const std::shared_ptr<Material> none;
    return materials.empty() ? none : materials.front();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    if (materials.empty())
        materials.push_back(std::move(material));
    else
        materials.front() = std::move(material);
}

Material* MeshRenderer::MaterialFor(size_t subMesh) const {
    if (materials.empty()) return nullptr;
    // With two materials, submesh 5 gets material 1. The empty check above must come first, since
    // size() - 1 would wrap around at zero.
    return materials[std::min(subMesh, materials.size() - 1)].get();
}

void MeshRenderer::SetOutline(bool on, glm::vec4 color, float widthPixels) {
    outline = on;
    outlineColor = color;
    outlineWidth = widthPixels;
}

MeshFilter* MeshRenderer::Filter() const {
    if (MeshFilter* f = filter.Get()) return f;
    MeshFilter* f = GetComponent<MeshFilter>();
    filter = f;
    return f;
}

MeshBounds MeshRenderer::WorldBounds() const {
    const Transform& t = GetTransform();
    MeshFilter* f = Filter();
    if (!f || !f->GetMesh()) return {t.Position(), t.Position()};
    return f->GetMesh()->GetBounds().Transformed(t.LocalToWorld());
}

void MeshRenderer::OnEnable() {
    world = &RenderWorld::Of(*GetScene());
    RenderWorld::Add(world->renderers, this);
}

void MeshRenderer::OnDisable() {
    // Removal uses the world remembered by OnEnable, so the entry leaves the same list it joined;
    // clearing the pointer makes a repeated call harmless.
    if (world) RenderWorld::SwapRemove(world->renderers, this);
    world = nullptr;
}

}  // namespace lf
