#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/autoplay/AnalyticsTally.h"
#include "content/autoplay/AutoplayReport.h"
#include "content/autoplay/BaseTally.h"
#include "content/autoplay/CombatTally.h"
#include "content/autoplay/GarageShopper.h"
#include "platform/core/Event.h"

namespace lf {

class ActiveGunSlot;
class BaseBehaviour;
class Button;
class CarBase;
class CarDriverBase;
class CarViewBase;
class CarEnemy;
class CongratScreen;
class EnemyBase;
class Gestures;
class RectTransform;
class ShootDriverListener;
class ShootListener;

// Plays the game through the same touch path as a player: it taps to start a level, holds the
// finger down and drags it so the aiming cursor sits on the current enemy's parts and crew, lifts
// it to dodge when the enemy's push is due, takes the booster car's free booster, and goes through
// the end screens: it claims the reward (tripled, the chest and its guns, a new car, whenever a
// video is ready), closes the rating prompt, or continues or restarts a lost level. One Step per
// frame, after the scene's frame.
class AutoplayBot {
public:
    struct Options {
        int levels = 1;
        uint32_t seed = 1;
        // Chance of reading a push in time; the rest land.
        float dodgeSkill = 0.8f;
        // A level that runs longer than this is given up (and restarted).
        double levelTimeout = 120.0;
        // A hand is not a laser: the aim wanders this far (world units) around the target,
        // drawn anew every aimJitterSeconds.
        float aimJitter = 0.6f;
        float aimJitterSeconds = 0.4f;
        // The finger moves at most this many screen pixels per frame.
        float maxFingerStep = 14.f;
        // How late the hand follows what the eye sees: a dodge lands this much later, a push
        // already under way is answered this long after it began, and the aim rests this long
        // before going after a new target.
        float reactionSeconds = 0.f;
    };

    // Skill settings for balance runs: the aim's wander, the reaction time and the chance of
    // reading a push, from a hand that is new to the game to a practised one.
    enum class Skill { Novice, Average, Expert };
    static constexpr Skill AllSkills[] = {Skill::Novice, Skill::Average, Skill::Expert};
    // Time a level whose encounters are all down gets beyond the time-out to reach its end.
    static constexpr double EndDriveSeconds = 30.0;
    static const char* SkillName(Skill skill);
    // False for a name that is none of "novice", "average", "expert".
    static bool SkillFromName(const std::string& name, Skill& out);
    // `base` with the skill's aim jitter, reaction time and dodge chance.
    static Options WithSkill(Options base, Skill skill);

    // Raised when the bot gives a level up (it ran past the time-out): it is the one thing the bot
    // does to the game other than through the touch path, so a recording notes it.
    static inline Event<> OnLevelGivenUp;
    // What the bot does then: the world starts over, as the failed screen's restart would.
    static void GiveUpLevel();

    AutoplayBot(Gestures& gestures, const Options& options);

    void Step();
    bool Done() const { return static_cast<int>(report.levels.size()) >= options.levels; }
    // Totals filled in (wall time, frames per wall second).
    const AutoplayReport& Report();

    // World point of what the bot would aim at on the enemy now; false when nothing is left.
    bool PickTarget(CarBase& enemy, bool preferCrew, glm::vec3& out);
    // Whether a rocket's blast can still hurt the view: a piece still on it, or crew other than
    // its driver. Once a car is stripped to its driver, only bullets finish it.
    static bool BlastCanHurt(const CarViewBase& view);
    // What a player goes for first on a view: the cash, a gas can (it wrecks the car), the boss
    // once his shield is gone, then what shoots back or shields him (turrets, the boss's shield,
    // gunners at their mounts). False when none of these is left.
    bool PickPriority(const CarViewBase& view, glm::vec3& out);
    // What the bot shoots at on a base, among what the camera sees and a shot can reach: a gas
    // can next to living crew, crew in the open, a cash box, a can by a crew member's cover, the
    // cover (or the piece in the way of a mark), any other gas can.
    bool PickBaseTarget(const EnemyBase& base, glm::vec3& out);
    // What a shot aimed at the world point would meet first, or null.
    const ShootListener* ShotMeets(glm::vec3 point) const;
    // The same listener, or two hit boxes of one character.
    static bool SameMark(const ShootListener* a, const ShootListener* b);

private:
    enum class Phase { WaitLevel, Garage, Tapping, Fighting, EndScreen, Pressing };

    void BeginLevel();
    void EndLevel(const char* result);
    void Fight();
    void Aim(CarBase& enemy);
    // Drags the cursor towards a world point on an enemy car or base (with the hand's jitter and
    // its reaction to a new target).
    void AimAt(glm::vec3 target, const BaseBehaviour& enemy);
    bool ShouldDodge(CarEnemy& enemy);
    void Press(RectTransform* button);
    // Where to aim at a character: its head when it has one; false without a hit listener.
    bool CrewPoint(CarDriverBase& c, glm::vec3& out);
    // A tap on a button that stays in the current phase: down now, up on the next step.
    void Tap(const Button* button);
    static bool Ready(const Button* button);
    void ShopStep();
    void CongratStep(CongratScreen& screen);
    // Closes the rating prompt; true while a popup is up or on its way.
    bool HandlePopup();
    // Appends a screen or state to the level's list unless it is the last one there.
    void NoteScreen(const std::string& name);
    void CloseLastLevel(int coins);
    AutoplayReport::Level* LastLevel() { return report.levels.empty() ? nullptr : &report.levels.back(); }
    // Taps a slot of the gun strip when the car holds a loaded gun it is not firing, or the
    // machine gun's when the rocket gun in hand can hurt nothing left on the enemy car; true
    // while the tap is under way (the aiming finger is off the screen).
    bool PickGun();
    // Lifts the aiming finger to tap the slot on the next steps.
    bool TapGunSlot(const ActiveGunSlot& slot);
    void NoteGunUsed();
    void FingerDown(glm::vec2 p);
    void FingerUp();
    void MoveFinger(glm::vec2 delta);

    Gestures& gestures;
    Options options;
    AutoplayReport report;
    std::mt19937 rng;
    std::chrono::steady_clock::time_point wallStart;

    Phase phase = Phase::WaitLevel;
    GarageShopper shopper;
    int garageVisitedAt = -1;  // levels played when the bot last went to the garage
    bool atDecorShop = false;
    int waitFrames = 0;
    bool fingerDown = false;
    glm::vec2 finger{0.f};
    glm::vec2 pressPoint{0.f};

    AutoplayReport::Level current;
    CombatTally combat;
    BaseTally bases;
    double levelStart = 0.0;
    int levelFrameStart = 0;
    int endScreen = 0;  // ScreenId that ended the level
    // Analytics totals when the level began.
    int summariesBefore = 0, completedBefore = 0, failsBefore = 0, stageFailsBefore = 0;
    int interstitialsBefore = 0;  // when the last level ended
    AnalyticsTally tally;
    // The level number already continued once by video; a second loss there restarts.
    int continuedLevel = 0;
    // The tap under way outside the fight: lift the finger on the next step, then let the UI
    // settle for tapWait steps.
    bool tapUp = false;
    int tapWait = 0;
    bool boosterTaken = false;
    bool coinsPaid = false;

    // The gun-strip tap under way: finger lifted, then down on the slot, then up.
    enum class GunTap { None, Lifted, Down };
    GunTap gunTap = GunTap::None;
    glm::vec2 slotPoint{0.f};
    double nextGunTry = 0.0;
    std::array<bool, 13> gunUsed{};  // by GunType number, this level

    // The push being watched.
    const CarEnemy* watched = nullptr;
    float lastTimer = 0.f;
    bool warned = false;
    bool willDodge = false;
    float dodgeLead = 0.f;
    bool wasPushing = false;
    double liftUntil = 0.0;
    double encounterStart = 0.0;
    glm::vec3 jitter{0.f};
    double nextJitter = 0.0;
    bool missSeen = false;  // the current jitter sends the shots beside the base mark
    double pushSeenAt = 0.0;
    const BaseBehaviour* lastAimed = nullptr;  // compared, never followed
    glm::vec3 lastTarget{0.f};                // on that car or base
    double aimRestUntil = 0.0;
    double clock = 0.0;
    int frames = 0;
    // Reused every frame: aiming must not allocate.
    std::vector<ShootDriverListener*> listeners;
};

}  // namespace lf
