#pragma once

namespace lf {

class Image;
class RectTransform;

// One skull of the HUD's row: one per enemy of the level.
struct SkullsConfig {
    RectTransform* skullRoot = nullptr;
    RectTransform* skullEmptyField = nullptr;  // optional
    Image* skullImage = nullptr;
};

}  // namespace lf
