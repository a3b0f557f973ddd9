#pragma once
#include <vector>

#include "core/ProgressHelper.h"
#include "ui/LevelPointConfig.h"

namespace lf {

class Image;

// The world-progress strip: this world's and the next world's pictures and a point per level.
struct ProgressConfig {
    static constexpr const char* BONUS_IMAGE = "UiBonusLevel";
    static constexpr const char* BOSS_IMAGE = "UiBossLevel";
    static constexpr const char* BOOSTERSHOP_IMAGE = "UiBoosterLevel";

    Image* currentWorldImage = nullptr;
    Image* nextWorldImage = nullptr;
    std::vector<LevelPointConfig> pointers;  // at most 8

    // Marks the done levels, badges the special ones and shows the location pictures; the main
    // screen and the congratulations screen draw the same strip.
    void Draw(const std::vector<ProgressHelper>& progress) const;
};

}  // namespace lf
