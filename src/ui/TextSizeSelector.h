#pragma once
#include <vector>

#include "platform/core/BaseBehaviour.h"
#include "platform/core/Event.h"

namespace lf {

class Button;
class GameObject;

// The text-size choice of the settings popup: one button per size, smallest first, with a mark
// on the chosen one. A press clicks, stores the size and redraws every label at it.
class TextSizeSelector : public BaseBehaviour {
public:
    // Scene references, one per size.
    std::vector<Button*> buttons;
    std::vector<GameObject*> marks;

    void Choose(int step);
    void CheckMarks();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Subscription> clicks;
};

}  // namespace lf
