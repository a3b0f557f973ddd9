/*
 * Builds a canvas with its input dispatcher on one root object before each test, and gives helpers
 * to hang rects and images under it. Tests lay things out in canvas units and use Screen to turn a
 * point into the pixels that input works in.
 */
#pragma once
#include "SceneFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIInputDispatcher.h"

namespace lf {

// A canvas at 540x960 (scale 0.5) with an input dispatcher.
class UiFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        root = scene->CreateObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        root->AddComponent<RectTransform>();
        dispatcher = root->AddComponent<UIInputDispatcher>();
        canvas->SetViewport({0.f, 0.f, 540.f, 960.f});
    }
    RectTransform* Rect(GameObject* parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        glm::vec2 pivot, glm::vec2 pos, glm::vec2 size) {
        GameObject* go = scene->CreateObject(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->Set(anchorMin, anchorMax, pivot, pos, size);
        return rt;
    }
    // A centred image of the given canvas rect.
    Image* Panel(GameObject* parent, const char* name, glm::vec2 center, glm::vec2 size) {
        // Zero anchors measure from the parent's bottom-left corner and the middle pivot puts the
        // given point at the centre: center {100, 100} with size {40, 20} covers x 80 to 120 and y
        // 90 to 110.
        RectTransform* rt = Rect(parent, name, {0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, center, size);
        return rt->GetGameObject()->AddComponent<Image>();
    }
    glm::vec2 Screen(glm::vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }

    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
    UIInputDispatcher* dispatcher = nullptr;
};

}  // namespace lf
