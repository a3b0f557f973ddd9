/*
 * Merges the bounds of the meshes under an object into one box in that object's space; with no
 * mesh it returns false and leaves center and size untouched.
 */
#include "content/game/MeshBox.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/MeshBounds.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace lf {

bool MeshBox::Local(GameObject* go, glm::vec3& center, glm::vec3& size) {
    std::vector<MeshFilter*> filters;
    go->GetComponentsInChildren<MeshFilter>(filters, true);
    const glm::mat4 toLocal = go->GetTransform().WorldToLocal();
    MeshBounds box;
    bool any = false;
    for (MeshFilter* f : filters) {
        if (!f->GetMesh()) continue;
        const MeshBounds b =
            f->GetMesh()->GetBounds().Transformed(toLocal * f->GetTransform().LocalToWorld());
        // The first box replaces the default one, so the default never widens the result: x spans
        // -1..1 and 2..4 give center 1.5 and size 5.
        if (!any) {
            box = b;
            any = true;
        } else {
            box.Encapsulate(b);
        }
    }
    if (!any) return false;
    center = box.Center();
    size = box.Size();
    return true;
}

}  // namespace lf
