#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/VideoWait.h"

namespace lf {

class Image;
class Label;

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

    // A panel's row: `count` slots side by side around its middle, `y` above it, named
    // `prefix` 1, 2, ...
    static std::vector<Slot> Row(GameObject* panel, int count, const std::string& prefix, float y,
                                 const std::string& takeText);

    // Puts a slot component (the booster shop's or the gun panel's, which name their parts
    // alike) on a built slot, with the parts both kinds have.
    template <class SlotComponent>
    static SlotComponent* Attach(const Slot& s) {
        auto* slot = s.root->AddComponent<SlotComponent>();
        slot->slotRoot = s.slotRoot;
        slot->boosterImage = s.boosterImage;
        slot->backImage = s.backImage;
        slot->boosterName = s.boosterName;
        slot->boosterValue = s.boosterValue;
        slot->freeTakeRoot = s.freeTakeRoot;
        slot->freeTakeButton = s.freeTakeButton;
        slot->freeTakeButtonRoot = s.freeTakeButton->GetGameObject();
        slot->waitForVid = s.waitForVid;
        slot->videoTakeButton = s.waitForVid->mainButton;
        slot->videoTakeButtonRoot = s.waitForVid->GetGameObject();
        return slot;
    }

    // The panel's continue button near its bottom, hidden until the panel shows it.
    static Button* ContinueButton(GameObject* panel, float y, glm::vec2 size);
};

}  // namespace lf
