#pragma once
#include <deque>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/GameEnums.h"

namespace lf {

class Button;
class DecorShopSlot;
class Gestures;
class RectTransform;

// The autoplay bot's shopping, through taps as a player makes them: at a decor-shop stop it buys
// the first offer it can pay for, or else takes the part offered for a video when one is ready,
// and continues; every few levels it opens the garage from the menu, installs the parts it got,
// and drives a car it has not driven yet or else buys a paint: its first paint as soon as it can
// pay, later ones only with the coins for a part besides (it saves for parts).
// Each purchase is noted with what it cost until the bot files it with the level.
class GarageShopper {
public:
    static constexpr int GarageEvery = 3;

    GarageShopper(Gestures& gestures, uint32_t seed);

    // At an open decor-shop panel; true while it keeps the finger.
    bool ShopStep();
    // Whether to visit the garage before the level that follows this many played ones.
    bool WantsGarage(int levelsPlayed) const;
    // At the menu: opens the garage, shops, closes it; true until it is done.
    bool GarageStep();
    // The car the coming level is driven with.
    void NoteDriven(PlayerCarType car) { driven.insert(car); }
    void ResetShopStop() {
        shopPhase = ShopPhase::Settle;
        shopFrames = 0;
    }

    // Purchases since the last call ("paint 4", "decor Wheels_Sport"), and the coins they cost.
    std::vector<std::string> TakePurchases(int& spent);

private:
    enum class ShopPhase { Settle, Buy, Continue, Done };
    enum class GaragePhase { Idle, Opening, Shopping, Closing, Done };
    struct Op {
        // Wait: `frames` frames, or fewer once `until` holds.
        enum Kind { Tap, Swipe, Wait, Call } kind = Wait;
        std::function<RectTransform*()> target;
        float dx = 0.f;
        int frames = 0;
        std::function<void()> call;
        std::function<bool()> until;
    };

    bool RunOps();
    void Tap(std::function<RectTransform*()> target, int settle = 20);
    void Wait(int frames, std::function<bool()> until = {});
    void Then(std::function<void()> call);
    void PlanGarage();
    // Taps the offer's button and notes the part once it is owned.
    void BuyAtShop(DecorShopSlot* slot, Button* button, const std::string& how, int cost);
    void Note(const std::string& what, int cost);
    glm::vec2 ScreenPoint(RectTransform* rect) const;

    Gestures& gestures;
    std::mt19937 rng;
    std::deque<Op> ops;
    int opStep = 0;
    glm::vec2 finger{0.f};
    ShopPhase shopPhase = ShopPhase::Settle;
    int shopFrames = 0;
    GaragePhase garagePhase = GaragePhase::Idle;
    int garageFrames = 0;
    std::set<PlayerCarType> driven;
    bool painted = false;
    std::vector<std::string> purchases;
    int spent = 0;
};

}  // namespace lf
