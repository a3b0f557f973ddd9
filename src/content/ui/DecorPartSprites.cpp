/*
 * Paints icons for the decor parts of four types and packs them into one atlas, each under its
 * part's name. BuildAtlas walks the catalogue once and counts the parts of each type; that count
 * is the part's rank, from which the painters choose shape and colour. The order of the catalogue
 * therefore decides how a part looks, and moving an entry changes icons. Atlas builds the result
 * on first use and keeps it.
 */
#include "content/ui/DecorPartSprites.h"

#include <cmath>
#include <string>

#include "content/models/DecorPartModels.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/SpriteAtlasBuilder.h"
#include "platform/ui/SpritePainter.h"

namespace lf {

namespace {

using glm::vec2;
using glm::vec4;

const vec4 Ink{0.09f, 0.08f, 0.11f, 1.f};
const vec4 Tyre{0.16f, 0.16f, 0.18f, 1.f};
const vec4 Steel{0.72f, 0.75f, 0.8f, 1.f};
const vec4 Chrome{0.9f, 0.92f, 0.96f, 1.f};
const vec4 Gold{1.f, 0.78f, 0.12f, 1.f};
const vec4 Red{0.9f, 0.22f, 0.2f, 1.f};
const vec4 Flame{1.f, 0.55f, 0.1f, 1.f};
const vec4 Lamp{1.f, 0.95f, 0.6f, 1.f};
const vec4 Dark{0.3f, 0.3f, 0.34f, 1.f};

// The part's rank on its type's list: the stock part first, the showiest last.
vec4 Accent(int rank) {
    static const vec4 accents[] = {Steel, Chrome, {0.45f, 0.75f, 0.3f, 1.f}, {0.3f, 0.6f, 0.95f, 1.f}, Red, Gold};
    // Ranks 0 to 5 have a colour each and a longer list starts over, so rank 6 is Steel again. The
    // rank must not be negative.
    return accents[rank % 6];
}

// The dark shape is 5 larger on each side and its corner radius grows by the same 5, which keeps
// the border even round the corners.
void Outlined(SpritePainter& p, float x, float y, float w, float h, float r, vec4 c) {
    p.FillRoundedRect(x - 5, y - 5, w + 10, h + 10, r + 5, Ink);
    p.FillRoundedRect(x, y, w, h, r, c);
}

void Wheel(SpritePainter& p, int rank) {
    p.FillCircle(64, 64, 58, Ink);
    p.FillCircle(64, 64, 53, Tyre);
    if (rank == 2)  // chunky tread
        for (int i = 0; i < 12; ++i) {
            // Steps of 30 degrees, so twelve knobs go round once. At 52 with radius 7 they reach
            // 59, just past the dark disc's 58, and break up its smooth edge.
            const float a = static_cast<float>(i) * 0.5236f;
            p.FillCircle(64 + 52 * std::cos(a), 64 + 52 * std::sin(a), 7, Tyre);
        }
    if (rank == 4)  // spikes
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 0.7854f;
            const vec2 d{std::cos(a), std::sin(a)};
            // `d` points outwards and (-d.y, d.x) across it, giving a triangle 16 wide at radius
            // 50 with its tip at 63. For i = 0 the corners are (114, 72), (127, 64) and (114, 56),
            // so the tip just stays inside the sprite.
            p.FillPolygon({vec2(64) + d * 50.f + vec2(-d.y, d.x) * 8.f, vec2(64) + d * 63.f,
                           vec2(64) + d * 50.f - vec2(-d.y, d.x) * 8.f},
                          Chrome);
        }
    // The larger rim leaves a thinner tyre: 53 - 42 = 11 pixels of it show instead of 17.
    const float rim = rank == 3 ? 38.f : 32.f;
    p.FillCircle(64, 64, rim + 4, Ink);
    p.FillCircle(64, 64, rim, Accent(rank));
    // From 3 spokes on the stock wheel to 8 at rank 5. They all start at the centre, where the hub
    // discs drawn afterwards hide the joint.
    const int spokes = 3 + rank;
    for (int i = 0; i < spokes; ++i) {
        const float a = static_cast<float>(i) * 6.2832f / static_cast<float>(spokes);
        p.Line({64, 64}, {64 + (rim - 4) * std::cos(a), 64 + (rim - 4) * std::sin(a)}, 6, Dark);
    }
    p.FillCircle(64, 64, 10, Ink);
    p.FillCircle(64, 64, 6, Chrome);
}

// The mouth is centred on the pipe's right end, so `len` + `bore` may come to 109 at most before
// its border leaves the sprite: 14 + 86 + 14 + 5 = 119 for the stock pipe.
void Pipe(SpritePainter& p, float y, float len, float bore, vec4 c) {
    Outlined(p, 14, y - 9, len, 18, 9, c);
    p.FillCircle(14 + len, y, bore + 5, Ink);
    p.FillCircle(14 + len, y, bore, c);
    p.FillCircle(14 + len, y, bore * 0.55f, Ink);
}

// Rank 0 and ranks above 5 share the default, one plain pipe, so a longer catalogue still gets a
// picture.
void Pipes(SpritePainter& p, int rank) {
    const vec4 c = Accent(rank);
    switch (rank) {
        case 1: Pipe(p, 46, 80, 13, c); Pipe(p, 84, 80, 13, c); break;
        case 2: Pipe(p, 64, 70, 24, c); break;
        case 3:  // zoomies sweep up
            for (int i = 0; i < 3; ++i) {
                const float x = 30.f + 30.f * static_cast<float>(i);
                // The same line is drawn twice, 22 wide in dark and 14 wide in colour, which
                // leaves a border of 4 on either side.
                p.Line({x, 110}, {x + 16, 30}, 22, Ink);
                p.Line({x, 110}, {x + 16, 30}, 14, c);
                p.FillCircle(x + 16, 28, 11, Ink);
            }
            break;
        case 4:  // stacks stand tall
            for (float x : {40.f, 88.f}) {
                Outlined(p, x - 10, 24, 20, 88, 8, c);
                p.FillRoundedRect(x - 14, 18, 28, 10, 4, Ink);
            }
            break;
        case 5:
            // Shorter than the stock pipe, so that its mouth, centred at x 78, leaves room for the
            // flame up to 124.
            Pipe(p, 64, 64, 16, c);
            p.FillPolygon({{92, 48}, {124, 64}, {92, 80}, {104, 64}}, Flame);
            p.FillPolygon({{94, 56}, {116, 64}, {94, 72}}, Lamp);
            break;
        default: Pipe(p, 64, 86, 14, c); break;
    }
}

void Engine(SpritePainter& p, int rank) {
    const vec4 c = Accent(rank);
    // The block is common to all ranks; only what stands on top of it changes.
    Outlined(p, 22, 58, 84, 52, 10, Dark);
    p.FillRect(30, 66, 68, 6, Steel);
    switch (rank) {
        // Outlined only does rounded boxes, so a slanted shape gets its border from a larger dark
        // polygon with a smaller coloured one over it.
        case 1: p.FillPolygon({{34, 58}, {94, 58}, {82, 30}, {46, 30}}, Ink); p.FillPolygon({{40, 56}, {88, 56}, {78, 36}, {50, 36}}, c); break;
        case 2:
            for (float x : {34.f, 70.f}) Outlined(p, x, 34, 24, 26, 6, c);
            break;
        case 3: p.FillCircle(64, 42, 24, Ink); p.FillCircle(64, 42, 19, c); p.Ring(64, 42, 10, 4, Ink); break;
        case 4:
            Outlined(p, 36, 24, 56, 36, 6, c);
            for (float x : {44.f, 56.f, 68.f, 80.f}) p.FillRect(x, 28, 4, 28, Ink);
            break;
        case 5:
            Outlined(p, 30, 26, 68, 30, 14, c);
            for (float x : {44.f, 64.f, 84.f}) p.FillRect(x, 24, 4, 34, Ink);
            p.FillCircle(30, 41, 12, Ink);
            break;
        default: Outlined(p, 44, 38, 40, 20, 6, c); break;
    }
}

void Bumper(SpritePainter& p, int rank) {
    const vec4 c = Accent(rank);
    switch (rank) {
        case 1:  // bull bar
            Outlined(p, 14, 70, 100, 20, 8, c);
            // The posts start at 72, inside the lower beam that begins at 70, so no gap shows at
            // the joint.
            for (float x : {38.f, 64.f, 90.f}) p.Line({x, 72}, {x, 30}, 10, c);
            p.Line({30, 30}, {98, 30}, 10, c);
            break;
        case 2:
            Outlined(p, 14, 60, 100, 28, 10, c);
            for (float x : {34.f, 64.f, 94.f}) {
                p.FillCircle(x, 44, 14, Ink);
                p.FillCircle(x, 44, 10, Lamp);
            }
            break;
        case 3:
            Outlined(p, 14, 60, 100, 26, 10, c);
            // The teeth stand on the beam's top edge at 60 and rise to a point at 30.
            for (float x : {28.f, 50.f, 72.f, 94.f}) p.FillPolygon({{x, 60}, {x + 12, 60}, {x + 6, 30}}, Chrome);
            break;
        case 4: p.FillPolygon({{10, 96}, {118, 96}, {96, 50}, {32, 50}}, Ink); p.FillPolygon({{18, 90}, {110, 90}, {92, 56}, {36, 56}}, c); break;
        case 5:
            p.FillPolygon({{6, 104}, {122, 104}, {110, 34}, {18, 34}}, Ink);
            p.FillPolygon({{14, 98}, {114, 98}, {104, 40}, {24, 40}}, c);
            for (float x : {40.f, 64.f, 88.f}) p.Line({x, 44}, {x, 94}, 4, Ink);
            break;
        default: Outlined(p, 14, 56, 100, 26, 12, c); break;
    }
}

}  // namespace

std::unique_ptr<SpriteAtlas> DecorPartSprites::BuildAtlas() {
    SpriteAtlasBuilder builder(1024);
    // Indexed by the type's value, which runs from 1 to 4 here, so entry 0 stays unused.
    int rank[5] = {0, 0, 0, 0, 0};
    for (const DecorPartInfo& part : DecorPartCatalogue()) {
        const int type = static_cast<int>(part.Type);
        // Comes before the count and before Add: another type would index outside the array or
        // leave a blank sprite in the atlas.
        if (type < 1 || type > 4) continue;
        SpritePainter& p = builder.Add(std::string(part.Name), Size, Size, {});
        // The first part of a type gets 0, the stock look. Parts of other types in between do not
        // affect the count.
        const int r = rank[type]++;
        switch (part.Type) {
            case CarDecorType::Wheels: Wheel(p, r); break;
            case CarDecorType::Pipes: Pipes(p, r); break;
            case CarDecorType::Engine: Engine(p, r); break;
            case CarDecorType::Bumper: Bumper(p, r); break;
            default: break;
        }
    }
    return builder.Build();
}

const SpriteAtlas& DecorPartSprites::Atlas() {
    // A local static is built once, even with several threads calling, and lives until the program
    // ends, so the returned reference can be kept.
    static const std::unique_ptr<SpriteAtlas> atlas = BuildAtlas();
    return *atlas;
}

}  // namespace lf
