/*
 * Checks how a camera maps points between world, viewport and pixel coordinates, how the main
 * camera is picked, and how the game area is fitted into a window. The camera tests build their
 * cameras in a fixture scene with one helper, then compare projected points with worked values or
 * send them back through the inverse mapping. The window fitting is a plain calculation, so it is
 * tested from a table without a scene.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Window.h"

namespace lf {
namespace {

class CameraTest : public SceneFixture {
protected:
    Camera* MakeCamera(glm::vec3 pos, glm::vec3 target, bool ortho = false) {
        GameObject* go = scene->CreateObject("Camera");
        go->GetTransform().SetPosition(pos);
        // The position is set first because the look direction runs from it to the target.
        go->GetTransform().LookAt(target);
        auto* c = go->AddComponent<Camera>();
        c->Orthographic = ortho;
        c->SetPixelSize(540, 960);
        return c;
    }
    static void ExpectNear(glm::vec3 a, glm::vec3 b, float tol) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
        EXPECT_NEAR(a.z, b.z, tol);
    }
};

TEST_F(CameraTest, CentreAndDepthFollowTheForwardAxis) {
    Camera* c = MakeCamera({0.f, 0.f, 0.f}, {0.f, 0.f, 10.f});
    ExpectNear(c->WorldToViewportPoint({0.f, 0.f, 7.f}), {0.5f, 0.5f, 7.f}, 1e-5f);
    // x right, y up on screen; behind the camera the depth is negative.
    glm::vec3 right = c->WorldToViewportPoint({1.f, 0.f, 5.f});
    glm::vec3 up = c->WorldToViewportPoint({0.f, 1.f, 5.f});
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-5f);
    EXPECT_GT(up.y, 0.5f);
    EXPECT_LT(c->WorldToViewportPoint({0.f, 0.f, -3.f}).z, 0.f);
    // The top edge of the view is at half the vertical field of view.
    float t = std::tan(30.f * Mathf::Deg2Rad) * 10.f;
    // 30 is half the default vertical angle, which the helper leaves alone: tan 30° * 10 = 5.77,
    // so a point 5.77 up at depth 10 sits on the top edge.
    EXPECT_NEAR(c->WorldToViewportPoint({0.f, t, 10.f}).y, 1.f, 1e-4f);
    ExpectNear(c->WorldToScreenPoint({0.f, t, 10.f}), {270.f, 960.f, 10.f}, 0.05f);
}

TEST_F(CameraTest, RoundTripsAndRaysThroughWorldPoints) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        Camera* c = MakeCamera({14.f, 8.5f, 0.f}, {-2.5f, 0.f, 1.f}, ortho);
        const glm::vec3 points[] = {
            {-3.5f, 1.f, 3.f}, {3.5f, 0.5f, 0.f}, {-20.f, 0.f, 30.f}, {0.f, 0.f, -6.f}};
        for (glm::vec3 p : points) {
            glm::vec3 v = c->WorldToViewportPoint(p);
            ExpectNear(c->ViewportToWorldPoint(v), p, 1e-3f);
            glm::vec3 s = c->WorldToScreenPoint(p);
            EXPECT_NEAR(s.x, v.x * 540.f, 1e-3f);
            EXPECT_NEAR(s.y, v.y * 960.f, 1e-3f);
            ExpectNear(c->ScreenToWorldPoint(s), p, 1e-3f);

            // Only x and y go in, so the depth is lost and p may lie anywhere along the ray.
            Ray ray = c->ScreenPointToRay(glm::vec2(s));
            EXPECT_NEAR(glm::length(ray.Direction), 1.f, 1e-5f);
            // The ray passes through the point, ahead of its origin on the near plane.
            float along = glm::dot(p - ray.Origin, ray.Direction);
            EXPECT_GT(along, 0.f);
            ExpectNear(ray.GetPoint(along), p, 2e-3f);
            // Measured along the forward axis, not as a straight distance, so it holds for
            // off-centre rays too.
            EXPECT_NEAR(glm::dot(ray.Origin - c->GetTransform().Position(), c->GetTransform().Forward()),
                        c->NearClip, 1e-4f);
        }
        GameObject::DestroyImmediate(c->GetGameObject());
    }
}

TEST_F(CameraTest, AspectComesFromThePixelSize) {
    Camera* c = MakeCamera({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f});
    glm::vec3 p(1.f, 1.f, 5.f);
    // At depth 5 the half width is 5 * tan 30° * 540 / 960 = 1.62, giving x = 0.81; at 960x540 it
    // is 5.13, giving 0.60.
    float narrow = c->WorldToViewportPoint(p).x;
    c->SetPixelSize(960, 540);
    EXPECT_LT(c->WorldToViewportPoint(p).x, narrow);  // wider view: the point moves towards the centre
    EXPECT_NEAR(c->Aspect(), 960.f / 540.f, 1e-6f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* ui = MakeCamera({}, {0, 0, 1});
    // Made first, so it would win over a if the flag were ignored.
    ui->IsMain = false;
    Camera* a = MakeCamera({}, {0, 0, 1});
    Camera* b = MakeCamera({}, {0, 0, 1});
    EXPECT_EQ(Camera::Main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), b);
    a->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), b);  // re-enabled cameras queue behind
}

TEST(GameViewport, LetterboxesNineBySixteen) {
    struct Case {
        int w, h;
        ViewportRect expect;
    };
    // For 1000x960 the width is 960 * 9 / 16 = 540 and the spare 460 is split into 230 each side;
    // 541x961 would give 540.56, under a pixel off, so the whole window is used.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},     // exact
        {1000, 960, {230, 0, 540, 960}},  // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},  // tall: bars top and bottom
        {1080, 1920, {0, 0, 1080, 1920}},
        {541, 961, {0, 0, 541, 961}},  // off by a fraction of a pixel: no one-pixel bar
        {0, 0, {0, 0, 0, 0}},          // minimised
    };
    for (const auto& c : cases) {
        ViewportRect r = Window::ComputeGameViewport(c.w, c.h, 9.f / 16.f);
        EXPECT_EQ(r, c.expect) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace lf
