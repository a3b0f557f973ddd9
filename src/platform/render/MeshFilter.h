#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace lf {

// Holds the mesh a MeshRenderer on the same object draws; swappable at any time
// (decor parts change meshes in the garage).
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : mesh(std::move(mesh)) {}

    Mesh* GetMesh() const { return mesh.get(); }
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<Mesh> m) { mesh = std::move(m); }

private:
    std::shared_ptr<Mesh> mesh;
};

}  // namespace lf
