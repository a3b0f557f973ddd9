#pragma once

namespace lf {

class ActiveGuns;
class GameObject;

// The in-run gun strip inside the main screen's active-gun panel: a column of slots, each with
// the gun's picture, name, shots left, a reload gauge and a selection frame.
class ActiveGunsLayout {
public:
    static constexpr int SlotCount = 4;
    static constexpr float SlotWidth = 210.f;
    static constexpr float SlotHeight = 150.f;
    static constexpr float SlotGap = 14.f;

    // The strip on `host` (the panel that the main screen shows and hides).
    static ActiveGuns* Build(GameObject* host);
};

}  // namespace lf
