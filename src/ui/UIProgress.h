#pragma once

namespace lf {

class GameObject;
class Image;
class Label;
class RectTransform;

// One health block of the battle HUD: slides in with moveRoot.
struct UIProgress {
    RectTransform* moveRoot = nullptr;
    Image* hpProgress = nullptr;     // fill 0..1
    Image* armorProgress = nullptr;  // fill 0..1; the enemy block has none
    Image* hpProgressBack = nullptr; // tinted per level type
    Label* nameField = nullptr;
};

}  // namespace lf
