/*
 * Measures the picture a camera gives, as viewport boxes and as a share of screen that is not
 * road. ProjectVehicle merges one Project box per shown view; Project first lists in away the
 * objects to leave out, then walks the mesh renderers and projects their bounds. The scratch lists
 * are members refilled on each Project call, so one instance serves one measurement at a time.
 * RoadsideShare uses none of that state and casts a grid of rays instead.
 */
#include "content/framing/ScreenFraming.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "crews/CarDriverBase.h"
#include "crews/CarDriverRoofJumper.h"
#include "crews/CarViewBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "vehicles/CarBase.h"
#include "vehicles/VehicleView.h"
#include "weapons/BulletBase.h"

namespace lf {

// Walks up through the parents, so a mesh nested anywhere below a listed object is left out with
// it.
bool ScreenFraming::IsAway(const GameObject* go) const {
    if (away.empty()) return false;
    for (; go; go = go->Parent())
        if (std::find(away.begin(), away.end(), go) != away.end()) return true;
    return false;
}

// One material with alpha of 0.999 or more makes the mesh solid. A renderer with no materials, or
// only null ones, counts as see-through and adds nothing to the box.
bool ScreenFraming::IsSeeThrough(const MeshRenderer& r) {
    for (const auto& m : r.Materials())
        if (m && m->Color().a >= 0.999f) return false;
    return true;
}

ScreenBox ScreenFraming::Project(const Camera& camera, const GameObject& root) {
    ScreenBox box;
    // Shots in flight and a character thrown off or leaping across are not the vehicle's picture.
    drivers.clear();
    bullets.clear();
    // Entries are appended below, so without this clear objects listed for one view would still be
    // left out in later calls.
    away.clear();
    root.GetComponentsInChildren<BulletBase>(bullets);
    for (const BulletBase* b : bullets) away.push_back(b->GetGameObject());
    root.GetComponentsInChildren<CarDriverBase>(drivers);
    for (const CarDriverBase* d : drivers) {
        const auto* jumper = dynamic_cast<const CarDriverRoofJumper*>(d);
        // Other drivers still in place stay part of the box; for those that are not roof jumpers
        // only the dropped state matters.
        if (d->IsDroped() || (jumper && (jumper->IsJumping() || jumper->HasLanded())))
            away.push_back(d->GetGameObject());
    }
    renderers.clear();
    root.GetComponentsInChildren<MeshRenderer>(renderers);
    for (const MeshRenderer* r : renderers) {
        if (!r->IsActiveAndEnabled() || IsSeeThrough(*r) || IsAway(r->GetGameObject())) continue;
        const MeshFilter* filter = r->Filter();
        const Mesh* mesh = filter ? filter->GetMesh() : nullptr;
        if (!mesh) continue;
        const MeshBounds& b = mesh->GetBounds();
        const glm::mat4& world = r->GetTransform().LocalToWorld();
        // The bits of i pick the corner: i = 5 (binary 101) takes Max.x, Min.y, Max.z. All eight
        // are needed because rotation and perspective can make any of them the outermost.
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 local{(i & 1) ? b.Max.x : b.Min.x, (i & 2) ? b.Max.y : b.Min.y,
                                  (i & 4) ? b.Max.z : b.Min.z};
            const glm::vec3 v = camera.WorldToViewportPoint(glm::vec3(world * glm::vec4(local, 1.f)));
            // Such a corner has no usable screen position. Stretching the box to -1..2 makes
            // Inside fail for any band within the screen.
            if (v.z <= 0.f) {
                box.Add(glm::vec2(-1.f));
                box.Add(glm::vec2(2.f));
                continue;
            }
            box.Add(glm::vec2(v.x, v.y));
        }
    }
    return box;
}

ScreenBox ScreenFraming::ProjectVehicle(const Camera& camera, const CarBase& car) {
    ScreenBox box;
    // The wreck test applies only to views that are a CarViewBase. When every view is skipped the
    // box stays empty, which Inside rejects.
    for (const VehicleView* view : car.CurrentCarView) {
        if (!view || !view->GetGameObject()->ActiveInHierarchy()) continue;
        if (const auto* v = dynamic_cast<const CarViewBase*>(view); v && v->IsCarDestroyed()) continue;
        box.Add(Project(camera, *view->GetGameObject()));
    }
    return box;
}

float ScreenFraming::RoadsideShare(const Camera& camera, glm::vec3 roadPoint, glm::vec3 roadForward, float halfWidth,
                                   int columns, int rows) {
    const glm::vec3 forward = glm::normalize(glm::vec3(roadForward.x, 0.f, roadForward.z));
    // Forward turned a quarter in the ground plane: (0, 0, 1) gives (1, 0, 0). The dot product
    // with it below keeps only the distance across the road.
    const glm::vec3 side{forward.z, 0.f, -forward.x};
    int roadside = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Rays go through cell centres: with 27 columns the first is at 0.5 / 27, about 0.019.
            const glm::vec2 v{(static_cast<float>(c) + 0.5f) / static_cast<float>(columns),
                              (static_cast<float>(r) + 0.5f) / static_cast<float>(rows)};
            const Ray ray = camera.ViewportPointToRay(v);
            bool road = false;
            // Level and rising rays count as roadside, and the threshold keeps the division away
            // from zero. From 5 above the road with Direction.y of -0.5, t is 10; a hit past
            // FarClip is roadside too.
            if (ray.Direction.y < -1e-6f) {
                const float t = (roadPoint.y - ray.Origin.y) / ray.Direction.y;
                const glm::vec3 hit = ray.Origin + ray.Direction * t;
                road = t <= camera.FarClip && std::fabs(glm::dot(hit - roadPoint, side)) <= halfWidth;
            }
            if (!road) ++roadside;
        }
    }
    return static_cast<float>(roadside) / static_cast<float>(columns * rows);
}

}  // namespace lf
