#pragma once
#include <vector>

#include "ui/LevelPointConfig.h"

namespace lf {

class Image;

// The world-progress strip: this world's and the next world's pictures and a point per level.
struct ProgressConfig {
    Image* currentWorldImage = nullptr;
    Image* nextWorldImage = nullptr;
    std::vector<LevelPointConfig> pointers;  // at most 8
};

}  // namespace lf
