/*
 * Collects painted sprites by name and packs them into one texture. Add hands out a painter to
 * draw on; Build then sorts the entries, assigns places shelf by shelf, sizes the texture, and
 * copies the pixels and fills in the sprite records. Places come first because the texture height,
 * which the uv values divide by, is known only after the last shelf.
 */
#include "platform/ui/SpriteAtlasBuilder.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

namespace lf {

SpritePainter& SpriteAtlasBuilder::Add(const std::string& name, int width, int height, glm::vec4 border) {
    auto painter = std::make_unique<SpritePainter>(std::max(1, width), std::max(1, height));
    // Adding a name again replaces its painter and border, which ends the life of the painter
    // returned earlier.
    for (auto& e : entries)
        if (e.name == name) {
            e.painter = std::move(painter);
            e.border = border;
            return *e.painter;
        }
    entries.push_back({name, border, std::move(painter)});
    return *entries.back().painter;
}

std::unique_ptr<SpriteAtlas> SpriteAtlasBuilder::Build() {
    auto atlas = std::make_unique<SpriteAtlas>();
    // The white region: flat colours sample its centre.
    SpritePainter& white = Add(std::string(SpriteAtlas::WhiteName), 4, 4);
    white.FillRect(0, 0, 4, 4, glm::vec4(1.f));

    std::vector<Entry*> order;
    for (auto& e : entries) order.push_back(&e);
    // Tall sprites first, so each shelf holds similar heights and wastes little space. The stable
    // sort keeps equal heights in the order they were added, which makes the layout repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [](Entry* a, Entry* b) { return a->painter->Height() > b->painter->Height(); });

    constexpr int pad = 2;
    struct Place {
        int x, y;
    };
    std::vector<Place> places(order.size());
    int x = pad, y = pad, shelf = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        SpritePainter& p = *order[i]->painter;
        if (p.Width() + 2 * pad > atlasWidth) {
            Log::Error("Sprite wider than its atlas: " + order[i]->name);
        }
        // With padding 2, a 10 wide sprite at x 2 puts the next one at 14. When the right edge
        // would be crossed, the next shelf starts below the tallest sprite of this one.
        if (x + p.Width() + pad > atlasWidth) {
            x = pad;
            y += shelf + pad;
            shelf = 0;
        }
        places[i] = {x, y};
        x += p.Width() + pad;
        shelf = std::max(shelf, p.Height());
    }
    // GL 3.3 takes any size; round to 4 rows only.
    const int height = (y + shelf + pad + 3) / 4 * 4;

    UiTexture& tex = atlas->texture;
    tex.Resize(atlasWidth, height);
    for (size_t i = 0; i < order.size(); ++i) {
        SpritePainter& p = *order[i]->painter;
        const Place pl = places[i];
        // Limits the copied row to the texture's width, so an oversized sprite does not write into
        // the next row.
        const int w = std::min(p.Width(), atlasWidth - pl.x);
        for (int row = 0; row < p.Height(); ++row)
            std::memcpy(tex.Pixel(pl.x, pl.y + row), &p.Pixels()[static_cast<size_t>(row) * p.Width() * 4],
                        static_cast<size_t>(w) * 4);
        auto s = std::make_unique<Sprite>();
        s->Name = order[i]->name;
        s->Texture = &tex;
        s->PixelSize = {p.Width(), p.Height()};
        s->Border = order[i]->border;
        const float fw = static_cast<float>(atlasWidth), fh = static_cast<float>(height);
        s->Uv = {pl.x / fw, pl.y / fh, (pl.x + p.Width()) / fw, (pl.y + p.Height()) / fh};
        // Samples from 1.5 to 2.5 inside the 4 pixel region stay a pixel or more from its edge, so
        // filtering cannot mix in the neighbouring padding.
        if (s->Name == SpriteAtlas::WhiteName)
            s->Uv = {(pl.x + 1.5f) / fw, (pl.y + 1.5f) / fh, (pl.x + 2.5f) / fw, (pl.y + 2.5f) / fh};
        atlas->byName[s->Name] = s.get();
        atlas->sprites.push_back(std::move(s));
    }
    atlas->white = atlas->Find(SpriteAtlas::WhiteName);
    // Destroys the painters, so references from Add must not be used after Build. The builder is
    // empty again and can take new sprites.
    entries.clear();
    return atlas;
}

}  // namespace lf
