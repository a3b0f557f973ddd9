#pragma once
#include "SceneFixture.h"
#include "platform/tween/TweenService.h"

namespace lf {

// A scene with its tween service installed.
class TweenFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        tweens = &TweenService::Install(*scene);
    }
    void Frames(int count, float dt = 1.f / 60.f) {
        for (int i = 0; i < count; ++i) Step(dt);
    }

    // Time::BeginFrame caps a frame at 0.1 s; sixteenths add up exactly in floats.
    void Quarters(int count) { Frames(4 * count, 1.f / 16.f); }

    TweenService* tweens = nullptr;
};

}  // namespace lf
