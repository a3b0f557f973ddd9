#pragma once
#include <functional>

#include "feedback/TweenEaseConfig.h"
#include "platform/core/ManagerSingleton.h"
#include "platform/tween/Tween.h"

namespace lf {

// Applies a scene-chosen ease (named, or a curve by id) and callbacks to a tween.
class TweensManager : public ManagerSingleton<TweensManager> {
public:
    // A curve id with no curve keeps the tween's ease; an inactive tween is left alone.
    void SetEaseAndAction(Tween tween, const TweenEaseConfig& easeConfig,
                          std::function<void()> onCompleteAction = {},
                          std::function<void()> onStartAction = {}) const;
};

}  // namespace lf
