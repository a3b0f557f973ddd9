#pragma once

namespace lf {

class GameObject;

// The reward containers of the congratulations screen. The front faces local -z (the camera that
// looks at them); the lid turns about its hinge, a local x axis along the top of the back.
struct ChestModel {
    GameObject* root = nullptr;
    GameObject* lid = nullptr;     // the hinge: turn it about x to open
    GameObject* inside = nullptr;  // what shows once open (off until then)
};

// A banded wooden chest with coins and a gun inside: the boss and tutorial reward.
ChestModel BuildRewardChest(GameObject* root);
// A metal case of banknotes: the bonus level's triple claim.
ChestModel BuildMoneyCase(GameObject* root);

}  // namespace lf
