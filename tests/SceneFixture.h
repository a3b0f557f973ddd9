/*
 * Gives a test a scene that advances only when the test calls Step or StepFor.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace lf {

// A fresh scene with a fixed frame step and a fixed seed.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Random::InitState(1);
        Log::SetEchoToStderr(false);
        scene = std::make_unique<Scene>("Test");
        scene->MakeActive();
    }
    void TearDown() override {
        // Destroyed before echo is turned back on, so anything logged during teardown isn't echoed
        // to stderr.
        scene.reset();
        Log::SetEchoToStderr(true);
    }
    void Step(float dt = 1.f / 60.f) {
        Time::BeginFrame(dt);
        scene->Tick();
    }
    void StepFor(float seconds, float dt = 1.f / 60.f) {
        // Rounds to the nearest frame so float error can't drop one: 0.5 s at 1/60 gives about
        // 30.5, cut to 30.
        int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) Step(dt);
    }

    std::unique_ptr<Scene> scene;
};

}  // namespace lf
