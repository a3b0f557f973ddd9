/*
 * Paints the interface's sprites in code and packs them into one atlas. Each row of a table gives
 * a name, a pixel size, slicing borders and a paint function; BuildAtlas asks the builder for a
 * canvas per row, runs the function on it, then does the same for the car pictures. Coordinates
 * are pixels from the top left with y growing downwards. Later shapes cover earlier ones, so the
 * order of calls inside a painter decides what is seen, and the dark outline usually goes down
 * first. Names lists the same sprites in the same order.
 */
#include "content/ui/UiSprites.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "content/ui/CarIconSprites.h"
#include "content/ui/GunIconSprites.h"
#include "content/ui/IconOutline.h"
#include "ui/CarSelectItem.h"

#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/SpriteAtlasBuilder.h"

namespace lf {
namespace {
using glm::vec2;
using glm::vec4;

const vec4 Ink{0.09f, 0.08f, 0.11f, 1.f};  // the dark outline every icon carries
// White areas take on the colour of the Image that shows the sprite, which is why the tintable
// shapes use it. Erasing calls pass it too, where it only fills the parameter.
const vec4 White{1.f};
const vec4 Gold{1.f, 0.78f, 0.12f, 1.f};
const vec4 GoldDark{0.85f, 0.55f, 0.05f, 1.f};
const vec4 Red{0.92f, 0.2f, 0.22f, 1.f};
const vec4 Blue{0.2f, 0.55f, 0.95f, 1.f};
const vec4 Cyan{0.3f, 0.9f, 0.95f, 1.f};
// Darker than UiKit::Grey, which is a separate tint.
const vec4 Grey{0.62f, 0.65f, 0.7f, 1.f};
const vec4 Green{0.3f, 0.8f, 0.3f, 1.f};
// The icon painters use fixed pixel positions on a 128 square, so changing this number alone would
// crop the pictures or leave them off centre.
constexpr int Icon = 128;

using IconOutline::Outlined;
using IconOutline::OutlinedLine;

void Coin(SpritePainter& p) {
    // The outline is just a larger disc beneath: radius 58 against 52 leaves 6 pixels of ink
    // around the gold.
    p.FillCircle(64, 64, 58, Ink);
    p.FillCircle(64, 64, 52, Gold);
    p.Ring(64, 64, 38, 7, GoldDark);
    p.FillRect(58, 40, 12, 48, GoldDark);
    p.FillCircle(44, 42, 9, vec4(1, 1, 1, 0.7f));
}
void Gem(SpritePainter& p) {
    Outlined(p, {{20, 48}, {42, 22}, {86, 22}, {108, 48}, {64, 110}}, Cyan);
    // Repaints everything below the girdle at y 48 in a darker tone, which leaves the upper facets
    // in the lighter one.
    p.FillPolygon({{20, 48}, {108, 48}, {64, 110}}, vec4(0.15f, 0.7f, 0.85f, 1.f));
    p.FillPolygon({{42, 22}, {56, 48}, {30, 48}}, vec4(1, 1, 1, 0.5f));
}
void Key(SpritePainter& p) {
    // The ring appears twice. This wide one is the ink, reaching 5 pixels past the gold on both
    // sides; the gold one comes last, to cover the outline of the shaft where it joins at x 60.
    p.Ring(38, 64, 22, 22, Ink);
    OutlinedLine(p, {60, 64}, {114, 64}, 12, Gold);
    OutlinedLine(p, {98, 64}, {98, 88}, 10, Gold);
    OutlinedLine(p, {112, 64}, {112, 82}, 10, Gold);
    p.Ring(38, 64, 22, 12, Gold);
}
void Heart(SpritePainter& p, vec4 color) {
    // The heart is two discs and a triangle. All three go down in ink before any colour, so no
    // dark seam is left where the coloured parts overlap.
    p.FillCircle(42, 48, 32, Ink);
    p.FillCircle(86, 48, 32, Ink);
    p.FillPolygon({{10, 56}, {118, 56}, {64, 120}}, Ink);
    p.FillCircle(42, 48, 26, color);
    p.FillCircle(86, 48, 26, color);
    p.FillPolygon({{17, 58}, {111, 58}, {64, 112}}, color);
    p.FillCircle(38, 42, 8, vec4(1, 1, 1, 0.6f));
}
void Shield(SpritePainter& p) {
    // The corner points run clockwise from the top; the lighter polygon below is a smaller copy
    // that leaves a blue rim.
    const std::vector<vec2> s{{64, 12}, {108, 26}, {104, 70}, {64, 116}, {24, 70}, {20, 26}};
    Outlined(p, s, Blue);
    p.FillPolygon({{64, 24}, {96, 34}, {93, 68}, {64, 102}}, vec4(0.45f, 0.72f, 1.f, 1.f));
}
void Skull(SpritePainter& p) {
    p.FillCircle(64, 54, 46, Ink);
    p.FillRoundedRect(34, 68, 60, 48, 12, Ink);
    p.FillCircle(64, 54, 40, White);
    p.FillRoundedRect(40, 72, 48, 38, 8, White);
    // Eyes, nose and teeth are cut through the bone and the ink under it, so whatever lies behind
    // the sprite shows there.
    p.SetErase(true);
    p.FillCircle(47, 58, 12, White);
    p.FillCircle(81, 58, 12, White);
    p.FillPolygon({{64, 70}, {57, 84}, {71, 84}}, White);
    for (float x : {52.f, 64.f, 76.f}) p.Line({x, 96}, {x, 110}, 4, White);
    p.SetErase(false);
}
void Lock(SpritePainter& p) {
    // The shackle is a full ring; the body, drawn after it from y 54 down, hides the lower half.
    p.Ring(64, 54, 26, 22, Ink);
    p.Ring(64, 54, 26, 12, Grey);
    p.FillRoundedRect(22, 54, 84, 66, 14, Ink);
    p.FillRoundedRect(28, 60, 72, 54, 10, Gold);
    p.SetErase(true);
    p.FillCircle(64, 80, 9, White);
    p.FillRect(60, 80, 8, 20, White);
    p.SetErase(false);
}
void Gear(SpritePainter& p) {
    p.FillGear(64, 64, 44, 14, 8, Ink);
    p.FillGear(64, 64, 38, 12, 8, Grey);
    // The hub is a real hole, cut after both gear layers so that it goes through them together.
    p.SetErase(true);
    p.FillCircle(64, 64, 16, White);
    p.SetErase(false);
}
void Car(SpritePainter& p) {
    p.FillRoundedRect(6, 52, 116, 46, 14, Ink);
    p.FillPolygon({{26, 58}, {40, 26}, {88, 26}, {104, 58}}, Ink);
    p.FillRoundedRect(12, 58, 104, 34, 10, Red);
    p.FillPolygon({{34, 60}, {45, 32}, {84, 32}, {97, 60}}, Red);
    p.FillPolygon({{44, 56}, {51, 38}, {62, 38}, {62, 56}}, vec4(0.7f, 0.9f, 1.f, 1.f));
    p.FillPolygon({{68, 56}, {68, 38}, {80, 38}, {88, 56}}, vec4(0.7f, 0.9f, 1.f, 1.f));
    // The wheels come last, over the lower edge of the body. Their wide ink discs read as tyres
    // and the grey ones as hubs.
    for (float x : {36.f, 92.f}) {
        p.FillCircle(x, 96, 19, Ink);
        p.FillCircle(x, 96, 8, Grey);
    }
}
void Gun(SpritePainter& p) {
    const vec4 body{0.25f, 0.27f, 0.3f, 1.f}, edge{0.85f, 0.87f, 0.9f, 1.f};
    // This icon has a light rim instead of ink, which would hardly show against the dark body. The
    // rim shapes are about 4 pixels larger on each side.
    p.FillRoundedRect(12, 36, 70, 36, 8, edge);
    p.FillRect(70, 42, 52, 20, edge);
    p.FillPolygon({{22, 62}, {54, 62}, {48, 110}, {16, 110}}, edge);
    p.FillRoundedRect(16, 40, 62, 28, 6, body);
    p.FillRect(72, 46, 46, 12, body);
    p.FillPolygon({{27, 64}, {49, 64}, {44, 104}, {22, 104}}, body);
    p.FillRect(56, 64, 14, 26, body);
}
void Play(SpritePainter& p) {
    Outlined(p, {{38, 20}, {38, 108}, {110, 64}}, White, 7.f);
}
void Close(SpritePainter& p) {
    OutlinedLine(p, {30, 30}, {98, 98}, 20, White);
    OutlinedLine(p, {98, 30}, {30, 98}, 20, White);
    p.Line({30, 30}, {98, 98}, 20, White);  // over the second stroke's outline at the crossing
}
void Video(SpritePainter& p) {
    p.FillRoundedRect(8, 30, 84, 68, 14, Ink);
    p.FillPolygon({{82, 64}, {124, 34}, {124, 94}}, Ink);
    p.FillRoundedRect(14, 36, 72, 56, 10, White);
    p.FillPolygon({{88, 64}, {118, 44}, {118, 84}}, White);
    p.FillPolygon({{40, 48}, {40, 80}, {64, 64}}, Red);
}
void Star(SpritePainter& p, vec4 color) {
    // One painter serves the gold, the empty and the white star; only the inner colour differs, so
    // the three line up when one replaces another.
    p.FillStar(64, 68, 62, 30, 5, Ink);
    p.FillStar(64, 68, 52, 24, 5, color);
}
// "VS" in thick strokes on a badge.
void Versus(SpritePainter& p, vec4 back, vec4 rim, bool boss) {
    // The boss badge sits 24 pixels lower to make room for the crown, whose base is at y 40. Its
    // sprite is taller by the same amount, 152 against 128, so 8 pixels stay free below the badge
    // in both.
    const float top = boss ? 40.f : 16.f;
    if (boss) Outlined(p, {{36, 40}, {44, 8}, {64, 28}, {84, 4}, {104, 28}, {124, 8}, {132, 40}}, Gold, 5.f);
    p.FillRoundedRect(4, top, 160, 104, 30, Ink);
    p.FillRoundedRect(10, top + 6, 148, 92, 25, rim);
    p.FillRoundedRect(16, top + 12, 136, 80, 20, back);
    const float y0 = top + 24, y1 = top + 80;
    auto stroke = [&](vec2 a, vec2 b, float w, vec4 c) { p.Line(a, b, w, c); };
    // All the strokes go down in ink first and then in white, 22 wide against 12, which gives an
    // outline of 5. Finishing one stroke at a time would put ink across the white of its neighbour
    // at each joint.
    for (int pass = 0; pass < 2; ++pass) {
        const float w = pass == 0 ? 22.f : 12.f;
        const vec4 c = pass == 0 ? Ink : White;
        // The first two strokes form the V and the other five the S, from its top right end to its
        // bottom left.
        stroke({34, y0}, {54, y1}, w, c);
        stroke({54, y1}, {74, y0}, w, c);
        stroke({134, y0 + 2}, {100, y0 + 2}, w, c);
        stroke({100, y0 + 2}, {96, (y0 + y1) * 0.5f}, w, c);
        stroke({96, (y0 + y1) * 0.5f}, {130, (y0 + y1) * 0.5f}, w, c);
        stroke({130, (y0 + y1) * 0.5f}, {132, y1 - 2}, w, c);
        stroke({132, y1 - 2}, {94, y1 - 2}, w, c);
    }
}
void Toggle(SpritePainter& p, bool on) {
    p.FillRoundedRect(2, 2, 156, 76, 38, Ink);
    p.FillRoundedRect(8, 8, 144, 64, 32, on ? Green : Grey);
    // The two knob positions mirror each other about the middle at x 80.
    const float x = on ? 118.f : 42.f;
    p.FillCircle(x, 40, 30, Ink);
    p.FillCircle(x, 40, 25, White);
}

// Level-type badges of the world strip: a round medallion with a symbol.
void Badge(SpritePainter& p, vec4 back) {
    // The common base of the level badges. The highlight belongs to it, so the symbol each caller
    // draws afterwards lies over the shine.
    p.FillCircle(64, 64, 60, Ink);
    p.FillCircle(64, 64, 53, back);
    p.FillCircle(50, 46, 16, vec4(1, 1, 1, 0.25f));
}
void BonusBadge(SpritePainter& p) {
    Badge(p, vec4(0.2f, 0.62f, 0.95f, 1.f));
    p.FillCircle(64, 66, 30, Ink);
    p.FillCircle(64, 66, 25, Gold);
    p.FillRect(60, 50, 8, 32, GoldDark);
}
void BossBadge(SpritePainter& p) {
    Badge(p, Red);
    Outlined(p, {{30, 86}, {30, 44}, {48, 62}, {64, 34}, {80, 62}, {98, 44}, {98, 86}}, Gold, 5.f);
    // The jewel repeats the badge's own red, so it looks like a hole in the crown.
    p.FillCircle(64, 70, 6, Red);
}
void BoosterBadge(SpritePainter& p) {
    Badge(p, Green);
    Outlined(p, {{72, 22}, {40, 72}, {60, 72}, {52, 106}, {88, 54}, {68, 54}}, Gold, 5.f);
}
// Skulls of the HUD row: a live enemy, a destroyed one, and the friendly booster driver.
void BotSkull(SpritePainter& p, bool dead) {
    p.FillCircle(64, 64, 62, Ink);
    p.FillCircle(64, 64, 56, dead ? vec4(0.35f, 0.1f, 0.1f, 1.f) : vec4(0.22f, 0.24f, 0.3f, 1.f));
    p.FillCircle(64, 56, 34, dead ? vec4(0.55f, 0.55f, 0.58f, 1.f) : White);
    p.FillRoundedRect(44, 68, 40, 28, 8, dead ? vec4(0.55f, 0.55f, 0.58f, 1.f) : White);
    // Must match the disc colour chosen above, since the eyes and nose are painted to look cut
    // out. Erasing would pierce the medallion as well.
    const vec4 hole = dead ? vec4(0.35f, 0.1f, 0.1f, 1.f) : vec4(0.22f, 0.24f, 0.3f, 1.f);
    p.FillCircle(51, 58, 9, hole);
    p.FillCircle(77, 58, 9, hole);
    p.FillPolygon({{64, 68}, {58, 80}, {70, 80}}, hole);
    if (dead) {
        OutlinedLine(p, {28, 28}, {100, 100}, 12, Red);
        OutlinedLine(p, {100, 28}, {28, 100}, 12, Red);
        // Repeats the first stroke without an outline, to clear the ink the second one left across
        // it at the crossing.
        p.Line({28, 28}, {100, 100}, 12, Red);
    }
}
void Emma(SpritePainter& p) {
    p.FillCircle(64, 64, 62, Ink);
    p.FillCircle(64, 64, 56, vec4(0.95f, 0.45f, 0.7f, 1.f));
    p.FillCircle(64, 60, 36, vec4(0.55f, 0.3f, 0.15f, 1.f));  // hair
    // The face is smaller and lower than the hair disc, so a fringe remains above it. The two hair
    // strips follow and overlap its sides.
    p.FillCircle(64, 68, 27, vec4(1.f, 0.82f, 0.68f, 1.f));
    p.FillRect(34, 56, 12, 40, vec4(0.55f, 0.3f, 0.15f, 1.f));
    p.FillRect(82, 56, 12, 40, vec4(0.55f, 0.3f, 0.15f, 1.f));
    p.FillCircle(54, 66, 4, Ink);
    p.FillCircle(74, 66, 4, Ink);
    p.Line({56, 80}, {72, 80}, 4, Red);
    p.FillCircle(96, 32, 14, Ink);
    p.FillCircle(96, 32, 10, Red);  // the heart of a friend: a red dot badge
}
// A small landscape card per location for the world strip.
void Landscape(SpritePainter& p, vec4 sky, vec4 far, vec4 ground, vec4 road, int kind) {
    // The five location cards share this frame, ground and road; the colours come from the caller
    // and kind picks only the skyline. Skylines stand on y 70, where the ground starts.
    p.FillRoundedRect(0, 0, 160, 112, 22, Ink);
    p.FillRoundedRect(6, 6, 148, 100, 17, sky);
    switch (kind) {
        case 0:  // canyon mesas
            p.FillPolygon({{8, 70}, {22, 34}, {48, 34}, {58, 70}}, far);
            p.FillPolygon({{96, 70}, {108, 40}, {140, 40}, {152, 70}}, far);
            p.FillCircle(118, 24, 10, vec4(1.f, 0.95f, 0.7f, 1.f));
            break;
        case 1:  // wasteland wrecks
            p.FillRoundedRect(22, 56, 34, 14, 4, far);
            p.FillCircle(30, 70, 5, Ink);
            p.FillCircle(50, 70, 5, Ink);
            p.FillPolygon({{104, 70}, {116, 48}, {126, 70}}, far);
            break;
        case 2:  // city at dusk
            for (int i = 0; i < 6; ++i) {
                const float x = 14.f + static_cast<float>(i) * 23.f;
                // Gives uneven roofs without random numbers, so the picture is the same on each
                // run: the six heights are 22, 29, 36, 43, 50 and 27.
                const float h = 22.f + static_cast<float>((i * 37) % 30);
                p.FillRect(x, 70 - h, 18, h, far);
                p.FillRect(x + 5, 74 - h, 4, 4, Gold);
            }
            break;
        case 3:  // snowy pass
            p.FillPolygon({{6, 72}, {46, 22}, {86, 72}}, far);
            p.FillPolygon({{34, 38}, {46, 22}, {58, 38}}, White);
            p.FillPolygon({{70, 72}, {110, 30}, {154, 72}}, far);
            p.FillPolygon({{98, 43}, {110, 30}, {122, 43}}, White);
            break;
        default:  // forest
            for (int i = 0; i < 6; ++i) {
                const float x = 20.f + static_cast<float>(i) * 24.f;
                // Odd trees are 8 pixels shorter, with tops at y 42 instead of 34.
                p.FillPolygon({{x - 12, 72}, {x, 34 + static_cast<float>(i % 2) * 8}, {x + 12, 72}}, far);
            }
            break;
    }
    // Comes after the skyline to hide what hangs below y 70, such as the lower halves of the
    // wreck's wheels and the feet of the mountains.
    p.FillRect(6, 70, 148, 36, ground);
    // The road widens from 36 pixels at the horizon to 92 at the bottom, and the nearer dash is
    // longer, which gives the depth.
    p.FillPolygon({{62, 70}, {98, 70}, {126, 106}, {34, 106}}, road);
    p.FillRect(78, 76, 4, 8, White);
    p.FillRect(78, 92, 4, 10, White);
}
// A pointing hand for the tutorial overlay, finger up.
void Hand(SpritePainter& p) {
    const vec4 skin{1.f, 0.86f, 0.72f, 1.f};
    // Finger and palm are both inked before either is filled, so no dark line separates them.
    p.FillRoundedRect(38, 4, 30, 78, 15, Ink);
    p.FillRoundedRect(24, 52, 84, 72, 26, Ink);
    p.FillRoundedRect(44, 10, 18, 70, 9, skin);
    p.FillRoundedRect(30, 58, 72, 60, 20, skin);
    for (float x : {66.f, 80.f}) p.Line({x, 60}, {x, 74}, 3, vec4(0.8f, 0.6f, 0.5f, 1.f));
    p.FillRoundedRect(46, 12, 14, 12, 6, vec4(1, 1, 1, 0.6f));
}
void Arrow(SpritePainter& p) {
    // The tip is at x 8, so the sprite points left unless the layout turns it.
    Outlined(p, {{8, 64}, {56, 20}, {56, 46}, {120, 46}, {120, 82}, {56, 82}, {56, 108}}, White, 6.f);
}
void Check(SpritePainter& p) {
    p.FillCircle(64, 64, 60, Ink);
    p.FillCircle(64, 64, 53, Green);
    OutlinedLine(p, {36, 66}, {56, 86}, 14, White);
    OutlinedLine(p, {56, 86}, {94, 44}, 14, White);
    // The second stroke's outline crosses the end of the first at the corner; this repaint joins
    // them again.
    p.Line({36, 66}, {56, 86}, 14, White);
}
void Notice(SpritePainter& p) {
    p.FillCircle(64, 64, 60, Ink);
    p.FillCircle(64, 64, 52, Red);
    p.FillRoundedRect(56, 24, 16, 52, 8, White);
    p.FillCircle(64, 94, 10, White);
}
void Paint(SpritePainter& p) {
    p.FillRoundedRect(16, 20, 80, 44, 14, Ink);
    p.FillRoundedRect(22, 26, 68, 32, 10, vec4(0.95f, 0.3f, 0.55f, 1.f));
    OutlinedLine(p, {96, 42}, {108, 42}, 8, Grey);
    OutlinedLine(p, {108, 42}, {108, 72}, 8, Grey);
    OutlinedLine(p, {108, 72}, {64, 72}, 8, Grey);
    // The handle covers the end of the wire, so the two look connected.
    p.FillRoundedRect(54, 68, 20, 54, 8, Ink);
    p.FillRoundedRect(58, 72, 12, 46, 5, vec4(0.45f, 0.3f, 0.2f, 1.f));
}
void Pause(SpritePainter& p) {
    p.FillRoundedRect(24, 16, 30, 96, 10, Ink);
    p.FillRoundedRect(74, 16, 30, 96, 10, Ink);
    p.FillRoundedRect(30, 22, 18, 84, 6, White);
    p.FillRoundedRect(80, 22, 18, 84, 6, White);
}

void Speaker(SpritePainter& p) {
    p.Ring(70, 64, 28, 12, Ink);
    p.Ring(70, 64, 48, 12, Ink);
    p.Ring(70, 64, 28, 5, White);
    p.Ring(70, 64, 48, 5, White);
    // Has to happen between the waves and the speaker body. The body ends at x 70, inside the
    // erased area, and would vanish if it were drawn earlier.
    p.SetErase(true);
    p.FillRect(0, 0, 76, 128, White);  // only the right halves of the waves
    p.SetErase(false);
    Outlined(p, {{14, 48}, {38, 48}, {70, 18}, {70, 110}, {38, 80}, {14, 80}}, White, 6.f);
}
void Note(SpritePainter& p) {
    OutlinedLine(p, {52, 92}, {52, 24}, 10, White);
    OutlinedLine(p, {96, 80}, {96, 16}, 10, White);
    OutlinedLine(p, {52, 24}, {96, 16}, 14, White);
    p.FillCircle(40, 96, 20, Ink);
    p.FillCircle(84, 84, 20, Ink);
    p.FillCircle(40, 96, 14, White);
    p.FillCircle(84, 84, 14, White);
    p.Line({52, 24}, {96, 16}, 14, White);
}
void Phone(SpritePainter& p) {
    p.FillRoundedRect(38, 12, 52, 104, 12, Ink);
    p.FillRoundedRect(44, 18, 40, 92, 8, White);
    p.FillRoundedRect(48, 26, 32, 66, 4, Blue);
    for (float x : {22.f, 106.f}) {
        // The marks beside the phone sit at equal distances from its centre line: 64 minus 42 and
        // 64 plus 42.
        OutlinedLine(p, {x, 40}, {x, 56}, 6, White);
        OutlinedLine(p, {x, 72}, {x, 88}, 6, White);
    }
}
// Lines with the dark outline under all of them, so that crossing strokes stay joined.
void InkedLines(SpritePainter& p, std::initializer_list<std::pair<vec2, vec2>> lines, float w, vec4 color) {
    // Ten more in width puts 5 pixels of ink on each side of a stroke.
    for (const auto& [a, b] : lines) p.Line(a, b, w + 10.f, Ink);
    for (const auto& [a, b] : lines) p.Line(a, b, w, color);
}
void TextSize(SpritePainter& p) {
    InkedLines(p, {{{18, 108}, {46, 22}}, {{46, 22}, {74, 108}}, {{30, 80}, {62, 80}}}, 12, White);
    // A separate call on purpose: the small letter's ink falls over the right foot of the large
    // one and keeps the two apart.
    InkedLines(p, {{{80, 108}, {96, 62}}, {{96, 62}, {112, 108}}, {{87, 92}, {105, 92}}}, 8, White);
}
void Palette(SpritePainter& p) {
    const vec4 sky{0.34f, 0.71f, 0.91f, 1.f}, yellow{0.94f, 0.89f, 0.26f, 1.f}, orange{0.9f, 0.6f, 0.f, 1.f};
    const vec2 at[3] = {{44, 48}, {84, 48}, {64, 84}};
    const vec4 colors[3] = {sky, yellow, orange};
    // The discs overlap, so all the ink goes first. That way no dark arc cuts into a neighbouring
    // colour, and the later colours simply lie over the earlier ones.
    for (vec2 c : at) p.FillCircle(c.x, c.y, 34, Ink);
    for (int i = 0; i < 3; ++i) p.FillCircle(at[i].x, at[i].y, 28, colors[i]);
}
void Shake(SpritePainter& p) {
    p.FillRoundedRect(34, 30, 60, 68, 10, Ink);
    p.FillRoundedRect(40, 36, 48, 56, 6, White);
    p.FillRoundedRect(46, 42, 36, 44, 4, Blue);
    for (float side : {-1.f, 1.f}) {
        // The side factor mirrors the zigzag: on the left it runs between x 20 and 10, on the
        // right between 108 and 118.
        const float x = 64.f + side * 44.f;
        InkedLines(p, {{{x, 40}, {x + side * 10.f, 52}}, {{x + side * 10.f, 52}, {x, 64}},
                       {{x, 64}, {x + side * 10.f, 76}}, {{x + side * 10.f, 76}, {x, 88}}},
                   6, White);
    }
}
void SlowMo(SpritePainter& p) {
    Outlined(p, {{30, 16}, {98, 16}, {64, 64}}, White);
    Outlined(p, {{64, 64}, {98, 112}, {30, 112}}, White);
    p.FillPolygon({{48, 28}, {80, 28}, {64, 50}}, Gold);
    p.FillPolygon({{64, 84}, {86, 104}, {42, 104}}, Gold);
    // The caps come last, to cover the outer ends of both glass halves.
    OutlinedLine(p, {24, 14}, {104, 14}, 8, Grey);
    OutlinedLine(p, {24, 114}, {104, 114}, 8, Grey);
}

// A full-screen dimmer with a soft clear disc in the middle (a 9:16 picture stretched over the
// canvas): rings of rising alpha from the clear centre out to the fully dimmed edge.
void Spotlight(SpritePainter& p) {
    const float cx = p.Width() * 0.5f, cy = p.Height() * 0.5f;
    const float inner = p.Width() * 0.28f, outer = p.Width() * 0.52f;
    // The distance from the centre to a corner, plus 2 so that the last ring reaches past it. For
    // the 180x320 sprite that is about 185.6.
    const float edge = std::sqrt(cx * cx + cy * cy) + 2.f;
    for (float r = inner; r < outer; r += 1.f) {
        // Measured at the middle of each one-pixel ring, from 0 at the clear disc to about 1 at
        // the outer radius. The curve below is flat at both ends, so neither edge shows as a line:
        // a quarter of the way out alpha is about 0.16, halfway it is 0.5.
        const float t = (r + 0.5f - inner) / (outer - inner);
        p.Ring(cx, cy, r + 0.5f, 1.f, vec4(1.f, 1.f, 1.f, t * t * (3.f - 2.f * t)));
    }
    // A single thick ring fills the rest: its radius is the midpoint between the two limits and
    // its width is the distance between them.
    p.Ring(cx, cy, (outer + edge) * 0.5f, edge - outer, White);
}

// One sprite of the atlas. An empty border marks a picture shown whole; the others are cut into
// nine parts.
struct Entry {
    // Points at a string literal in the table, so it stays valid for the whole run and Names() can
    // hand it out.
    std::string_view name;
    int w, h;
    glm::vec4 border;
    // A plain function pointer, so lambdas in the table cannot capture anything; they pass their
    // colours and variants as constants.
    void (*paint)(SpritePainter&);
};

// The names are the keys layouts search by, and UiKit itself asks for "UiButton", "UiBar",
// "IconVideo" and "UiRing". A renamed row still compiles, but the lookup then no longer finds its
// sprite. Each size has to fit the coordinates its painter uses.
const Entry entries[] = {
    {"IconCoin", Icon, Icon, {}, Coin},
    {"IconGem", Icon, Icon, {}, Gem},
    {"IconKey", Icon, Icon, {}, Key},
    {"IconHeart", Icon, Icon, {}, [](SpritePainter& p) { Heart(p, Red); }},
    {"IconArmor", Icon, Icon, {}, Shield},
    {"IconShield", Icon, Icon, {}, Shield},
    {"IconSkull", Icon, Icon, {}, Skull},
    {"IconLock", Icon, Icon, {}, Lock},
    {"IconGear", Icon, Icon, {}, Gear},
    {"IconCar", Icon, Icon, {}, Car},
    {"IconGun", Icon, Icon, {}, Gun},
    {"IconPlay", Icon, Icon, {}, Play},
    {"IconClose", Icon, Icon, {}, Close},
    {"IconVideo", Icon, Icon, {}, Video},
    {"IconStar", Icon, Icon, {}, [](SpritePainter& p) { Star(p, Gold); }},
    {"IconStarEmpty", Icon, Icon, {}, [](SpritePainter& p) { Star(p, vec4(0.35f, 0.36f, 0.4f, 1.f)); }},
    {"UiBonusLevel", Icon, Icon, {}, BonusBadge},
    {"UiBossLevel", Icon, Icon, {}, BossBadge},
    {"UiBoosterLevel", Icon, Icon, {}, BoosterBadge},
    {"UiBot", Icon, Icon, {}, [](SpritePainter& p) { BotSkull(p, false); }},
    {"UiBotDeath", Icon, Icon, {}, [](SpritePainter& p) { BotSkull(p, true); }},
    {"UiEmma", Icon, Icon, {}, Emma},
    {"UiHand", Icon, Icon, {}, Hand},
    {"UiArrow", Icon, Icon, {}, Arrow},
    {"UiCheck", Icon, Icon, {}, Check},
    {"UiNotice", Icon, Icon, {}, Notice},
    {"IconPaint", Icon, Icon, {}, Paint},
    {"IconSound", Icon, Icon, {}, Speaker},
    {"IconMusic", Icon, Icon, {}, Note},
    {"IconVibro", Icon, Icon, {}, Phone},
    {"IconPause", Icon, Icon, {}, Pause},
    {"IconText", Icon, Icon, {}, TextSize},
    {"IconPalette", Icon, Icon, {}, Palette},
    {"IconShake", Icon, Icon, {}, Shake},
    {"IconSlowMo", Icon, Icon, {}, SlowMo},
    {"location_canyon", 160, 112, {},
     [](SpritePainter& p) {
         Landscape(p, vec4(0.98f, 0.8f, 0.55f, 1.f), vec4(0.8f, 0.42f, 0.22f, 1.f), vec4(0.9f, 0.62f, 0.35f, 1.f),
                   vec4(0.35f, 0.3f, 0.3f, 1.f), 0);
     }},
    {"location_wasteland", 160, 112, {},
     [](SpritePainter& p) {
         Landscape(p, vec4(0.8f, 0.74f, 0.62f, 1.f), vec4(0.45f, 0.38f, 0.32f, 1.f), vec4(0.62f, 0.55f, 0.42f, 1.f),
                   vec4(0.3f, 0.28f, 0.28f, 1.f), 1);
     }},
    {"location_highway", 160, 112, {},
     [](SpritePainter& p) {
         Landscape(p, vec4(0.42f, 0.32f, 0.58f, 1.f), vec4(0.2f, 0.17f, 0.3f, 1.f), vec4(0.3f, 0.28f, 0.36f, 1.f),
                   vec4(0.18f, 0.18f, 0.22f, 1.f), 2);
     }},
    {"location_pass", 160, 112, {},
     [](SpritePainter& p) {
         Landscape(p, vec4(0.8f, 0.9f, 0.97f, 1.f), vec4(0.45f, 0.55f, 0.68f, 1.f), vec4(0.93f, 0.96f, 1.f, 1.f),
                   vec4(0.4f, 0.42f, 0.48f, 1.f), 3);
     }},
    {"location_forest", 160, 112, {},
     [](SpritePainter& p) {
         Landscape(p, vec4(0.68f, 0.86f, 0.65f, 1.f), vec4(0.15f, 0.45f, 0.22f, 1.f), vec4(0.38f, 0.62f, 0.3f, 1.f),
                   vec4(0.32f, 0.3f, 0.28f, 1.f), 4);
     }},
    {"UiGun_MachineGun", GunIconSprites::Width, GunIconSprites::Height, {}, [](SpritePainter& p) { GunIconSprites::Paint(p, GunType::MachineGun); }},
    {"UiGun_BoomR", GunIconSprites::Width, GunIconSprites::Height, {}, [](SpritePainter& p) { GunIconSprites::Paint(p, GunType::BoomR); }},
    {"UiGun_FlameThrower", GunIconSprites::Width, GunIconSprites::Height, {}, [](SpritePainter& p) { GunIconSprites::Paint(p, GunType::FlameThrower); }},
    {"UiGun_Minigun", GunIconSprites::Width, GunIconSprites::Height, {}, [](SpritePainter& p) { GunIconSprites::Paint(p, GunType::Minigun); }},
    {"UiGun_HawkX2", GunIconSprites::Width, GunIconSprites::Height, {}, [](SpritePainter& p) { GunIconSprites::Paint(p, GunType::HawkX2); }},
    {"UiGun_RX4", GunIconSprites::Width, GunIconSprites::Height, {}, [](SpritePainter& p) { GunIconSprites::Paint(p, GunType::RX4); }},
    {"UiGun_ModelG", GunIconSprites::Width, GunIconSprites::Height, {}, [](SpritePainter& p) { GunIconSprites::Paint(p, GunType::ModelG); }},
    {"UiGun_MrRed", GunIconSprites::Width, GunIconSprites::Height, {}, [](SpritePainter& p) { GunIconSprites::Paint(p, GunType::MrRed); }},
    {"UiGun_Plasmagun", GunIconSprites::Width, GunIconSprites::Height, {}, [](SpritePainter& p) { GunIconSprites::Paint(p, GunType::Plasmagun); }},
    {"UiGun_LightningGun", GunIconSprites::Width, GunIconSprites::Height, {}, [](SpritePainter& p) { GunIconSprites::Paint(p, GunType::LightningGun); }},
    {"UiGun_Pulse", GunIconSprites::Width, GunIconSprites::Height, {}, [](SpritePainter& p) { GunIconSprites::Paint(p, GunType::Pulse); }},
    {"UiGun_ZBeam", GunIconSprites::Width, GunIconSprites::Height, {}, [](SpritePainter& p) { GunIconSprites::Paint(p, GunType::ZBeam); }},
    {"UiStar", Icon, Icon, {}, [](SpritePainter& p) { Star(p, White); }},
    {"UiVs", 168, 128, {}, [](SpritePainter& p) { Versus(p, Red, Gold, false); }},
    {"UiVsBoss", 168, 152, {}, [](SpritePainter& p) { Versus(p, vec4(0.45f, 0.1f, 0.5f, 1.f), Gold, true); }},
    {"UiToggleOn", 160, 80, {}, [](SpritePainter& p) { Toggle(p, true); }},
    {"UiToggleOff", 160, 80, {}, [](SpritePainter& p) { Toggle(p, false); }},
    // Garage tab headers: rounded on top, square at the bottom where they meet the page.
    {"UiTabOn",
     96,
     96,
     {40, 8, 40, 40},
     [](SpritePainter& p) {
         // The rectangles from y 60 down square off the lower corners. The white reaches the
         // bottom row with no ink under it, so the open tab runs into the page.
         p.FillRoundedRect(0, 0, 96, 96, 30, Ink);
         p.FillRect(0, 60, 96, 36, Ink);
         p.FillRoundedRect(6, 6, 84, 90, 25, White);
         p.FillRect(6, 60, 84, 36, White);
     }},
    {"UiTabOff",
     96,
     96,
     {40, 8, 40, 40},
     [](SpritePainter& p) {
         // Starts 12 pixels lower than the open tab and stops its face at y 90, leaving a line of
         // 6 pixels of ink at the foot. The bottom border of 8 keeps that line from being
         // stretched.
         p.FillRoundedRect(0, 12, 96, 84, 30, Ink);
         p.FillRect(0, 60, 96, 36, Ink);
         p.FillRoundedRect(6, 18, 84, 72, 25, vec4(0.72f, 0.72f, 0.76f, 1.f));
         p.FillRect(6, 60, 84, 30, vec4(0.72f, 0.72f, 0.76f, 1.f));
     }},
    // Behind the garage: the overlay shades only the bottom band under the pages; the room and the
    // coin purse above it stay clear.
    {"UiGarageShade",
     16,
     64,
     {},
     [](SpritePainter& p) {
         // Rows 36 to 43 step from 0.1 to 0.8 in alpha and the solid part starts at 44, so the
         // upper 36 of the 64 rows stay fully transparent.
         for (int i = 0; i < 8; ++i) p.FillRect(0, 36.f + i, 16, 1, vec4(1.f, 1.f, 1.f, 0.1f * static_cast<float>(i + 1)));
         p.FillRect(0, 44, 16, 20, White);
     }},
    // White shapes, tinted by the image colour and 9-sliced (borders: left, bottom, right, top).
    {"UiPanel",
     96,
     96,
     {40, 40, 40, 40},
     [](SpritePainter& p) { p.FillRoundedRect(0, 0, 96, 96, 32, White); }},
    {"UiPanelOutlined",
     96,
     96,
     {40, 40, 40, 40},
     [](SpritePainter& p) {
         // The rim and its rounded corners fit inside the 40-pixel borders, so only the 16 pixels
         // in the middle stretch and the corners keep their shape at any size.
         p.FillRoundedRect(0, 0, 96, 96, 32, Ink);
         p.FillRoundedRect(6, 6, 84, 84, 27, White);
     }},
    // A hollow rounded frame with a dark rim on both sides: selection marks.
    {"UiFrame",
     96,
     96,
     {40, 40, 40, 40},
     [](SpritePainter& p) {
         // The white stroke is narrower and inset by 3, so ink is left along both of its edges;
         // the middle is not painted at all.
         p.StrokeRoundedRect(2, 2, 92, 92, 30, 16, Ink);
         p.StrokeRoundedRect(5, 5, 86, 86, 27, 9, White);
     }},
    // A button face over a darker lip, so a flat tint still reads as raised.
    {"UiButton",
     96,
     108,
     {40, 52, 40, 40},
     [](SpritePainter& p) {
         // The face ends at y 91 and the lip at 103. The bottom border is 12 larger than the
         // others to hold that lip unstretched. The face's centre is 6 pixels above the sprite's,
         // which matches the lift UiKit gives to button labels.
         p.FillRoundedRect(0, 0, 96, 108, 34, Ink);
         p.FillRoundedRect(5, 14, 86, 89, 29, vec4(0.7f, 0.7f, 0.7f, 1.f));
         p.FillRoundedRect(5, 5, 86, 86, 29, White);
     }},
    {"UiBar", 64, 32, {16, 16, 16, 16}, [](SpritePainter& p) { p.FillRoundedRect(0, 0, 64, 32, 16, White); }},
    {"UiCircle", Icon, Icon, {}, [](SpritePainter& p) { p.FillCircle(64, 64, 63, White); }},
    {"UiSpotlight", 180, 320, {}, Spotlight},
    {"UiRing", Icon, Icon, {}, [](SpritePainter& p) { p.Ring(64, 64, 56, 10, White); }},
    {"UiCursor",
     Icon,
     Icon,
     {},
     [](SpritePainter& p) {
         p.Ring(64, 64, 46, 14, Ink);
         p.Ring(64, 64, 46, 7, White);
         // Four ticks cross the ring, each from 30 to 62 pixels out. They are drawn after it, so
         // their ink cuts through its white.
         for (vec2 d : {vec2(1, 0), vec2(-1, 0), vec2(0, 1), vec2(0, -1)}) {
             p.Line(vec2(64) + d * 30.f, vec2(64) + d * 62.f, 12, Ink);
             p.Line(vec2(64) + d * 32.f, vec2(64) + d * 60.f, 6, White);
         }
     }},
};
// The garage's car pictures, named as the car items look them up.
const std::vector<std::string>& CarIconNames() {
    // Kept in a static because Names() returns views into these strings. The order is that of
    // CarIconSprites::Cars, which lets BuildAtlas use one index for both the name and the car.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (PlayerCarType car : CarIconSprites::Cars) n.push_back(CarSelectItem::IconName(car));
        return n;
    }();
    return names;
}
}  // namespace

// UiKit may run this on its background thread, so it works on a local builder; the shared name
// list is a function static, whose first initialisation the language guards.
std::unique_ptr<SpriteAtlas> UiSprites::BuildAtlas() {
    SpriteAtlasBuilder builder(1024);
    // Each canvas is painted right after Add returns it, before the next Add, so no painter is
    // kept across calls.
    for (const Entry& e : entries) e.paint(builder.Add(std::string(e.name), e.w, e.h, e.border));
    for (size_t i = 0; i < CarIconNames().size(); ++i)
        CarIconSprites::Paint(builder.Add(CarIconNames()[i], CarIconSprites::Size, CarIconSprites::Size, {}),
                              CarIconSprites::Cars[i]);
    // Comes last, once all the sprites are painted, and passes ownership of the atlas to the
    // caller.
    return builder.Build();
}

// Built from the same two lists as the atlas, so a new table row or car shows up here without
// further changes. The views stay valid because they point at literals and at the static car
// names.
const std::vector<std::string_view>& UiSprites::Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        for (const Entry& e : entries) n.push_back(e.name);
        for (const std::string& car : CarIconNames()) n.push_back(car);
        return n;
    }();
    return names;
}

}  // namespace lf
