/*
 * Creates UI objects with their components already attached and returns the component the caller
 * is likely to adjust. Panels and labels both go through MakeRect, so they share one placement
 * rule.
 */
#include "content/scenes/UiBuild.h"

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFocusNavigator.h"
#include "platform/ui/UIInputDispatcher.h"

namespace lf::UiBuild {

Canvas* MakeCanvas(Scene& scene, const std::string& name) {
    GameObject* go = scene.CreateObject(name);
    Canvas* canvas = go->AddComponent<Canvas>();
    // Stretched, unlike the rects made below, because the root has no fixed size of its own.
    go->AddComponent<RectTransform>()->Stretch();
    go->AddComponent<UIInputDispatcher>();
    go->AddComponent<UIFocusNavigator>();
    return canvas;
}

RectTransform* MakeRect(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size) {
    GameObject* go = parent->CreateChild(name);
    RectTransform* rt = go->AddComponent<RectTransform>();
    // Both anchors are the same point, so the size stays fixed when the parent changes. The pivot
    // is the middle, so position places the centre: anchor y 1, offset -110 and height 150 put the
    // top edge 35 inside the parent.
    rt->Set(anchor, anchor, {0.5f, 0.5f}, position, size);
    return rt;
}

Image* MakePanel(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                 glm::vec4 color) {
    RectTransform* rt = MakeRect(parent, name, anchor, position, size);
    Image* img = rt->GetGameObject()->AddComponent<Image>();
    img->Color = color;
    return img;
}

Label* MakeLabel(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                 const std::string& text, float fontSize, glm::vec4 color) {
    RectTransform* rt = MakeRect(parent, name, anchor, position, size);
    Label* label = rt->GetGameObject()->AddComponent<Label>();
    label->Text = text;
    label->FontSize = fontSize;
    label->Color = color;
    return label;
}

}  // namespace lf::UiBuild
