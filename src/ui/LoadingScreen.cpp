/*
 * One routine polls the service each frame; Start stops any earlier run first, so two never load
 * the scene together.
 */
#include "ui/LoadingScreen.h"

#include "platform/scenes/SceneManager.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Image.h"

namespace lf {

void LoadingScreen::Start() {
    StopRoutine(routine);
    routine = StartRoutine(Load());
}

Routine LoadingScreen::Load() {
    PublisherSdk& sdk = PublisherSdk::Get();
    while (!sdk.IsReady()) {
        if (loading) loading->FillAmount = sdk.InitProgress();
        co_await NextFrame();
    }
    if (loading) loading->FillAmount = 1.f;
    // Gives the full bar a frame to be drawn.
    co_await NextFrame();
    if (SceneManager* scenes = SceneManager::Instance()) scenes->LoadScene("Main");
}

}  // namespace lf
