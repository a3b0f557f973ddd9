#pragma once
#include <cstdint>
#include <memory>

#include "platform/render/ViewportRect.h"

namespace lf {

class Camera;
class Scene;
class Window;

// Draws a scene's 3D content with GL: opaque toon meshes batched by mesh and material and
// drawn instanced, linear fog, hit outlines (inverted hull), see-through materials (base
// alpha below one) back to front, then billboard particles.
// Needs a current GL context (Window::Create makes one); headless runs never create one.
//
// After Render the context stays current, the GL viewport and scissor are the game viewport,
// depth test and face culling are off, blending is on (src alpha, one minus src alpha) and no
// program or vertex array is bound: the UI canvas draws its 2D batches next, then the app
// swaps.
class Renderer {
public:
    struct Stats {
        int Renderers = 0;  // registered and considered
        int Visible = 0;    // after frustum culling
        int Batches = 0;    // instanced draws of the opaque pass
        int DrawCalls = 0;  // every draw, outlines and particles included
        int Triangles = 0;
        int Particles = 0;
    };

    // Null with a log line when shaders do not build.
    static std::unique_ptr<Renderer> Create();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the bars, then draws the scene from its main camera into the game viewport.
    void Render(Window& window, Scene& scene);
    // Draws into the given viewport (pixels of the current drawable) from a camera; without
    // a camera the scene's main camera, and without one just the background.
    void Render(Scene& scene, const ViewportRect& viewport, Camera* camera = nullptr);

    const Stats& LastStats() const { return stats; }
    ViewportRect LastViewport() const { return lastViewport; }

private:
    struct Impl;
    Renderer();

    std::unique_ptr<Impl> impl;
    Stats stats;
    ViewportRect lastViewport;
};

}  // namespace lf
