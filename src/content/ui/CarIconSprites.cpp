/*
 * Draws the side view of a player car from outlined polygons, boxes and tubes. Paint picks one
 * drawing function by car type, and that function draws straight into the painter it is given.
 * Later shapes cover earlier ones, so the order of the calls is part of the picture, and the
 * wheels come last on every car. Coordinates are sprite pixels, with y growing downwards.
 */
#include "content/ui/CarIconSprites.h"

#include <vector>

#include "content/ui/IconOutline.h"
#include "platform/ui/SpritePainter.h"

namespace lf {

namespace {

using glm::vec2;
using glm::vec4;

using IconOutline::Ink;
const vec4 Body{1.f};  // tinted by the item with the car's paint
const vec4 Glass{0.24f, 0.28f, 0.36f, 1.f};
const vec4 Hub{0.78f, 0.8f, 0.84f, 1.f};
const vec4 Metal{0.55f, 0.58f, 0.64f, 1.f};

// Polygons and boxes share an outline of 5, so that the parts of a car read as one drawing; the
// thinner tubes take 4.
void Shape(SpritePainter& p, const std::vector<vec2>& pts, vec4 color) {
    IconOutline::Outlined(p, pts, color, 5.f);
}

void Box(SpritePainter& p, float x, float y, float w, float h, float r, vec4 color) {
    IconOutline::OutlinedBox(p, x, y, w, h, r, color, 5.f);
}

void Tube(SpritePainter& p, vec2 a, vec2 b, float w, vec4 color) {
    IconOutline::OutlinedLine(p, a, b, w, color, 4.f);
}

// Works from the outside in, each disc covering the middle of the one before. With r = 17 the dark
// disc reaches 20, the ring lies at about 13.3 and the hub ends at 7.1. The extra 3 counts towards
// the sprite's edge: the largest wheel, 26 at height 96, reaches down to 125 of 128.
void Wheel(SpritePainter& p, float cx, float cy, float r) {
    p.FillCircle(cx, cy, r + 3.f, Ink);
    p.Ring(cx, cy, r * 0.78f, r * 0.16f, vec4(0.2f, 0.2f, 0.24f, 1.f));
    p.FillCircle(cx, cy, r * 0.42f, Hub);
    p.FillCircle(cx, cy, r * 0.14f, Ink);
}

void Muscle(SpritePainter& p) {
    Shape(p, {{30, 62}, {46, 34}, {84, 34}, {102, 62}}, Body);
    // The hull starts at 60 and the cabin ends at 62, so drawing the hull second hides the cabin's
    // lower edge.
    Box(p, 8, 60, 112, 32, 10, Body);
    p.FillPolygon({{48, 58}, {54, 40}, {64, 40}, {64, 58}}, Glass);
    p.FillPolygon({{70, 58}, {70, 40}, {80, 40}, {92, 58}}, Glass);
    Box(p, 96, 54, 14, 6, 2, Metal);
    for (float x : {32.f, 96.f}) Wheel(p, x, 94, 17);
}

void Buggy(SpritePainter& p) {
    // The cage over an open tub, the engine bare on the tail.
    Tube(p, {32, 68}, {42, 30}, 6, Body);
    Tube(p, {42, 30}, {84, 30}, 6, Body);
    Tube(p, {84, 30}, {100, 64}, 6, Body);
    Tube(p, {62, 30}, {62, 66}, 6, Body);
    Box(p, 10, 52, 20, 16, 3, Metal);
    // Drawn after the cage and the engine, so that the tub covers their lower ends.
    Shape(p, {{12, 70}, {114, 64}, {118, 84}, {10, 88}}, Body);
    for (float x : {30.f, 100.f}) Wheel(p, x, 94, 21);
}

void Pickup(SpritePainter& p) {
    Shape(p, {{62, 64}, {70, 30}, {102, 30}, {114, 64}}, Body);
    Box(p, 8, 62, 112, 30, 8, Body);
    p.FillPolygon({{74, 58}, {78, 38}, {98, 38}, {106, 58}}, Glass);
    // Runs from x 12 to 58 and so stops just short of the cabin, whose foot begins at 62.
    p.FillRect(12, 66, 46, 5, Ink);  // the open bed's rim
    for (float x : {30.f, 98.f}) Wheel(p, x, 94, 17);
}

void Van(SpritePainter& p) {
    Shape(p, {{8, 26}, {96, 26}, {120, 58}, {120, 92}, {8, 92}}, Body);
    p.FillPolygon({{98, 34}, {104, 34}, {114, 56}, {98, 56}}, Glass);
    for (float x : {18.f, 48.f}) p.FillRoundedRect(x, 36, 24, 20, 4, Glass);
    // Fits between the rear windows, which end at x 72, and the windscreen, which begins at 98.
    p.FillRect(78, 34, 4, 56, Ink);  // the sliding door's seam
    for (float x : {30.f, 98.f}) Wheel(p, x, 96, 16);
}

void Jeep(SpritePainter& p) {
    // Open top: a roll bar over the seats, an upright windscreen, the spare on the tail.
    Tube(p, {36, 58}, {40, 30}, 6, Metal);
    Tube(p, {40, 30}, {62, 30}, 6, Metal);
    Tube(p, {62, 30}, {64, 58}, 6, Metal);
    // The spare goes in before the body, which starts at x 16 and hides its right half, so it
    // seems to hang behind the tail.
    p.FillCircle(14, 70, 17, Ink);
    p.FillCircle(14, 70, 10, Hub);
    Shape(p, {{84, 58}, {80, 28}, {88, 28}, {94, 58}}, Glass);
    Box(p, 16, 56, 102, 34, 6, Body);
    for (float x : {36.f, 98.f}) Wheel(p, x, 96, 19);
}

void Hotrod(SpritePainter& p) {
    // Chopped roof at the back, the engine standing bare ahead of it; big wheels behind.
    Shape(p, {{22, 66}, {30, 40}, {60, 40}, {64, 66}}, Body);
    p.FillPolygon({{34, 62}, {38, 46}, {56, 46}, {58, 62}}, Glass);
    Tube(p, {82, 54}, {82, 34}, 5, Metal);
    Tube(p, {96, 54}, {96, 34}, 5, Metal);
    Box(p, 72, 50, 34, 18, 4, Metal);
    Shape(p, {{10, 66}, {110, 70}, {120, 86}, {10, 90}}, Body);
    // The centres differ in height so that both sizes stand on nearly the same ground: 92 + 22 =
    // 114 and 100 + 13 = 113.
    Wheel(p, 34, 92, 22);
    Wheel(p, 104, 100, 13);
}

void Rig(SpritePainter& p) {
    Tube(p, {72, 60}, {72, 14}, 6, Metal);
    Box(p, 6, 62, 74, 22, 4, Body);
    Box(p, 78, 22, 44, 70, 8, Body);
    p.FillRoundedRect(86, 30, 30, 24, 4, Glass);
    for (float x : {22.f, 50.f, 104.f}) Wheel(p, x, 98, 15);
}

void Monster(SpritePainter& p) {
    // Lifted high over the axles on long shocks.
    for (float x : {34.f, 94.f}) Tube(p, {x, 62}, {x, 92}, 6, Metal);
    Shape(p, {{38, 36}, {48, 14}, {82, 14}, {92, 36}}, Body);
    Box(p, 14, 34, 100, 26, 8, Body);
    p.FillPolygon({{52, 32}, {56, 20}, {64, 20}, {64, 32}}, Glass);
    p.FillPolygon({{70, 32}, {70, 20}, {78, 20}, {86, 32}}, Glass);
    for (float x : {34.f, 94.f}) Wheel(p, x, 96, 26);
}

void Rover(SpritePainter& p) {
    // Six wheels under an armoured hull with slit windows.
    Shape(p, {{8, 84}, {14, 48}, {40, 34}, {100, 34}, {118, 52}, {122, 84}}, Body);
    p.FillPolygon({{68, 42}, {96, 42}, {106, 54}, {68, 54}}, Glass);
    p.FillRect(14, 64, 104, 4, Ink);  // the armour's seam
    // A side view shows three of the six. At 40 apart, discs of radius 18 leave 4 pixels between
    // them.
    for (float x : {24.f, 64.f, 104.f}) Wheel(p, x, 98, 15);
}

}  // namespace

// Car_1 has no case of its own and takes the default, as does any value not listed, so a new car
// type without a case gets the Muscle picture and not a blank sprite.
void CarIconSprites::Paint(SpritePainter& p, PlayerCarType type) {
    switch (type) {
        case PlayerCarType::Car_2: return Buggy(p);
        case PlayerCarType::Car_3: return Pickup(p);
        case PlayerCarType::Car_4: return Van(p);
        case PlayerCarType::Car_5: return Jeep(p);
        case PlayerCarType::Car_6: return Hotrod(p);
        case PlayerCarType::Car_7: return Rig(p);
        case PlayerCarType::Car_8: return Monster(p);
        case PlayerCarType::Car_9: return Rover(p);
        default: return Muscle(p);
    }
}

}  // namespace lf
