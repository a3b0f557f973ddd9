#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/Sprite.h"
#include "platform/ui/UiTexture.h"

namespace lf {

// Named sprites packed into one RGBA texture. Built once by a SpriteAtlasBuilder; sprites stay
// at stable addresses for the atlas' life. "White" (a blank region) is always there, so an
// Image without a sprite draws as a flat colour from the same texture and batch.
class SpriteAtlas {
public:
    static constexpr std::string_view WhiteName = "White";

    const Sprite* Find(std::string_view name) const;
    const Sprite* White() const { return white; }
    const UiTexture& Texture() const { return texture; }
    UiTexture& MutableTexture() { return texture; }
    size_t SpriteCount() const { return sprites.size(); }
    std::vector<std::string> Names() const;

private:
    friend class SpriteAtlasBuilder;
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    UiTexture texture;
    std::vector<std::unique_ptr<Sprite>> sprites;
    std::unordered_map<std::string, const Sprite*, StringHash, std::equal_to<>> byName;
    const Sprite* white = nullptr;
};

}  // namespace lf
