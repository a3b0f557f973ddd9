#pragma once
#include <array>
#include <functional>
#include <limits>
#include <string>

#include "content/framing/ScreenBox.h"
#include "content/framing/ScreenFraming.h"
#include "core/GameEnums.h"

namespace lf {

class CarBase;

// The moments a framing is judged at.
enum class FramingMoment {
    Menu,        // the menu face before the first tap
    Battle,      // the enemy in its fighting place, between rams
    Ram,         // an enemy swerve that hits the player car
    Dodge,       // the player's dodge, out and back, with no ram coming
    Counter,     // a dodge timed so the ram meets the countering player car
    BattleEnds,  // the last enemy gone, the car driving on to the finish
    Count
};
const char* FramingMomentName(FramingMoment m);

// What one moment looked like over its frames.
struct FramingSample {
    int frames = 0;
    ScreenBox player;  // the union of the player car's boxes over the moment
    ScreenBox enemy;   // the same for the current enemy (every bike of a group)
    float closest = std::numeric_limits<float>::max();  // smallest separation; negative: overlap
    float roadside = 1.f;                               // smallest share of roadside in the frame
};

// The framing rules of the game's screen, in viewport fractions measured from the bottom left.
struct FramingBands {
    static constexpr glm::vec2 EnemyMin{0.05f, 0.55f};  // the cursor's band, below the top HUD
    static constexpr glm::vec2 EnemyMax{0.95f, 0.90f};
    static constexpr glm::vec2 PlayerMin{0.05f, 0.08f};  // above the bottom HUD, the lower half
    static constexpr glm::vec2 PlayerMax{0.95f, 0.50f};
    // During rams and dodges both stay whole on screen, clear of the two HUD strips.
    static constexpr glm::vec2 FightMin{0.02f, 0.08f};
    static constexpr glm::vec2 FightMax{0.98f, 0.90f};
    // Menu and battle end: the whole car inside the frame.
    static constexpr glm::vec2 WholeMin{0.02f, 0.02f};
    static constexpr glm::vec2 WholeMax{0.98f, 0.98f};
    static constexpr float MinRoadside = 0.2f;

    // Every rule the moment breaks, one line each; empty when it keeps them all.
    static std::string Check(FramingMoment m, const FramingSample& s);
    // The smallest slack the moment leaves on any rule, as a fraction of the screen (of the
    // roadside share for that rule); negative when a rule is broken.
    static float Slack(FramingMoment m, const FramingSample& s);
};

// Plays one encounter of the "Main" scene through the framing moments and measures where the
// player car and the enemy land on the screen at each frame. The caller builds the scene and
// steps it (frame); the run picks the line-up, starts the level, rams, dodges and ends the fight
// through the game's own calls. Health is topped up, so every moment is reached.
class FramingRun {
public:
    struct Options {
        CarType kind = CarType::CarOne;
        int count = 1;  // bikes in a group
        bool actionCamera = true;
    };

    FramingRun(Options options, std::function<void()> frame) : options(options), frame(std::move(frame)) {}

    // Called after the frame a moment was measured at, when that frame is the one to keep: the
    // last of a still moment, or a new widest point of a ram or a dodge (for screenshots).
    std::function<void(FramingMoment)> OnWidest;

    // Sets the line-up and the settings: after the scene is built, before its first frame.
    void Prepare();
    // Plays the encounter; false with a reason when a moment was never reached.
    bool Play(std::string& error);

    const FramingSample& Sample(FramingMoment m) const { return samples[static_cast<size_t>(m)]; }
    // The moments this kind of encounter has (bikes and the booster car never ram).
    bool Has(FramingMoment m) const;

private:
    template <class F>
    bool StepUntil(F done, float seconds);
    void Step();
    void Measure(FramingMoment m);
    void KeepAlive();
    bool Fail(std::string& error, const std::string& what) const;
    CarBase* Enemy() const;
    CarBase* Player() const;
    float PlayerLaneX() const;
    float EnemyLaneX() const;

    Options options;
    std::function<void()> frame;
    ScreenFraming framing;
    std::array<FramingSample, static_cast<size_t>(FramingMoment::Count)> samples{};
    float widest = 0.f;
};

}  // namespace lf
