#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/SpritePainter.h"

namespace lf {

// Collects procedurally painted sprites and packs them (shelves, tallest first, 2 px apart)
// into one SpriteAtlas texture just tall enough.
class SpriteAtlasBuilder {
public:
    explicit SpriteAtlasBuilder(int atlasWidth = 1024) : atlasWidth(atlasWidth) {}

    // A blank sprite to paint into; border (left, bottom, right, top) in pixels for 9-slicing.
    // The painter stays valid until Build. A repeated name replaces the earlier sprite.
    SpritePainter& Add(const std::string& name, int width, int height, glm::vec4 border = glm::vec4(0.f));
    std::unique_ptr<SpriteAtlas> Build();

private:
    struct Entry {
        std::string name;
        glm::vec4 border;
        std::unique_ptr<SpritePainter> painter;
    };
    int atlasWidth;
    std::vector<Entry> entries;
};

}  // namespace lf
