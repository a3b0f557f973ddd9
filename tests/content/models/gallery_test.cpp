#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "SceneFixture.h"
#include "content/models/CarModels.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"

namespace lf {
namespace {

// Renders line-ups of the models to PNGs for a human to look at. Runs only when LF_GALLERY_OUT
// names a folder; it checks nothing about the looks.
class GalleryTest : public SceneFixture {
protected:
    void SetUp() override {
        const char* out = std::getenv("LF_GALLERY_OUT");
        if (!out) GTEST_SKIP() << "set LF_GALLERY_OUT to a folder to render the gallery";
        folder = out;
        SceneFixture::SetUp();
        WindowOptions o;
        o.Hidden = true;
        o.VSync = false;
        o.FrameCap = 0;
        window = Window::Create(o);
        if (!window) GTEST_SKIP() << "no GL context";
        renderer = Renderer::Create();
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        renderer.reset();
        scene.reset();
        window.reset();
        SceneFixture::TearDown();
    }

    void Sky(glm::vec4 sky) {
        RenderWorld& w = RenderWorld::Of(*scene);
        w.Settings.BackgroundColor = sky;
        w.Settings.FogColor = sky;
        GameObject* sun = scene->CreateObject("Sun");
        sun->GetTransform().SetRotation(LookRotation(glm::vec3(-0.4f, -0.8f, 0.45f)));
        sun->AddComponent<Light>();
    }
    Camera* Cam(glm::vec3 pos, glm::vec3 target, bool ortho, float size) {
        GameObject* cam = scene->CreateObject("GalleryCamera");
        cam->GetTransform().SetPosition(pos);
        cam->GetTransform().LookAt(target);
        Camera* c = cam->AddComponent<Camera>();
        c->Orthographic = ortho;
        c->OrthographicSize = size;
        c->FieldOfView = 50.f;
        return c;
    }
    void Shoot(const std::string& name) {
        scene->RunPendingStarts();
        Step();
        renderer->Render(*window, *scene);
        PixelImage img = Screenshot::Capture(window->GameViewport());
        window->Swap();
        ASSERT_TRUE(Screenshot::WritePng(folder + "/" + name + ".png", img));
    }

    std::string folder;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(GalleryTest, Cars) {
    Sky(glm::vec4(0.98f, 0.84f, 0.65f, 1.f));
    const auto& kinds = AllCarModelKinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        GameObject* root = scene->CreateObject(std::string(CarModelName(kinds[i])));
        float col = static_cast<float>(i % 2), row = static_cast<float>(i / 2);
        root->GetTransform().SetPosition({0.f, 13.f - row * 5.5f, -3.3f + col * 6.6f});
        BuildCarModel(kinds[i], root, DefaultCarPaint(kinds[i]));
    }
    Cam({30.f, 20.f, 12.f}, {0.f, 5.f, 0.f}, true, 12.f);
    Shoot("cars");
}

}  // namespace
}  // namespace lf
