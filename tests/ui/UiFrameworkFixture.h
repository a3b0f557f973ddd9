#pragma once
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "feedback/CurvesManager.h"
#include "feedback/TweensManager.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/ScriptedSdk.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIInputDispatcher.h"

namespace lf {

// A canvas with its dispatcher, the tween service and the ease managers, and a scripted
// publisher service for texts.
class UiFrameworkFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        TweenService::Install(*scene);
        PublisherSdk::Set(&sdk);
        canvasGo = scene->CreateObject("Canvas");
        canvas = canvasGo->AddComponent<Canvas>();
        canvasGo->AddComponent<RectTransform>();
        dispatcher = canvasGo->AddComponent<UIInputDispatcher>();
        GameObject* managers = scene->CreateObject("Managers");
        tweens = managers->AddComponent<TweensManager>();
        curves = managers->AddComponent<CurvesManager>();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        PublisherSdk::Set(nullptr);
    }
    // An element under parent, anchored at the canvas centre.
    RectTransform* Element(GameObject* parent, const std::string& name) {
        GameObject* go = scene->CreateObject(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SizeDelta = {400.f, 200.f};
        return rt;
    }
    // Steps until pred holds (at most `limit` seconds); returns the seconds it took.
    template <class P>
    float StepUntil(P pred, float limit = 5.f, float dt = 1.f / 60.f) {
        float t = 0.f;
        while (!pred() && t < limit) {
            Step(dt);
            t += dt;
        }
        return t;
    }

    ScriptedSdk sdk;
    GameObject* canvasGo = nullptr;
    Canvas* canvas = nullptr;
    UIInputDispatcher* dispatcher = nullptr;
    TweensManager* tweens = nullptr;
    CurvesManager* curves = nullptr;
};

}  // namespace lf
