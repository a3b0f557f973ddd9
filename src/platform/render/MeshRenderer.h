#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/MeshBounds.h"
#include "platform/render/Material.h"

namespace lf {

class MeshFilter;
class RenderWorld;

// Draws the MeshFilter of its object with its materials (submesh i uses material i, the last
// one repeats). The outline is the hit outline: a hull of the given colour around the mesh,
// its width in pixels of the 1080x1920 reference canvas (scaled with the game viewport, so it
// reads the same at every window size).
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material) { SetMaterial(std::move(material)); }

    Material* GetMaterial() const { return materials.empty() ? nullptr : materials.front().get(); }
    const std::shared_ptr<Material>& SharedMaterial() const;
    void SetMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& Materials() const { return materials; }
    void SetMaterials(std::vector<std::shared_ptr<Material>> list) { materials = std::move(list); }
    // Material used by a submesh index, or null.
    Material* MaterialFor(size_t subMesh) const;

    bool OutlineEnabled() const { return outline; }
    glm::vec4 OutlineColor() const { return outlineColor; }
    float OutlineWidth() const { return outlineWidth; }
    void SetOutline(bool on) { outline = on; }
    void SetOutline(bool on, glm::vec4 color, float widthPixels);
    void SetOutlineColor(glm::vec4 c) { outlineColor = c; }
    void SetOutlineWidth(float widthPixels) { outlineWidth = widthPixels; }

    // The filter on this object, looked up once and again after it was removed.
    MeshFilter* Filter() const;
    // World-space box of the mesh; empty at the object's position without a mesh.
    MeshBounds WorldBounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<Material>> materials;
    mutable Ref<MeshFilter> filter;
    RenderWorld* world = nullptr;
    glm::vec4 outlineColor{1.f, 1.f, 1.f, 1.f};
    float outlineWidth = 5.f;
    bool outline = false;
};

}  // namespace lf
