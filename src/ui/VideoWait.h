#pragma once
#include <string>

#include "platform/core/BaseBehaviour.h"
#include "platform/core/Routine.h"

namespace lf {

class Button;
class GameObject;

// A rewarded-video button that stays disabled, with a loading look, until the publisher service
// has a video for its placement; it asks again every half second.
class VideoWait : public BaseBehaviour {
public:
    static constexpr float PollSeconds = 0.5f;

    // Scene references.
    Button* mainButton = nullptr;
    GameObject* normalImage = nullptr;   // shown when a video is ready
    GameObject* loadingImage = nullptr;  // shown while waiting

    void CheckPlacement(const std::string& placement);
    void SetButtonState(bool ready);
    void StopWaitCoroutineCoroutine();
    bool IsWaiting() const { return static_cast<bool>(waitRoutine); }
    const std::string& Placement() const { return placement; }

protected:
    void OnDisable() override { StopWaitCoroutineCoroutine(); }

private:
    Routine WaitForVideo(std::string placement);

    std::string placement;
    RoutineHandle waitRoutine;
};

}  // namespace lf
