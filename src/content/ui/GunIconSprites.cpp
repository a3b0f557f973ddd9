/*
 * Paints each gun as a few flat shapes in sprite pixels, with x running towards the muzzle and y
 * running down. Paint picks the shapes by type, and Block, Disc and Grip give the solid parts a
 * dark rim by drawing a larger dark shape first. Each shape covers what was painted before it, so
 * the order of calls inside a case decides what lies in front. SpriteName maps the same types to
 * the names of their sprites.
 */
#include "content/ui/GunIconSprites.h"

#include "content/ui/IconOutline.h"
#include "platform/ui/SpritePainter.h"

namespace lf {

namespace {

using glm::vec2;
using glm::vec4;

// Equal to IconOutline::Ink, which Block's rims use. The two must stay the same, or boxes and
// discs in one icon get rims of different colours.
const vec4 Ink{0.09f, 0.08f, 0.11f, 1.f};
const vec4 Steel{0.55f, 0.58f, 0.64f, 1.f};
const vec4 Dark{0.27f, 0.29f, 0.33f, 1.f};
const vec4 Light{0.85f, 0.87f, 0.9f, 1.f};

// A box with the dark rim every icon carries.
void Block(SpritePainter& p, float x, float y, float w, float h, float r, vec4 c) {
    // The sizes given are those of the coloured part, and the rim adds 3 on every side: a box at
    // 12, 18 of 68 by 20 covers 9 to 83 across and 15 to 41 down.
    IconOutline::OutlinedBox(p, x, y, w, h, r, c, 3.f);
}

void Disc(SpritePainter& p, float cx, float cy, float r, vec4 c) {
    p.FillCircle(cx, cy, r + 3.f, Ink);
    p.FillCircle(cx, cy, r, c);
}

// Grip and stock shared by the hand-held shapes.
void Grip(SpritePainter& p, vec4 c) {
    // The inner shape is written out by hand, not worked out from the outer one, so both lists
    // have to be changed together.
    p.FillPolygon({{20, 34}, {40, 34}, {34, 60}, {14, 60}}, Ink);
    p.FillPolygon({{23, 37}, {37, 37}, {32, 57}, {17, 57}}, c);
}

}  // namespace

const char* GunIconSprites::SpriteName(GunType type) {
    // The results are string literals, valid for the whole run. A type not listed still gets a
    // pointer that is not null.
    switch (type) {
        case GunType::MachineGun: return "UiGun_MachineGun";
        case GunType::BoomR: return "UiGun_BoomR";
        case GunType::FlameThrower: return "UiGun_FlameThrower";
        case GunType::Minigun: return "UiGun_Minigun";
        case GunType::HawkX2: return "UiGun_HawkX2";
        case GunType::RX4: return "UiGun_RX4";
        case GunType::ModelG: return "UiGun_ModelG";
        case GunType::MrRed: return "UiGun_MrRed";
        case GunType::Plasmagun: return "UiGun_Plasmagun";
        case GunType::LightningGun: return "UiGun_LightningGun";
        case GunType::Pulse: return "UiGun_Pulse";
        case GunType::ZBeam: return "UiGun_ZBeam";
        default: return "";
    }
}

void GunIconSprites::Paint(SpritePainter& p, GunType type) {
    switch (type) {
        case GunType::MachineGun:
            // The grip goes first so that the body hides its upper end: it starts at 34, and the
            // body reaches down to 38.
            Grip(p, Dark);
            Block(p, 12, 18, 68, 20, 5, Dark);
            Block(p, 80, 23, 40, 9, 3, Steel);
            Block(p, 44, 36, 12, 16, 3, Steel);  // magazine
            break;
        case GunType::Minigun:
            Block(p, 8, 14, 40, 36, 8, Dark);
            // Barrels are 7 tall and 11 apart, so their rims overlap into one dark line of 4: the
            // first ends at 25 and the second starts at 29.
            for (float y : {18.f, 29.f, 40.f}) Block(p, 48, y, 70, 7, 3, Steel);
            // The two bands come after the barrels, as they have to cross over them.
            Block(p, 50, 14, 8, 36, 3, Light);
            Block(p, 100, 14, 8, 36, 3, Light);
            break;
        case GunType::BoomR:
            Block(p, 10, 20, 96, 22, 10, vec4(0.35f, 0.45f, 0.28f, 1.f));
            p.FillPolygon({{106, 20}, {124, 31}, {106, 42}}, Ink);
            p.FillPolygon({{108, 24}, {119, 31}, {108, 38}}, vec4(0.95f, 0.3f, 0.2f, 1.f));
            Block(p, 34, 42, 10, 14, 3, Dark);
            break;
        case GunType::FlameThrower:
            Disc(p, 24, 34, 18, vec4(0.9f, 0.3f, 0.18f, 1.f));
            Block(p, 40, 26, 60, 14, 5, Steel);
            p.FillPolygon({{100, 22}, {126, 14}, {118, 33}, {126, 52}, {100, 44}}, vec4(1.f, 0.55f, 0.12f, 1.f));
            p.FillPolygon({{102, 28}, {116, 26}, {111, 33}, {116, 40}, {102, 38}}, vec4(1.f, 0.9f, 0.3f, 1.f));
            break;
        case GunType::HawkX2:
            for (float y : {12.f, 34.f}) {
                Block(p, 14, y, 88, 17, 8, vec4(0.3f, 0.4f, 0.6f, 1.f));
                // 8.5 is half the tube's height of 17, which centres the tip on its tube.
                Disc(p, 108, y + 8.5f, 6, vec4(0.95f, 0.3f, 0.2f, 1.f));
            }
            break;
        case GunType::RX4:
            Block(p, 10, 8, 84, 48, 6, vec4(0.45f, 0.35f, 0.25f, 1.f));
            for (float y : {18.f, 44.f})
                for (float x : {104.f, 120.f}) Disc(p, x - 8.f, y, 8, Dark);
            break;
        case GunType::ModelG:
            Grip(p, vec4(0.5f, 0.33f, 0.2f, 1.f));
            Block(p, 8, 24, 52, 14, 4, vec4(0.5f, 0.33f, 0.2f, 1.f));
            Block(p, 60, 27, 62, 7, 3, Steel);
            Block(p, 40, 10, 40, 9, 4, Dark);  // scope
            break;
        case GunType::MrRed:
            Grip(p, Dark);
            Block(p, 14, 18, 80, 20, 8, vec4(0.85f, 0.15f, 0.18f, 1.f));
            Disc(p, 106, 28, 10, vec4(1.f, 0.5f, 0.5f, 1.f));
            break;
        case GunType::Plasmagun:
            Block(p, 10, 20, 70, 24, 10, vec4(0.2f, 0.55f, 0.35f, 1.f));
            for (float x : {86.f, 102.f, 118.f}) Disc(p, x, 32, 6, vec4(0.45f, 1.f, 0.6f, 1.f));
            break;
        case GunType::LightningGun:
            Block(p, 8, 20, 50, 24, 6, Dark);
            for (float x : {62.f, 74.f, 86.f}) Block(p, x, 16, 6, 32, 3, vec4(0.95f, 0.75f, 0.2f, 1.f));
            // All dark strokes come before the bright ones. Painted segment by segment, the dark
            // end of the next stroke would cover the bright end of the last one at each bend.
            p.Line(vec2(96, 14), vec2(108, 30), 6, Ink);
            p.Line(vec2(108, 30), vec2(98, 34), 6, Ink);
            p.Line(vec2(98, 34), vec2(122, 52), 6, Ink);
            p.Line(vec2(96, 14), vec2(108, 30), 3, vec4(0.5f, 0.85f, 1.f, 1.f));
            p.Line(vec2(108, 30), vec2(98, 34), 3, vec4(0.5f, 0.85f, 1.f, 1.f));
            p.Line(vec2(98, 34), vec2(122, 52), 3, vec4(0.5f, 0.85f, 1.f, 1.f));
            break;
        case GunType::Pulse:
            Grip(p, Dark);
            Block(p, 12, 22, 100, 14, 6, vec4(0.25f, 0.45f, 0.85f, 1.f));
            for (float x : {58.f, 78.f, 98.f}) {
                // Same circle twice: the wider dark band stays visible on both sides of the
                // thinner bright one.
                p.Ring(x, 29, 13, 8, Ink);
                p.Ring(x, 29, 13, 4, vec4(0.55f, 0.85f, 1.f, 1.f));
            }
            break;
        case GunType::ZBeam:
            Block(p, 8, 18, 56, 28, 8, vec4(0.35f, 0.2f, 0.5f, 1.f));
            Block(p, 64, 26, 42, 12, 4, Steel);
            // Has no rim, and runs from the barrel's end at 106 to the sprite's right edge at 128.
            p.FillRect(106, 29, 22, 6, vec4(0.85f, 0.45f, 1.f, 1.f));
            break;
        default:
            // A plain bar, so a type without a drawing of its own still gets a picture.
            Block(p, 12, 18, 100, 24, 6, Steel);
            break;
    }
}

}  // namespace lf
