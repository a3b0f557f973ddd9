#pragma once
#include <functional>
#include <memory>

#include "platform/app/CommandLine.h"

namespace lf {

class SceneManager;

// The application's frame loop, windowed or headless. Each frame:
//   events -> BeforeFrame -> Time::BeginFrame -> publisher service tick -> gestures (held) -> scene frame
//   (Start, Update, routines, tweens, LateUpdate, physics, end of frame, destroy queue,
//   pending scene load) -> 3D pass -> UI canvases -> screenshot -> swap.
// Losing the window focus pauses the game and saves the progress; so does quitting.
class GameLoop {
public:
    explicit GameLoop(const AppOptions& options) : options(options) {}

    // Called once per frame before the frame's clock starts, after the window's events (a replay
    // feeds its inputs here, where live ones arrive).
    std::function<void()> BeforeFrame;
    // Called once per frame after the scene's frame (the autoplay bot hooks in here).
    std::function<void()> AfterFrame;
    // Asked after each frame; true ends the run.
    std::function<bool()> ShouldStop;

    // Returns the process exit code: 0, or 1 when a window or screenshot was asked for and failed.
    int Run(SceneManager& scenes);

private:
    int RunHeadless(SceneManager& scenes);
    int RunWindowed(SceneManager& scenes);
    void SaveProgress();

    AppOptions options;
};

}  // namespace lf
