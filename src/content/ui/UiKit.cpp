/*
 * Assembles canvas elements in layers: UiBuild makes the rectangle, image or label, and the code
 * here adds the atlas sprite, slicing, touch behaviour and outline. Larger pieces are made from
 * smaller ones, so a change to Panel or Icon also reaches the buttons. The sprites come from a
 * single atlas held in a static, either taken from a background thread started earlier or painted
 * at the first request. Slide-ins belong at the end of a layout step, because they read an
 * element's position and then move it.
 */
#include "content/ui/UiKit.h"

#include <future>
#include <memory>

#include "content/scenes/UiBuild.h"
#include "content/ui/UiSprites.h"
#include "platform/core/FreedMemory.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "ui/VideoWait.h"
#include "ui/GUIPopup.h"
#include "ui/GUIScreen.h"

namespace lf {

namespace {

// The element's current position becomes the resting place, so it must be laid out first. With y
// at 300 the slide runs from -1600 to 300. A second call before the slide has run would take -1600
// as the resting place.
ScreenItemTransition FromBelow(RectTransform* element, float time) {
    ScreenItemTransition t;
    t.transform = element;
    t.easeConfig.easeType = Ease::OutBack;
    const glm::vec2 at = element->AnchoredPosition();
    t.startPosition = {at.x, at.y - 1900.f, 0.f};
    t.endPosition = {at.x, at.y, 0.f};
    t.time = time;
    // Moved to the start at once, so the element does not show in its final place before the
    // transition begins.
    element->SetAnchoredPosition({t.startPosition.x, t.startPosition.y});
    return t;
}

}  // namespace

namespace {
// Holds a result only from PrepareAtlas() until the first Atlas() call takes it.
std::future<std::unique_ptr<SpriteAtlas>> preparedAtlas;
// Needed beside the future: get() leaves that invalid, so a late PrepareAtlas() would otherwise
// paint a second atlas that nobody takes.
bool atlasBuilt = false;
}  // namespace

void UiKit::PrepareAtlas() {
    if (atlasBuilt || preparedAtlas.valid()) return;
    // The explicit policy matters: the default one may defer the painting until get(), on the
    // caller's thread.
    preparedAtlas = std::async(std::launch::async, [] {
        auto atlas = UiSprites::BuildAtlas();
        // Each sprite is painted apart before the atlas takes it; freed, those 5 MB would stay
        // resident in this thread's arena.
        ReturnFreedMemory();
        return atlas;
    });
}

void UiKit::WaitForPreparedAtlas() {
    // wait() leaves the result in place for Atlas(), and the valid() test covers both a thread not
    // started and a result already taken.
    if (preparedAtlas.valid()) preparedAtlas.wait();
}

const SpriteAtlas& UiKit::Atlas() {
    // The static's initialiser runs once, which suits get(): it moves the atlas out and cannot be
    // called twice. It blocks while the thread is still painting.
    static const std::unique_ptr<SpriteAtlas> atlas = [] {
        atlasBuilt = true;
        return preparedAtlas.valid() ? preparedAtlas.get() : UiSprites::BuildAtlas();
    }();
    return *atlas;
}

RectTransform* UiKit::Rect(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                           glm::vec2 size) {
    return UiBuild::MakeRect(parent, name, anchor, pos, size);
}

RectTransform* UiKit::Stretched(GameObject* parent, const std::string& name) {
    GameObject* go = parent->CreateChild(name);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Stretch();
    return rt;
}

Image* UiKit::Panel(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                    glm::vec4 color, const char* sprite, bool blocksTouches) {
    Image* img = UiBuild::MakePanel(parent, name, anchor, pos, size, color);
    // With a name the atlas lacks, the panel stays as UiBuild made it, in its plain colour and
    // unsliced.
    if (const Sprite* s = Atlas().Find(sprite)) {
        img->SetSprite(s);
        img->ImageType = Image::Type::Sliced;
    }
    img->RaycastTarget = blocksTouches;
    return img;
}

Image* UiKit::Icon(GameObject* parent, const std::string& name, const char* sprite, glm::vec2 anchor, glm::vec2 pos,
                   glm::vec2 size, glm::vec4 color) {
    Image* img = UiBuild::MakePanel(parent, name, anchor, pos, size, color);
    if (const Sprite* s = Atlas().Find(sprite)) img->SetSprite(s);
    // Icons sit on top of buttons, so they must let the touch through to the button's own image.
    img->RaycastTarget = false;
    return img;
}

Label* UiKit::Text(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                   const std::string& text, float fontSize, glm::vec4 color) {
    Label* label = UiBuild::MakeLabel(parent, name, anchor, pos, size, text, fontSize, color);
    label->OutlineWidth = fontSize >= 60.f ? 5.f : 3.f;
    return label;
}

Button* UiKit::MakeButton(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                          glm::vec2 size, const std::string& text, glm::vec4 color, float fontSize, const char* icon) {
    Image* img = Panel(parent, name, anchor, pos, size, color, "UiButton", true);
    GameObject* go = img->GetGameObject();
    auto* button = go->AddComponent<Button>();
    // Leaves 20 units free at each side of the label.
    float textX = 0.f, textW = size.x - 40.f;
    if (icon) {
        // For a 400x160 button the icon is 99.2 wide and starts 30 from the left edge. The label
        // moves right by 59.6 and narrows to 240.8, so it starts 10 units after the icon.
        const float s = size.y * 0.62f;
        Icon(go, "Icon", icon, {0.f, 0.5f}, {30.f + s * 0.5f, 6.f}, {s, s});
        textX = (s + 20.f) * 0.5f;
        textW -= s + 20.f;
    }
    // The lift of 6 centres the text on the raised face of UiButton, whose lip takes up the
    // bottom. VideoButton finds this child by the name "Text".
    Text(go, "Text", {0.5f, 0.5f}, {textX, 6.f}, {textW, size.y - 30.f}, text, fontSize);
    return button;
}

VideoWait* UiKit::VideoButton(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                              glm::vec2 size, const std::string& text, glm::vec4 color, float fontSize) {
    Button* button = MakeButton(parent, name, anchor, pos, size, text, color, fontSize);
    GameObject* go = button->GetGameObject();
    const float s = size.y * 0.62f;
    // The label leaves room for the video icon at the button's left.
    if (GameObject* label = go->FindInChildren("Text")) {
        auto* rt = label->GetComponent<RectTransform>();
        rt->SetAnchoredPosition({(s + 20.f) * 0.5f, 6.f});
        // The same width MakeButton gives a label beside an icon: 40 for the margins, then the
        // icon and 20 more.
        rt->SizeDelta = {size.x - 60.f - s, size.y - 30.f};
    }
    auto* wait = go->AddComponent<VideoWait>();
    wait->mainButton = button;
    // The icon and the ring share one centre, and VideoWait gets both objects so that it can show
    // one in place of the other.
    wait->normalImage = Icon(go, "Video", "IconVideo", {0.f, 0.5f}, {30.f + s * 0.5f, 8.f}, {s, s})->GetGameObject();
    wait->loadingImage =
        Icon(go, "Loading", "UiRing", {0.f, 0.5f}, {30.f + s * 0.5f, 8.f}, {s * 0.8f, s * 0.8f}, Grey)->GetGameObject();
    return wait;
}

Button* UiKit::IconButton(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, float size,
                          const char* icon, glm::vec4 color) {
    Image* img = Panel(parent, name, anchor, pos, {size, size}, color, "UiButton", true);
    GameObject* go = img->GetGameObject();
    auto* button = go->AddComponent<Button>();
    Icon(go, "Icon", icon, {0.5f, 0.5f}, {0.f, 6.f}, {size * 0.62f, size * 0.62f});
    return button;
}

Image* UiKit::Bar(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                  glm::vec4 color, Image** back) {
    // The frame is 16 larger than the bar in both directions, which leaves a rim of 8 on each
    // side.
    Image* frame = Panel(parent, name + "Back", anchor, pos, size + glm::vec2(16.f), glm::vec4(1.f), "UiBar");
    Panel(frame->GetGameObject(), "Inner", {0.5f, 0.5f}, {0.f, 0.f}, size, BarBack, "UiBar");
    if (back) *back = frame;
    // Made without Panel because a Filled image replaces the Sliced type: its width is cut by
    // FillAmount, from 0 to 1.
    Image* fill = UiBuild::MakePanel(frame->GetGameObject(), name, {0.5f, 0.5f}, {0.f, 0.f}, size, color);
    fill->ImageType = Image::Type::Filled;
    fill->Fill = Image::FillMethod::Horizontal;
    fill->FillAmount = 1.f;
    fill->RaycastTarget = false;
    return fill;
}

Image* UiKit::Dim(GameObject* parent, const std::string& name, float alpha) {
    RectTransform* rt = Stretched(parent, name);
    Image* img = rt->GetGameObject()->AddComponent<Image>();
    img->Color = {0.f, 0.f, 0.f, alpha};
    img->RaycastTarget = true;
    return img;
}

void UiKit::SlideIn(GUIScreen* screen, RectTransform* element, float time) {
    screen->transitions.push_back(FromBelow(element, time));
}

void UiKit::SlideIn(GUIPopup* popup, RectTransform* element, float time) {
    popup->transitions.push_back(FromBelow(element, time));
}

}  // namespace lf
