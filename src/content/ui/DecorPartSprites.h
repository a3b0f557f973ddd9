#pragma once
#include <memory>

namespace lf {

class SpriteAtlas;

// The pictures of the decor parts, one per part of the catalogue, named after the part: the
// decor shop's offers and the garage's decor items show them.
class DecorPartSprites {
public:
    static constexpr int Size = 128;
    static std::unique_ptr<SpriteAtlas> BuildAtlas();
    // Built once per process.
    static const SpriteAtlas& Atlas();
};

}  // namespace lf
