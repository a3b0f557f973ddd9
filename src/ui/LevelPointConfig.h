#pragma once

namespace lf {

class Image;

// One level's point on the world-progress strip.
struct LevelPointConfig {
    Image* completedImage = nullptr;  // on when the level is done
    Image* levelTypeImage = nullptr;  // badge of a special level
};

}  // namespace lf
