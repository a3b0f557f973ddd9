#pragma once
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/RenderSettings.h"

namespace lf {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;

// The scene's drawing lists: live renderers, particle systems, cameras and lights register
// while active and enabled, so a frame walks lists instead of the whole tree. Also holds the
// scene's render settings. Headless scenes have one too; it never touches GL.
class RenderWorld final : public SceneSystem {
public:
    // The scene's render world, created on first use.
    static RenderWorld& Of(Scene& scene);
    static RenderWorld* Find(const Scene* scene);

    RenderSettings Settings;

    const std::vector<MeshRenderer*>& Renderers() const { return renderers; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particles; }
    const std::vector<Camera*>& Cameras() const { return cameras; }
    const std::vector<Light*>& Lights() const { return lights; }

    // First enabled camera flagged main, in order of enabling.
    Camera* MainCamera() const;
    Light* MainLight() const { return lights.empty() ? nullptr : lights.front(); }

private:
    friend class MeshRenderer;
    friend class ParticleSystem;
    friend class Camera;
    friend class Light;

    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        for (T* t : list)
            if (t == item) return;
        list.push_back(item);
    }
    // Keeps order: cameras and lights are picked first-come.
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    // Draw lists are sorted every frame anyway.
    template <class T>
    static void SwapRemove(std::vector<T*>& list, T* item) {
        for (size_t i = list.size(); i-- > 0;)
            if (list[i] == item) {
                list[i] = list.back();
                list.pop_back();
                return;
            }
    }

    std::vector<MeshRenderer*> renderers;
    std::vector<ParticleSystem*> particles;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
};

}  // namespace lf
