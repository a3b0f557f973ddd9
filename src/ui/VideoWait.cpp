/*
 * Switches a video button between ready and loading. CheckPlacement starts a polling routine when
 * no video is available, and the routine calls it back once one is.
 */
#include "ui/VideoWait.h"

#include "platform/core/GameObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"

namespace lf {

void VideoWait::CheckPlacement(const std::string& which) {
    placement = which;
    const bool ready = PublisherSdk::Get().IsRewardedVideoAvailable(which);
    SetButtonState(ready);
    if (ready) return;
    StopWaitCoroutineCoroutine();
    // The routine runs only while this object is active; an inactive button waits for its owner.
    if (GetGameObject()->ActiveInHierarchy()) waitRoutine = StartRoutine(WaitForVideo(which));
}

void VideoWait::SetButtonState(bool ready) {
    if (normalImage) normalImage->SetActive(ready);
    if (loadingImage) loadingImage->SetActive(!ready);
    if (mainButton) mainButton->SetInteractable(ready);
}

void VideoWait::StopWaitCoroutineCoroutine() {
    if (waitRoutine) StopRoutine(waitRoutine);
    waitRoutine = {};
}

// The name is taken by value so that it survives the routine's suspensions.
Routine VideoWait::WaitForVideo(std::string which) {
    while (!PublisherSdk::Get().IsRewardedVideoAvailable(which)) co_await Seconds(PollSeconds);
    co_await NextFrame();
    // Cleared first: if the video is gone again, CheckPlacement would otherwise stop the routine
    // it is running in.
    waitRoutine = {};
    CheckPlacement(which);
}

}  // namespace lf
