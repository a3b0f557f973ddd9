#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Event.h"
#include "ui/GUIPopup.h"
#include "ui/StarsAndButtons.h"

namespace lf {

class Button;
class GameObject;

// Asks for a rating: one to five stars, then "later" or "rate", which opens the game's store
// page (however many stars were chosen).
class RateUsPopup : public GUIPopup {
public:
    glm::vec4 selected{1.f, 0.78f, 0.12f, 1.f};
    glm::vec4 notSelected{0.35f, 0.36f, 0.4f, 1.f};
    std::vector<StarsAndButtons> _buttons;
    GameObject* notNowRoot = nullptr;
    GameObject* lateAndRateRoot = nullptr;
    Button* notNowButton = nullptr;
    Button* laterButton = nullptr;
    Button* rateButton = nullptr;
    std::string storePageUrl;  // a setting

    void Show(PopupArgsPtr args, bool immediately, std::function<void()> action) override;
    void ButtonClickedIndex(int index);
    void RateClicked();
    void CloseClicked();
    int CurrentStar() const { return currentStar; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int currentStar = 0;
    std::vector<Subscription> clicks;
};

}  // namespace lf
