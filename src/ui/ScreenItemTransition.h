#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "feedback/TweenEaseConfig.h"

namespace lf {

class RectTransform;
class TweensManager;

// One sliding element of a screen or popup, set in the scene: its anchored position while
// hidden (start) and shown (end), the slide time and ease, and an optional punch after showing.
struct ScreenItemTransition {
    RectTransform* transform = nullptr;
    TweenEaseConfig easeConfig;
    glm::vec3 startPosition{0.f};
    glm::vec3 endPosition{0.f};
    float time = 0.3f;
    bool usePunch = false;
    glm::vec3 punch{0.f};
    float punchTime = 0.3f;

    // At once: x and y of the end (show) or start (hide) position.
    void Snap(bool show) const;
    // Slides on unscaled time, replacing the element's running tweens.
    void Play(bool show, const TweensManager* tweens) const;

    static float MaxTime(const std::vector<ScreenItemTransition>& transitions);
};

}  // namespace lf
