#pragma once

namespace lf {

class GameObject;
class Transform;

// An effect a drop shows (a gas can's blast, a cash box's coin burst): started as a pooled effect
// when it is one, left behind where the drop was when the drop itself is switched off, and put
// back under the drop when the owner cleans up.
class DropEffect {
public:
    static void Show(GameObject* blast);
    static void LeaveBehind(GameObject* blast, GameObject* can);
    static void PutBack(GameObject* blast, GameObject* can);
};

}  // namespace lf
