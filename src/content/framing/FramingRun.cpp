/*
 * Plays one scripted encounter frame by frame and measures where the cars sit on screen, so that
 * the camera's framing can be checked. Prepare sets up the level, the player level and the camera
 * preference; Play then goes through menu, battle, ram, dodge, counter and battle end in that
 * order, leaving out what the encounter lacks, while Measure adds frames to the sample of each
 * moment. FramingBands judges such samples: Check words the failures and Slack gives one margin.
 * Play stops with an error at the first stage that does not come about.
 */
#include "content/framing/FramingRun.h"

#include <algorithm>
#include <cstdio>

#include "content/models/RoadProps.h"
#include "core/LevelManager.h"
#include "core/PlayerManager.h"
#include "crews/CarViewBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/road/LaneRunner.h"
#include "ui/ActionCameraController.h"
#include "ui/GUIScreenManager.h"
#include "ui/MainScreen.h"
#include "vehicles/CameraController.h"
#include "vehicles/CarBoosterShop.h"
#include "vehicles/CarEnemy.h"
#include "vehicles/CarEnemyBike.h"
#include "vehicles/CarManager.h"
#include "vehicles/CarPlayer.h"

namespace lf {

namespace {

constexpr float FrameSeconds = 1.f / 60.f;
// Long enough for the menu and battle-end camera moves to finish.
constexpr float SettleSeconds = 2.f;
// A dodge started this long before the ram swerves is countering when the ram lands.
constexpr float CounterLead = 0.2f;

// Returns empty text when the box fits, else one line with the box and its band in percent: a box
// from x 0.12 to 0.5 is printed as 12-50%.
std::string Band(const char* who, const ScreenBox& b, glm::vec2 lo, glm::vec2 hi) {
    if (b.Inside(lo, hi)) return {};
    char line[200];
    std::snprintf(line, sizeof line, "%s spans x %.0f-%.0f%% y %.0f-%.0f%%, outside x %.0f-%.0f%% y %.0f-%.0f%%\n", who,
                  b.Min.x * 100.f, b.Max.x * 100.f, b.Min.y * 100.f, b.Max.y * 100.f, lo.x * 100.f, hi.x * 100.f,
                  lo.y * 100.f, hi.y * 100.f);
    return line;
}

}  // namespace

const char* FramingMomentName(FramingMoment m) {
    switch (m) {
        case FramingMoment::Menu:
            return "menu";
        case FramingMoment::Battle:
            return "battle";
        case FramingMoment::Ram:
            return "ram";
        case FramingMoment::Dodge:
            return "dodge";
        case FramingMoment::Counter:
            return "counter";
        case FramingMoment::BattleEnds:
            return "battle-end";
        default:
            return "?";
    }
}

std::string FramingBands::Check(FramingMoment m, const FramingSample& s) {
    // With no frames the boxes and minima hold nothing measured, so none of the other tests would
    // mean anything.
    if (s.frames == 0) return "never measured\n";
    std::string out;
    switch (m) {
        case FramingMoment::Menu:
        case FramingMoment::BattleEnds:
            out += Band("player", s.player, WholeMin, WholeMax);
            break;
        case FramingMoment::Battle:
            out += Band("player", s.player, PlayerMin, PlayerMax);
            out += Band("enemy", s.enemy, EnemyMin, EnemyMax);
            break;
        // Ram, dodge and counter come here, with both cars held to the same band.
        default:
            out += Band("player", s.player, FightMin, FightMax);
            out += Band("enemy", s.enemy, FightMin, FightMax);
            break;
    }
    const bool withEnemy = m != FramingMoment::Menu && m != FramingMoment::BattleEnds;
    // Touching counts as a failure too, since zero is included. A closest of -0.03 is printed as
    // an overlap of 3.0%.
    if (withEnemy && s.closest <= 0.f) {
        char line[80];
        std::snprintf(line, sizeof line, "player and enemy overlap by %.1f%%\n", -s.closest * 100.f);
        out += line;
    }
    if (s.roadside < MinRoadside) {
        char line[80];
        std::snprintf(line, sizeof line, "roadside only %.0f%% of the frame\n", s.roadside * 100.f);
        out += line;
    }
    return out;
}

namespace {

// Gives the gap between the box and the nearest edge of its band, negative once the box sticks
// out. A box of x 0.2-0.6 and y 0.3-0.7 in a band of 0.1-0.9 both ways has gaps 0.1, 0.2, 0.3 and
// 0.2, so the result is 0.1. An empty box counts as -1.
float BandSlack(const ScreenBox& b, glm::vec2 lo, glm::vec2 hi) {
    if (b.Empty()) return -1.f;
    return std::min({b.Min.x - lo.x, b.Min.y - lo.y, hi.x - b.Max.x, hi.y - b.Max.y});
}

}  // namespace

// The result is the tightest margin of those that apply, so one bad measure is not hidden by good
// ones. Menu and battle end return early: Measure takes no enemy box for them and never lowers
// `closest`.
float FramingBands::Slack(FramingMoment m, const FramingSample& s) {
    if (s.frames == 0) return -1.f;
    float slack = s.roadside - MinRoadside;
    switch (m) {
        case FramingMoment::Menu:
        case FramingMoment::BattleEnds:
            return std::min(slack, BandSlack(s.player, WholeMin, WholeMax));
        case FramingMoment::Battle:
            slack = std::min({slack, BandSlack(s.player, PlayerMin, PlayerMax), BandSlack(s.enemy, EnemyMin, EnemyMax)});
            break;
        default:
            slack = std::min({slack, BandSlack(s.player, FightMin, FightMax), BandSlack(s.enemy, FightMin, FightMax)});
            break;
    }
    return std::min(slack, s.closest);
}

bool FramingRun::Has(FramingMoment m) const {
    // Bikes do not ram but can still be dodged beside; the booster car has neither rams nor a
    // dodge.
    const bool rams = options.kind != CarType::BikeOne && options.kind != CarType::BoostersCar;
    switch (m) {
        case FramingMoment::Ram:
        case FramingMoment::Counter:
            return rams;
        case FramingMoment::Dodge:
            return options.kind != CarType::BoostersCar;
        default:
            return true;
    }
}

void FramingRun::Prepare() {
    // An ordinary level (no first-level hints) holding just this encounter.
    LevelFlow flow;
    flow.type = LevelType::Level;
    // Only the bike encounter uses options.count; any other kind comes alone.
    flow.enemies.push_back({options.kind, options.kind == CarType::BikeOne ? options.count : 1});
    if (LevelManager* levels = LevelManager::Instance()) levels->predefFlow = {flow, flow};
    PlayerManager::SetPlayerLevel(2);
    PrefsStore::Instance().SetInt(ActionCameraController::ActionCameraKey, options.actionCamera ? 1 : 0);
}

CarBase* FramingRun::Enemy() const {
    const CarManager* cars = CarManager::Instance();
    return cars ? cars->CurrentCarEnemy() : nullptr;
}

CarBase* FramingRun::Player() const {
    const CarManager* cars = CarManager::Instance();
    return cars ? cars->CurrentCarPlayer() : nullptr;
}

// Without a car or its runner the answer is 0, which Measure treats as the middle of the road.
float FramingRun::PlayerLaneX() const {
    const CarBase* p = Player();
    return p && p->Runner() ? p->Runner()->X : 0.f;
}

float FramingRun::EnemyLaneX() const {
    const CarBase* e = Enemy();
    return e && e->Runner() ? e->Runner()->X : 0.f;
}

// Runs before the frames of StepUntil and of the battle loops, so that no stage is cut short by a
// death. The player is topped up only when below full health, and enemy views go back to full. A
// view that is already destroyed is not revived.
void FramingRun::KeepAlive() {
    if (PlayerManager* pm = PlayerManager::Instance(); pm && pm->CurrentData().CurrentHealth < pm->CurrentData().MaxHealth)
        pm->AddHealth(100);
    if (const CarBase* enemy = Enemy())
        for (VehicleView* v : enemy->CurrentCarView)
            if (auto* view = dynamic_cast<CarViewBase*>(v); view && !view->IsCarDestroyed())
                view->SetCurrentCarHP(view->FullCarHp());
}

void FramingRun::Step() {
    frame();
}

template <class F>
bool FramingRun::StepUntil(F done, float seconds) {
    // The test runs before each frame and once more at the end, so a condition met by the last
    // frame still counts. The limit is simulated time: 2 seconds is about 120 frames. Given a test
    // that is always false, as Play does with SettleSeconds, it just lets that time pass.
    for (float t = 0.f; t < seconds; t += FrameSeconds) {
        if (done()) return true;
        KeepAlive();
        Step();
    }
    return done();
}

void FramingRun::Measure(FramingMoment m) {
    const CameraController* rig = CameraController::Instance();
    const Camera* camera = rig ? rig->MainCamera() : nullptr;
    const CarBase* player = Player();
    // A frame without a camera or player is not counted, so a moment made up only of such frames
    // is reported as never measured.
    if (!camera || !player) return;
    FramingSample& s = samples[static_cast<size_t>(m)];
    const ScreenBox p = framing.ProjectVehicle(*camera, *player);
    s.player.Add(p);
    const CarBase* enemy = Enemy();
    if (enemy && m != FramingMoment::Menu && m != FramingMoment::BattleEnds) {
        const ScreenBox e = framing.ProjectVehicle(*camera, *enemy);
        s.enemy.Add(e);
        // A frame in which either box is empty leaves `closest` as it was.
        if (!e.Empty() && !p.Empty()) s.closest = std::min(s.closest, p.Separation(e));
    }
    const Transform& t = player->GetTransform();
    const RoadLayout road;
    // Taking off the lane offset along the car's right gives a point on the road's centre line: a
    // car at X 2 is moved 2 to its left. From there, half the road plus one shoulder is the
    // distance at which the roadside begins.
    const glm::vec3 centre = t.Position() - t.Right() * PlayerLaneX();
    s.roadside = std::min(s.roadside, ScreenFraming::RoadsideShare(*camera, centre, t.Forward(),
                                                                   road.RoadWidth * 0.5f + road.ShoulderWidth));
    ++s.frames;
}

// Always returns false, so Play can set the error and leave in one statement.
bool FramingRun::Fail(std::string& error, const std::string& what) const {
    error = std::string(EnumText(options.kind)) + ": " + what;
    return false;
}

bool FramingRun::Play(std::string& error) {
    LevelManager* levels = LevelManager::Instance();
    CameraController* rig = CameraController::Instance();
    if (!levels || !rig) return Fail(error, "no level manager or camera rig in the scene");
    const auto ready = [&] {
        return levels->IsCarSpawned && !levels->IsLevelStarted && GUIScreenManager::CurrentScreenId == ScreenId::Main;
    };
    if (!StepUntil(ready, 20.f)) return Fail(error, "the level was never built");
    StepUntil([] { return false; }, SettleSeconds);
    for (int i = 0; i < 30; ++i) {
        Step();
        Measure(FramingMoment::Menu);
    }
    if (OnWidest) OnWidest(FramingMoment::Menu);

    levels->LevelStart();
    // `car` stays null when the enemy is not a CarEnemy. That skips the ram and counter stages and
    // cuts the battle to 1 second.
    auto* car = dynamic_cast<CarEnemy*>(Enemy());
    auto* player = dynamic_cast<CarPlayer*>(Player());
    if (!player) return Fail(error, "no player car");
    // The battle framing is reached a second after the tap; the enemy arrives in 2 s (3 s bikes).
    float since = 0.f;
    const auto arrived = [&] {
        // This counts calls of the test, not frames. StepUntil makes one call per frame, so the
        // two agree to within a frame.
        since += FrameSeconds;
        const CarBase* enemy = Enemy();
        if (!enemy || since < 1.2f) return false;
        if (car) return rig->FollowTarget() != nullptr && !car->IsPushing();
        if (options.kind == CarType::BikeOne) return since >= CarEnemyBike::ArriveSeconds + 0.3f;
        // The booster car comes up from behind, off the picture, and is framed once beside the player.
        if (const auto* shop = dynamic_cast<const CarBoosterShop*>(enemy)) return shop->HasArrived();
        return enemy->MainCarView() && enemy->MainCarView()->GetGameObject()->ActiveInHierarchy();
    };
    if (!StepUntil(arrived, 10.f)) return Fail(error, "the enemy never arrived");

    // Battle: until the first ram swerves, or a while for encounters that never ram.
    const float battleSeconds = car ? 8.f : 1.f;
    bool shot = false;
    for (float t = 0.f; t < battleSeconds; t += FrameSeconds) {
        if (car && car->IsPushing()) break;
        KeepAlive();
        Step();
        // Tested again after the step, so the frame on which the swerve begins does not enter the
        // battle sample.
        if (car && car->IsPushing()) break;
        Measure(FramingMoment::Battle);
        if (!shot && t >= 0.5f && OnWidest) {
            shot = true;
            OnWidest(FramingMoment::Battle);
        }
    }
    // A ram can end the loop before half a second has passed; the battle callback is then made
    // here instead.
    if (!shot && OnWidest) OnWidest(FramingMoment::Battle);

    if (car) {
        if (!car->IsPushing()) return Fail(error, "no ram came");
        // Ram: the swerve that hits, and the moments after while both cars spring back.
        widest = 1e9f;
        float after = 0.f;
        while (after < 0.4f) {
            // The clock is held at 0 while the car pushes, so the loop ends about 0.4 seconds, or
            // 24 frames, after the swerve is over.
            after = car->IsPushing() ? 0.f : after + FrameSeconds;
            KeepAlive();
            Step();
            Measure(FramingMoment::Ram);
            // In this stage `widest` holds the smallest separation so far, hence its huge start
            // value. The callback fires at each new closest approach, so its last call belongs to
            // the tightest frame.
            if (Sample(FramingMoment::Ram).closest < widest) {
                widest = Sample(FramingMoment::Ram).closest;
                if (OnWidest) OnWidest(FramingMoment::Ram);
            }
        }
        // Back in its lane before the next swerve: a dodge with no ram coming.
        if (!StepUntil([&] { return rig->FollowTarget() != nullptr && !car->IsPushing(); }, 4.f))
            return Fail(error, "the enemy never came back after its ram");
    }

    if (Has(FramingMoment::Dodge)) {
        player->OnShootActivated(false);
        // With dodging switched off this is no error: the loop below does not run and the dodge
        // moment gets no frames.
        if (!player->IsDodging() && CarPlayer::IsDodgeOn()) return Fail(error, "the player car did not dodge");
        widest = -1e9f;
        while (player->IsDodging()) {
            KeepAlive();
            Step();
            Measure(FramingMoment::Dodge);
            // Here `widest` is the largest lane X reached, so it starts very low and the last
            // callback shows the car furthest out.
            if (PlayerLaneX() > widest) {
                widest = PlayerLaneX();
                if (OnWidest) OnWidest(FramingMoment::Dodge);
            }
        }
    }

    if (car) {
        // Counter: the dodge starts just before the next ram swerves, as a good player's would.
        float previous = car->pushCdTimer;
        bool warned = false;
        // Waits for the push timer to start over, then for the moment just before the swerve. With
        // a cycle of 5, a timer that had reached 3.45 and then drops sets `warned`; the test
        // passes once the timer is at 1.3, which is CounterLead before 1.5. A drop from a lower
        // value is ignored.
        const auto counterTime = [&] {
            const float c = car->CurrentPushCycle();
            const float timer = car->pushCdTimer;
            if (timer < previous && previous >= 0.69f * c) warned = true;
            previous = timer;
            return warned && timer >= 0.3f * c - CounterLead;
        };
        if (!StepUntil(counterTime, 10.f)) return Fail(error, "no second ram came");
        player->OnShootActivated(false);
        widest = 1e9f;
        float after = 0.f;
        while (after < 0.4f) {
            // Both the ram and the dodge must be over before the 0.4 seconds start to count.
            after = car->IsPushing() || player->IsDodging() ? 0.f : after + FrameSeconds;
            KeepAlive();
            Step();
            Measure(FramingMoment::Counter);
            if (Sample(FramingMoment::Counter).closest < widest) {
                widest = Sample(FramingMoment::Counter).closest;
                if (OnWidest) OnWidest(FramingMoment::Counter);
            }
        }
    }

    // The fight ends: every view of the encounter wrecked at once; the booster car leaves once its
    // shop is closed.
    if (options.kind == CarType::BoostersCar) {
        const auto shopOpen = [] {
            const MainScreen* main = MainScreen::Find();
            return main && main->BoosterShopOpened();
        };
        if (!StepUntil(shopOpen, 6.f)) return Fail(error, "the booster shop never opened");
        // StepUntil steps no frame after its test succeeds, so the screen that shopOpen found is
        // still there.
        MainScreen::Find()->OnBoosterShopClose();
    }
    if (CarBase* enemy = Enemy(); enemy && options.kind != CarType::BoostersCar) {
        // Damage of full health plus 1 exceeds whatever health a view has left. KeepAlive skips
        // destroyed views, so the wrecks are not healed while the next StepUntil waits for the
        // level to complete.
        for (VehicleView* v : enemy->CurrentCarView)
            if (auto* view = dynamic_cast<CarViewBase*>(v); view && !view->IsCarDestroyed())
                view->DamageCar(view->FullCarHp() + 1.f);
        enemy->CheckCarHp();
    }
    const auto complete = [&] {
        const LevelConfig* config = levels->CurrentLevelConfig();
        return config && config->IsLevelComplete;
    };
    if (!StepUntil(complete, 6.f)) return Fail(error, "the fight never ended");
    StepUntil([] { return false; }, SettleSeconds);
    // Takes at most 45 frames and stops sooner if another screen replaces the main one, keeping
    // later frames out of the sample.
    for (int i = 0; i < 45 && GUIScreenManager::CurrentScreenId == ScreenId::Main; ++i) {
        Step();
        Measure(FramingMoment::BattleEnds);
    }
    if (OnWidest) OnWidest(FramingMoment::BattleEnds);
    return true;
}

}  // namespace lf
