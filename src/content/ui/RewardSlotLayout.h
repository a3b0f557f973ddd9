#pragma once
#include <string>

#include <glm/glm.hpp>

namespace lf {

class Button;
class GameObject;
class Image;
class Label;
class VideoWait;

// The look shared by the booster shop's and the gun-unlock panel's slots: a coloured card with
// the picture, the name and an amount, a "FREE" ribbon, a take button, a video take button, and
// the empty look shown instead when there is nothing (left) to take.
class RewardSlotLayout {
public:
    static constexpr glm::vec2 Size{300.f, 470.f};

    struct Slot {
        GameObject* root = nullptr;
        GameObject* slotRoot = nullptr;
        GameObject* emptyRoot = nullptr;
        Image* boosterImage = nullptr;
        Image* backImage = nullptr;
        Label* boosterName = nullptr;
        Label* boosterValue = nullptr;  // on a plate of its own
        GameObject* freeTakeRoot = nullptr;
        Button* freeTakeButton = nullptr;
        VideoWait* waitForVid = nullptr;  // on the video take button
        Label* freeText = nullptr;
        Label* videoText = nullptr;
    };

    static Slot Build(GameObject* parent, const std::string& name, glm::vec2 pos, const std::string& takeText);
};

}  // namespace lf
