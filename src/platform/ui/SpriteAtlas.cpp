/*
 * Looks sprites up by name, giving null for an unknown one, and lists names in packing order,
 * tallest first.
 */
#include "platform/ui/SpriteAtlas.h"

namespace lf {

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> out;
    out.reserve(sprites.size());
    for (auto& s : sprites) out.push_back(s->Name);
    return out;
}

}  // namespace lf
