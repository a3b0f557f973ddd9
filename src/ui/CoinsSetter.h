#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace lf {

class Label;

// A label showing the player's coins. A rise counts up two coins every other frame; a drop
// shows the new total at once.
class CoinsSetter : public Component {
public:
    static constexpr float StepSeconds = 0.005f;

    Label* textField = nullptr;  // the label on this object when not set

    Label* TextField();
    bool IsCounting() const { return counting; }
    // The handler of the coins event; public for tests.
    void OnCoinsChanged(int previous, int coins);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowCurrent();

    Subscription coinsChanged;
    bool counting = false;
    int shown = 0;
    int left = 0;
    float timer = 0.f;
};

}  // namespace lf
