/*
 * Checks how a sound's place in the world becomes a left or right pan. The first test asks the pan
 * function directly for points around a known camera. The second sends sounds through a manager
 * and reads pan and voice from the recording back end, to show that a position changes only the
 * pan: voice rotation, cooldowns and the sound switch work as for plain calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SoundFixture.h"
#include "feedback/SoundManager.h"
#include "platform/render/Camera.h"

namespace lf {
namespace {

// World sounds are panned through the main camera: at the origin, looking down +z, portrait.
class SoundPanTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        clip = Audio().AddClip({"KZpan", 0.5f, false, 0, [](int rate) {
                                    return std::vector<float>(static_cast<size_t>(rate / 2), 0.1f);
                                }});
    }
    Camera* MakeCamera() {
        GameObject* go = scene->CreateObject("Camera");
        go->GetTransform().LookAt({0.f, 0.f, 1.f});
        auto* c = go->AddComponent<Camera>();
        // The size fixes the aspect at 540 / 960 = 0.5625, which the expected view edge depends
        // on.
        c->SetPixelSize(540, 960);
        return c;
    }
    SoundManager* Make() {
        GameObject* go = scene->CreateObject("SoundManager");
        // Inactive until the table is filled, because the manager reads it on activation.
        go->SetActive(false);
        auto* m = go->AddComponent<SoundManager>();
        for (const char* key : {"KZhit", "KZappart", "KZenemygun", "KZexplosion"})
            m->sounds.push_back({key, 1.f, 1.f, {clip}});
        go->SetActive(true);
        return m;
    }
    static std::vector<float> Pans() {
        std::vector<float> pans;
        for (const auto& p : Audio().Plays()) pans.push_back(p.pan);
        return pans;
    }

    int clip = -1;
};

TEST_F(SoundPanTest, PanFollowsWhereTheCameraSeesTheSource) {
    Camera* camera = MakeCamera();
    // Half the view's width at depth 10.
    const float edge = 10.f * std::tan(glm::radians(camera->FieldOfView * 0.5f)) * camera->Aspect();
    struct Case {
        const char* name;
        glm::vec3 at;
        float pan;
    };
    // Pan grows with the sideways distance as a share of half the view's width, and is held at
    // MaxPan beyond the edge. Height plays no part. Behind the camera a source keeps its side,
    // where a plain division by negative depth would swap left and right.
    const Case cases[] = {
        {"straight ahead", {0.f, 0.f, 10.f}, 0.f},
        {"above the centre", {0.f, 4.f, 10.f}, 0.f},
        {"half way right", {edge * 0.5f, 0.f, 10.f}, 0.5f * SoundManager::MaxPan},
        {"left edge", {-edge, 0.f, 10.f}, -SoundManager::MaxPan},
        {"far off to the right", {50.f, 0.f, 10.f}, SoundManager::MaxPan},
        {"behind, on the right", {edge * 0.5f, 0.f, -10.f}, 0.5f * SoundManager::MaxPan},
        {"behind, on the left", {-edge, 0.f, -10.f}, -SoundManager::MaxPan},
    };
    for (const Case& c : cases) EXPECT_NEAR(SoundManager::PanOf(c.at), c.pan, 1e-4f) << c.name;

    GameObject::DestroyImmediate(camera->GetGameObject());
    // With no camera left, a point that was hard left is centred.
    EXPECT_EQ(SoundManager::PanOf({-edge, 0.f, 10.f}), 0.f);
}

TEST_F(SoundPanTest, PositionalOverloadsPanAndKeepRotationsAndGates) {
    MakeCamera();
    SoundManager* m = Make();
    // Both points lie far outside the view, so their pans sit exactly on the limit and can be
    // compared without a tolerance.
    const glm::vec3 left{-100.f, 0.f, 10.f}, right{100.f, 0.f, 10.f};
    m->PlaySound("KZhit", true, left);
    m->PlaySound("KZhit", true);
    m->PlayExplosion(right);
    m->PlayHitSound(left);
    m->PlayHitSound();  // inside the cooldown the plain call shares
    m->PlayEnemyGun(right);
    m->PlayEnemyGun(left);  // inside its cooldown
    const float p = SoundManager::MaxPan;
    // All four keys share one clip, so the names only show that five of the seven calls sounded;
    // the pans tell which.
    EXPECT_EQ(PlayedNames(), (std::vector<std::string>{"KZpan", "KZpan", "KZpan", "KZpan", "KZpan"}));
    EXPECT_EQ(Pans(), (std::vector<float>{-p, 0.f, p, -p, p}));
    // Calls with and without a position draw from one rotation, and the two blocked calls take no
    // voice.
    EXPECT_EQ(RequestedVoices(), (std::vector<int>{0, 1, 2, 3, 4}));

    Audio().ClearPlays();
    SoundManager::SetSoundOn(false);
    m->PlaySound("KZhit", true, left);
    m->PlayExplosion(left);
    EXPECT_EQ(Audio().PlayCount(), 0);
}

}  // namespace
}  // namespace lf
