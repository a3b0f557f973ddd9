/*
 * Draws still pictures through an off-screen window and saves them as PNG files. Open has to
 * succeed first; after that each picture is NewScene, then Cam, then Shoot, all working on the one
 * scene held here. The window and renderer carry over from picture to picture, while the scene is
 * replaced.
 */
#include "gallery/GalleryStage.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"

namespace lf {

GalleryStage::GalleryStage(std::string folder, int width, int height)
    : folder(std::move(folder)), width(width), height(height) {}

// The window goes last because the renderer was created after it; the explicit resets also drop
// the renderer before the scene, which reverse member order would not.
GalleryStage::~GalleryStage() {
    renderer.reset();
    scene.reset();
    window.reset();
}

bool GalleryStage::Open() {
    WindowOptions o;
    o.Hidden = true;
    o.VSync = false;
    o.FrameCap = 0;
    o.Width = width;
    o.Height = height;
    o.Resizable = false;
    window = Window::Create(o);
    if (!window) {
        std::fprintf(stderr, "gallery: no GL context (try SDL_VIDEODRIVER=offscreen)\n");
        return false;
    }
    renderer = Renderer::Create();
    if (!renderer) {
        std::fprintf(stderr, "gallery: the renderer did not start\n");
        return false;
    }
    return true;
}

Scene& GalleryStage::NewScene(glm::vec4 sky) {
    // This destroys the previous scene, so references and camera pointers taken from it end here.
    // Clock and random seed restart so that a sheet doesn't depend on those drawn before it.
    scene.reset();
    Time::Reset();
    Random::InitState(1);
    scene = std::make_unique<Scene>("Gallery");
    scene->MakeActive();
    RenderWorld& w = RenderWorld::Of(*scene);
    w.Settings.BackgroundColor = sky;
    // Fog matches the background, so fogged models fade into the sky.
    w.Settings.FogColor = sky;
    GameObject* sun = scene->CreateObject("Sun");
    sun->GetTransform().SetRotation(LookRotation(glm::vec3(-0.4f, -0.8f, 0.45f)));
    sun->AddComponent<Light>();
    return *scene;
}

Camera* GalleryStage::Cam(glm::vec3 pos, glm::vec3 target, bool ortho, float size, float fov) {
    GameObject* cam = scene->CreateObject("GalleryCamera");
    cam->GetTransform().SetPosition(pos);
    cam->GetTransform().LookAt(target);
    Camera* c = cam->AddComponent<Camera>();
    c->Orthographic = ortho;
    c->OrthographicSize = size;
    c->FieldOfView = fov;
    return c;
}

bool GalleryStage::Shoot(const std::string& name) {
    scene->RunPendingStarts();
    // A fixed step of about 16.7 ms keeps real elapsed time out of the picture.
    Time::BeginFrame(1.f / 60.f);
    scene->Tick();
    renderer->Render(*window, *scene);
    // Pixels are read before Swap, since GL leaves the back buffer undefined afterwards.
    PixelImage img = Screenshot::Capture(window->GameViewport());
    const Renderer::Stats& st = renderer->LastStats();
    std::printf("%s: %d renderers, %d visible, %d batches, %d draws, %d triangles, %d particles\n",
                name.c_str(), st.Renderers, st.Visible, st.Batches, st.DrawCalls, st.Triangles, st.Particles);
    window->Swap();
    const std::string path = folder + "/" + name + ".png";
    if (!Screenshot::WritePng(path, img)) {
        std::fprintf(stderr, "gallery: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace lf
