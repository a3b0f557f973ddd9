#pragma once
#include <memory>
#include <string_view>
#include <vector>

namespace lf {

class SpriteAtlas;

// The game's UI art, painted procedurally into one atlas at start-up: icons, the versus
// badges, settings toggles, and white rounded panels and buttons meant to be tinted and
// 9-sliced. Built once (a few milliseconds) and handed to the AtlasManager and the renderer.
class UiSprites {
public:
    static std::unique_ptr<SpriteAtlas> BuildAtlas();
    // Every sprite name BuildAtlas paints.
    static const std::vector<std::string_view>& Names();
};

}  // namespace lf
