/*
 * Opens an SDL window with a GL 3.3 core context and carries it through each frame. PollEvents
 * updates quit, focus and sizes, ClearBars wipes the drawable, and Swap presents what was drawn
 * and paces the loop. The window size, drawable size and game viewport are refreshed together in
 * UpdateSizes, on creation and on resize events, so drawing and pointer conversion work from the
 * same layout. ClearBars and Swap expect this window's context to be current.
 */
#include <epoxy/gl.h>  // before SDL, or SDL's GL header wins

#include "platform/render/Window.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace lf {

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    // Records whether this call started SDL video, so a failure shuts down only what was started
    // here.
    bool ownsVideo = false;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(std::string("Window: no video device: ") + SDL_GetError());
            return nullptr;
        }
        ownsVideo = true;
    }
    auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
        Log::Error("Window: " + what + ": " + SDL_GetError());
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    };

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.Hidden) flags |= SDL_WINDOW_HIDDEN;

    SDL_Window* sdlWindow = nullptr;
    SDL_GLContext ctx = nullptr;
    // With MSAA first, then without: some drivers refuse multisampled surfaces.
    for (int samples : {options.Samples, 0}) {
        // SDL applies these global attributes when a window is created, so each attempt resets
        // them and builds a new window rather than only a new context.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
        sdlWindow = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.Width, options.Height, flags);
        if (sdlWindow) ctx = SDL_GL_CreateContext(sdlWindow);
        if (ctx) break;
        // A window without a context is no use to the next attempt; clearing the pointer also lets
        // the check after the loop see the failure.
        if (sdlWindow) SDL_DestroyWindow(sdlWindow);
        sdlWindow = nullptr;
        // When no samples were asked for, the first pass was already the plain one and a second
        // would only repeat it.
        if (samples == 0) break;
    }
    if (!sdlWindow) return fail("cannot create a GL window");
    if (!ctx) return fail("no OpenGL 3.3 core context");

    std::unique_ptr<Window> w(new Window());
    w->options = options;
    w->window = sdlWindow;
    w->context = ctx;
    w->events.reserve(64);
    SDL_GL_MakeCurrent(sdlWindow, ctx);
    // SDL returns 0 when the interval was accepted. A refusal leaves vsyncActive false, which
    // makes Swap use the frame cap instead.
    w->vsyncActive = options.VSync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.VSync) SDL_GL_SetSwapInterval(0);
    w->UpdateSizes();
    // Starts the frame cap clock, so the first Swap measures from here and not from zero.
    w->lastSwap = SDL_GetPerformanceCounter();

    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    Log::Info(std::string("Window: ") + std::to_string(w->drawable.x) + "x" + std::to_string(w->drawable.y) +
              ", GL " + (version ? version : "?") + " on " + (renderer ? renderer : "?") +
              (w->vsyncActive ? ", vsync" : ", frame cap " + std::to_string(options.FrameCap)));
    return w;
}

Window::~Window() {
    // The fence belongs to this context, so it is deleted while the context still exists and is
    // current; another window's context may have been current until now.
    if (frameFence) {
        MakeCurrent();
        glDeleteSync(static_cast<GLsync>(frameFence));
    }
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(window);
    // The video subsystem stays up until the app's SDL_Quit: quitting it here would unload and
    // reload the GL driver with every window (slow, and its leftovers then show as leaks).
}

void Window::MakeCurrent() const {
    SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
}

ViewportRect Window::ComputeGameViewport(int width, int height, float aspect) {
    // Without a positive size and aspect there is no ratio to fit, so the whole area is returned,
    // negatives cut to zero. This also keeps the division below from a zero aspect.
    if (width <= 0 || height <= 0 || aspect <= 0.f) return {0, 0, std::max(width, 0), std::max(height, 0)};
    ViewportRect r;
    // Too wide gives side bars, otherwise bars go above and below. At 9:16, 1920x1080 gives 607.5,
    // rounded to 608 wide at X 656; 540x1200 gives 540x960 at Y 120. The minimum of 1 keeps a very
    // thin drawable from a zero size.
    if (static_cast<float>(width) > static_cast<float>(height) * aspect) {
        r.Height = height;
        r.Width = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * aspect)));
    } else {
        r.Width = width;
        r.Height = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) / aspect)));
    }
    r.X = (width - r.Width) / 2;
    r.Y = (height - r.Height) / 2;
    return r;
}

void Window::UpdateSizes() {
    // On high-DPI displays window units and drawable pixels differ, so both are kept: events use
    // the first, GL the second.
    SDL_GetWindowSize(window, &windowSize.x, &windowSize.y);
    SDL_GL_GetDrawableSize(window, &drawable.x, &drawable.y);
    viewport = ComputeGameViewport(drawable.x, drawable.y, options.GameAspect);
}

glm::vec2 Window::WindowToGamePixels(float x, float y) const {
    // With a 540x960 window on a 1080x1920 drawable, the point (100, 60) scales to (200, 120) and
    // flips to (200, 1800). The viewport's corner is then subtracted.
    float sx = windowSize.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(windowSize.x) : 1.f;
    float sy = windowSize.y > 0 ? static_cast<float>(drawable.y) / static_cast<float>(windowSize.y) : 1.f;
    float px = x * sx, py = static_cast<float>(drawable.y) - y * sy;  // flip to bottom-left origin
    return {px - static_cast<float>(viewport.X), py - static_cast<float>(viewport.Y)};
}

std::span<const SDL_Event> Window::PollEvents() {
    events.clear();
    focusLost = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit = true;
        // Events of other windows change nothing here but are still passed on below.
        if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window)) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Raised only on the change from focused to unfocused. It stays set for this
                    // call even if focus returns within the same batch.
                    if (focused) focusLost = true;
                    focused = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateSizes();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quit = true;
                    break;
                default:
                    break;
            }
        }
        events.push_back(e);  // capacity reserved; a burst beyond it grows once
    }
    return {events.data(), events.size()};
}

void Window::ClearBars() const {
    // A scissor left on by earlier drawing would confine the clear and leave old pixels in the
    // bars.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawable.x, drawable.y);
    glClearColor(options.BarColor.r, options.BarColor.g, options.BarColor.b, options.BarColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Window::Swap() {
    SDL_GL_SwapWindow(window);
    // At most one frame in flight: the CPU may build the next frame while this one is drawn.
    if (frameFence) {
        GLsync previous = static_cast<GLsync>(frameFence);
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);  // 1 s, then go on
        glDeleteSync(previous);
    }
    // Marks the end of this frame's commands; the next Swap waits on it.
    frameFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!vsyncActive && options.FrameCap > 0) {
        const uint64_t freq = SDL_GetPerformanceFrequency();
        const uint64_t frame = freq / static_cast<uint64_t>(options.FrameCap);
        uint64_t now = SDL_GetPerformanceCounter();
        if (now - lastSwap < frame) {
            // Sleeps for all but the last millisecond or so, since SDL_Delay may overshoot, and
            // spins for the rest. With 11.6 ms left, waitMs is 11, the sleep 10 and the spin about
            // 1.6.
            uint64_t waitMs = (frame - (now - lastSwap)) * 1000 / freq;
            if (waitMs > 1) SDL_Delay(static_cast<Uint32>(waitMs - 1));
            while (SDL_GetPerformanceCounter() - lastSwap < frame) {
            }
            now = SDL_GetPerformanceCounter();
        }
        // Taken from the real time rather than the planned one, so a late frame does not make the
        // next ones hurry to catch up.
        lastSwap = now;
    } else {
        lastSwap = SDL_GetPerformanceCounter();
    }
}

}  // namespace lf
