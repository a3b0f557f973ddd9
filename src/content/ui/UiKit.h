#pragma once
#include <string>

#include <glm/glm.hpp>

namespace lf {

class Button;
class GameObject;
class GUIScreen;
class GUIPopup;
class Image;
class Label;
class RectTransform;
class SpriteAtlas;
class VideoWait;

// The building blocks of the game's layouts on the 1080x1920 canvas: rounded panels and
// buttons from the atlas, icons, bold outlined labels, bars, and the usual slide-ins.
class UiKit {
public:
    // The game's palette.
    static constexpr glm::vec4 PanelColor{0.10f, 0.12f, 0.18f, 0.94f};
    static constexpr glm::vec4 PanelRim{0.22f, 0.26f, 0.36f, 1.f};
    static constexpr glm::vec4 Accent{1.0f, 0.72f, 0.16f, 1.f};
    static constexpr glm::vec4 Health{0.3f, 0.85f, 0.3f, 1.f};
    static constexpr glm::vec4 Armor{0.35f, 0.7f, 1.f, 1.f};
    static constexpr glm::vec4 Enemy{0.95f, 0.25f, 0.2f, 1.f};
    static constexpr glm::vec4 BarBack{0.05f, 0.05f, 0.08f, 0.85f};
    static constexpr glm::vec4 Grey{0.72f, 0.74f, 0.8f, 1.f};
    static constexpr glm::vec4 Green{0.25f, 0.78f, 0.32f, 1.f};

    // Built once per process: sprites point into its texture.
    static const SpriteAtlas& Atlas();
    // Starts painting the atlas on a thread of its own, so that it is ready by the time the first
    // scene with a layout is built (the app calls this before it opens its window). Atlas() waits
    // for it; without this call Atlas() paints it in place.
    static void PrepareAtlas();
    // Waits for the painting thread, if one runs: it reads statics that the exit handlers destroy.
    static void WaitForPreparedAtlas();

    static RectTransform* Rect(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                               glm::vec2 size);
    static RectTransform* Stretched(GameObject* parent, const std::string& name);
    // A 9-sliced rounded panel; blocksTouches makes it take the touches that land on it.
    static Image* Panel(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                        glm::vec4 color, const char* sprite = "UiPanel", bool blocksTouches = false);
    // A whole sprite at its size.
    static Image* Icon(GameObject* parent, const std::string& name, const char* sprite, glm::vec2 anchor, glm::vec2 pos,
                       glm::vec2 size, glm::vec4 color = glm::vec4(1.f));
    static Label* Text(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                       const std::string& text, float fontSize, glm::vec4 color = glm::vec4(1.f));
    // A raised button with a label (and an icon at its left when given).
    static Button* MakeButton(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                              glm::vec2 size, const std::string& text, glm::vec4 color, float fontSize = 72.f,
                              const char* icon = nullptr);
    // A rewarded-video button: the video icon at its left while a video is ready, a loading ring
    // in its place (and the button off) while the service has none.
    static VideoWait* VideoButton(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                                  glm::vec2 size, const std::string& text, glm::vec4 color, float fontSize = 72.f);
    // A round icon button.
    static Button* IconButton(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, float size,
                              const char* icon, glm::vec4 color);
    // A bar frame with a filled image inside; returns the fill.
    static Image* Bar(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                      glm::vec4 color, Image** back = nullptr);
    // A full-canvas dimming image that takes every touch.
    static Image* Dim(GameObject* parent, const std::string& name, float alpha);
    // The element slides up from below on show (and back on hide) with a slight overshoot.
    static void SlideIn(GUIScreen* screen, RectTransform* element, float time = 0.35f);
    static void SlideIn(GUIPopup* popup, RectTransform* element, float time = 0.35f);
};

}  // namespace lf
