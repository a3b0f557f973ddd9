/*
 * Draws small scenes with the real renderer into a hidden window and checks the pixels read back,
 * together with the renderer's statistics for the last frame. The fixture owns the window and the
 * renderer, and most tests go through one helper that renders, captures and swaps in that order.
 * The last test calls the renderer directly and counts allocations over a run of frames.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "SceneFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/TestScene.h"
#include "platform/render/Window.h"

#include "CountingNew.h"

namespace lf {
namespace {

// Renders the test scene offscreen (CTest sets SDL_VIDEODRIVER=offscreen) and reads it back.
class GlRenderTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        WindowOptions o;
        o.Hidden = true;
        o.VSync = false;
        o.FrameCap = 0;
        // The capture starts before the window is created so that a failure message is caught.
        LogCapture log;
        window = Window::Create(o);
        // Offscreen EGL gives a GL context wherever Mesa is installed: its loss is a failure, not a
        // skip. A machine without GL runs the suite with `ctest -LE gl`.
        if (!window) {
            EXPECT_TRUE(log.Contains("Window:")) << "a failed window must say why";
            FAIL() << "no GL context: " << SDL_GetError();
        }
        // Comes after the window because the renderer needs its GL context; FAIL above returns
        // early, so this is not reached without one.
        renderer = Renderer::Create();
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        // Renderer and scene go while the window still exists, since GL objects can only be
        // deleted with their context current.
        renderer.reset();
        scene.reset();
        window.reset();
        SceneFixture::TearDown();
    }
    PixelImage RenderFrame() {
        renderer->Render(*window, *scene);
        // Read before the swap: afterwards the content of the back buffer is undefined.
        PixelImage img = Screenshot::Capture(window->GameViewport());
        window->Swap();
        return img;
    }
    static glm::vec3 Pixel(const PixelImage& img, int x, int y) {
        const uint8_t* p = img.At(x, y);
        return glm::vec3(p[0], p[1], p[2]) / 255.f;
    }
    static bool Near(glm::vec3 a, glm::vec4 b, float tol = 3.f / 255.f) {
        // Each channel is compared on its own and alpha is ignored; the default tolerance is three
        // steps of 255.
        return glm::all(glm::lessThanEqual(glm::abs(a - glm::vec3(b)), glm::vec3(tol)));
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(GlRenderTest, TestSceneShowsContentUnderAFoggedSky) {
    TestSceneObjects objs = BuildTestScene(*scene);
    scene->RunPendingStarts();
    PixelImage img = RenderFrame();
    ASSERT_EQ(img.Width, 540);
    ASSERT_EQ(img.Height, 960);

    if (const char* path = std::getenv("LF_RENDER_PNG")) {
        EXPECT_TRUE(Screenshot::WritePng(path, img));
    }

    const glm::vec4 sky = *RenderWorld::Of(*scene).Settings.BackgroundColor;
    // The top rows are sky (cleared) or ground swallowed by fog: the fog colour either way.
    for (int x : {5, 270, 534}) {
        EXPECT_TRUE(Near(Pixel(img, x, 3), sky)) << "top pixel at x " << x;
    }
    // The centre holds the road and cars: not the clear colour.
    int notSky = 0;
    // 20 rows by 20 columns around the centre; a sample counts when at least one channel is more
    // than 10 steps from the sky.
    for (int y = 380; y < 580; y += 10)
        for (int x = 170; x < 370; x += 10) notSky += Near(Pixel(img, x, y), sky, 10.f / 255.f) ? 0 : 1;
    EXPECT_GT(notSky, 300);  // of 400 samples

    const Renderer::Stats& s = renderer->LastStats();
    EXPECT_EQ(s.Renderers, objs.RendererCount);
    EXPECT_GT(s.Visible, 0);
    EXPECT_LT(s.Batches, s.Visible);  // instancing merged the repeated props
    EXPECT_GT(s.Particles, 0);
}

TEST_F(GlRenderTest, OutlineAndHiddenRenderersChangeThePicture) {
    // No props and no outline, so later differences come from the changes made below.
    BuildTestScene(*scene, {.PropCount = 0, .Outline = false});
    scene->RunPendingStarts();
    MeshRenderer* enemy = scene->Find("EnemyCar")->GetComponent<MeshRenderer>();
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    PixelImage plain = RenderFrame();
    // The enemy car's centre on screen.
    glm::vec3 sp = cam->WorldToScreenPoint(enemy->WorldBounds().Center());
    // Screen y counts up from the bottom, image rows down from the top: y 480 becomes row 960 - 1
    // - 480 = 479.
    int cx = static_cast<int>(sp.x), cy = plain.Height - 1 - static_cast<int>(sp.y);

    enemy->SetOutline(true, glm::vec4(1.f, 0.f, 1.f, 1.f), 12.f);
    PixelImage outlined = RenderFrame();
    int magenta = 0;
    // Four bytes per pixel; the comparison adds 1 for strong red and blue with little green.
    for (size_t i = 0; i < outlined.Pixels.size(); i += 4)
        magenta += outlined.Pixels[i] > 200 && outlined.Pixels[i + 1] < 60 && outlined.Pixels[i + 2] > 200;
    EXPECT_GT(magenta, 200) << "outline pixels";

    enemy->GetGameObject()->SetActive(false);
    PixelImage hidden = RenderFrame();
    EXPECT_NE(glm::vec3(Pixel(plain, cx, cy)), glm::vec3(Pixel(hidden, cx, cy)));
    EXPECT_EQ(renderer->LastStats().Renderers, RenderWorld::Of(*scene).Renderers().size());
}

TEST_F(GlRenderTest, SeeThroughMaterialBlendsWithTheBackground) {
    GameObject* camGo = scene->CreateObject("Camera");
    Camera* cam = camGo->AddComponent<Camera>();
    cam->BackgroundColor = {0.f, 0.f, 1.f, 1.f};
    const glm::vec4 red(1.f, 0.f, 0.f, 0.5f);
    GameObject* quad = scene->CreateObject("Glass");
    quad->GetTransform().SetPosition({0.f, 0.f, 5.f});
    quad->AddComponent<MeshFilter>(Mesh::Quad(20.f, 20.f));
    // All three tones are the same red, so the lighting cannot shift the expected colour.
    quad->AddComponent<MeshRenderer>(Material::Toon("Glass", red, red, red));
    PixelImage img = RenderFrame();
    // Half red over half blue: 0.5 * (1, 0, 0) + 0.5 * (0, 0, 1) = (0.5, 0, 0.5).
    EXPECT_TRUE(Near(Pixel(img, 270, 480), {0.5f, 0.f, 0.5f, 1.f}, 4.f / 255.f))
        << glm::to_string(Pixel(img, 270, 480));
    EXPECT_EQ(renderer->LastStats().Batches, 0);  // not in the opaque pass
}

TEST_F(GlRenderTest, SteadyFramesDoNotAllocate) {
    BuildTestScene(*scene, {.PropCount = 60});
    scene->RunPendingStarts();
    for (int i = 0; i < 3; ++i) RenderFrame();  // warm-up: uploads, buffer growth
    ParticleSystem* smoke = scene->Find("Smoke")->GetComponent<ParticleSystem>();
    newCount = 0;
    countNews = true;
    for (int i = 0; i < 20; ++i) {
        smoke->Simulate(1.f / 30.f);
        // RenderFrame is not used here because its capture builds an image, which would be
        // counted.
        renderer->Render(*window, *scene);
        window->PollEvents();
        window->Swap();
    }
    // Counting stops before the checks so that their own allocations stay out of the total.
    countNews = false;
    EXPECT_EQ(newCount.load(), 0);
    // Shows that the counted frames had particles to draw, not an empty system.
    EXPECT_GT(renderer->LastStats().Particles, 0);
}

}  // namespace
}  // namespace lf
