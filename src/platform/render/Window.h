#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ViewportRect.h"

union SDL_Event;
struct SDL_Window;

namespace lf {

struct WindowOptions {
    std::string Title = "Lanefire";
    int Width = 540;
    int Height = 960;
    bool Resizable = true;
    bool Hidden = false;
    bool VSync = true;
    int FrameCap = 60;  // used when vsync is off or unavailable; 0 = uncapped
    int Samples = 0;    // MSAA; falls back to none when refused
    float GameAspect = 9.f / 16.f;
    glm::vec4 BarColor{0.04f, 0.04f, 0.05f, 1.f};
};

// The SDL window and its GL 3.3 core context (current after Create). The game draws into a
// 9:16 viewport centred in the drawable; the rest shows as bars.
class Window {
public:
    // Null, with a log line, when there is no video device or no GL. Initialises SDL video
    // when needed and leaves it up (the app's SDL_Quit ends it).
    static std::unique_ptr<Window> Create(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles quit, focus and resize itself, then hands every event of this frame on to the
    // app and the input layer. The span lives until the next call.
    std::span<const SDL_Event> PollEvents();

    // Clears the whole drawable to the bar colour; the renderer then fills the game viewport.
    void ClearBars() const;
    // Presents the frame, waits until the previous one is drawn (a software driver or a
    // surface that never blocks would otherwise queue frames without bound), then applies the
    // frame cap when vsync is not in effect.
    void Swap();
    void MakeCurrent() const;

    glm::ivec2 DrawableSize() const { return drawable; }
    glm::ivec2 WindowSize() const { return windowSize; }
    ViewportRect GameViewport() const { return viewport; }
    // Letterboxing: the largest centred rectangle of the given aspect inside width x height.
    static ViewportRect ComputeGameViewport(int width, int height, float aspect);
    // A point in SDL window coordinates (top-left origin, window units) in pixels of the game
    // viewport, origin bottom-left; may lie outside the viewport.
    glm::vec2 WindowToGamePixels(float x, float y) const;

    bool QuitRequested() const { return quit; }
    void RequestQuit() { quit = true; }
    bool HasFocus() const { return focused; }
    // Set by the PollEvents call that saw the focus go; the game saves then.
    bool FocusLost() const { return focusLost; }
    bool VSyncActive() const { return vsyncActive; }
    const WindowOptions& Options() const { return options; }

    SDL_Window* Handle() const { return window; }
    void* GLContext() const { return context; }

private:
    Window() = default;
    void UpdateSizes();

    WindowOptions options;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    std::vector<SDL_Event> events;
    glm::ivec2 drawable{0};
    glm::ivec2 windowSize{0};
    ViewportRect viewport;
    uint64_t lastSwap = 0;
    void* frameFence = nullptr;  // GLsync of the last presented frame
    bool quit = false;
    bool focused = true;
    bool focusLost = false;
    bool vsyncActive = false;
};

}  // namespace lf
