#pragma once
#include <vector>

#include "platform/core/Event.h"
#include "road/FakeDrop.h"

namespace lf {

class Transform;

// A cash box: shot, it bursts open, its planks and notes fly, coins fly to the level's coin
// counter and ADD_COINS is added to the level's reward when they arrive. A finishing drop (the
// car blown apart) only shows the burst look.
class FakeDropCollectorBox : public FakeDrop {
public:
    static constexpr float CoinsRange = 50.f;

    // Raised each time a box has added its coins.
    static inline Event<> OnAddedCoins;

    // Set in the scene.
    int ADD_COINS = 6;
    GameObject* defaultBox = nullptr;  // the closed look
    GameObject* bodiesRoot = nullptr;  // planks, hidden until the burst
    GameObject* cashRoot = nullptr;    // notes, hidden until the burst
    GameObject* cashFxRoot = nullptr;  // where the coins start
    std::vector<Rigidbody*> boxBodies;
    std::vector<Rigidbody*> cashBodies;

    void DropPart(glm::vec3 carCenter, bool onFinish) override;
    // Cancels the tweens and puts every loose body back under the box.
    void CleanDrop() override;

    static void FireAddCoins() { OnAddedCoins.Invoke(); }

protected:
    void Start() override;

    // Steps every box shares: the burst look, the coins; false when there is nothing more to do.
    bool Burst(bool onFinish, bool colliderOff);
    // Every body of the box, planks first.
    template <class F>
    void ForEachBody(F&& f) {
        for (Rigidbody* b : boxBodies)
            if (b) f(b);
        for (Rigidbody* b : cashBodies)
            if (b) f(b);
    }

private:
    void PayCoins();
    void RememberHomes();

    struct Home {
        Rigidbody* body;
        Transform* parent;
        glm::vec3 localPosition;
        glm::quat localRotation;
    };
    std::vector<Home> homes;
    std::vector<float> turnedSoFar;  // each body's spin so far
    std::vector<Tween> bodyTweens;
};

}  // namespace lf
