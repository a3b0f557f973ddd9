/*
 * Plays the game through injected touches: Step runs one frame of a phase machine that waits for
 * the main screen, taps to start, fights, works the end screens and goes round again. In a fight
 * the finger is held down and dragged so the cursor follows a chosen target, and is lifted to
 * dodge or to tap a gun slot. A touch spans frames, so what one step presses a later one releases,
 * and flags carry that over. Figures gather in `current` and are copied to the report when the
 * fight ends; the end screens then write to that last entry, which is closed when the next level
 * begins or the report is asked for.
 */
#include "content/autoplay/AutoplayBot.h"

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

#include "content/autoplay/AnalyticsTally.h"
#include "core/LevelManager.h"
#include "core/RemoteGameConfig.h"
#include "core/PlayerManager.h"
#include "garage/UnlocksManager.h"
#include "crews/CarDriverBase.h"
#include "crews/CarViewBase.h"
#include "crews/CarViewPlayer.h"
#include "crews/ShootCarPartListener.h"
#include "crews/ShootDriverListener.h"
#include "crews/ShootGasCanListener.h"
#include "crews/ShootMoneyBoxListener.h"
#include "garage/CarConfig.h"
#include "garage/PlayerCarConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Gestures.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "road/EnemyBase.h"
#include "road/FakeDrop.h"
#include "road/FakeDropEnemyBaseGasCan.h"
#include "road/FakeDropEnemyGun.h"
#include "road/PresetManager.h"
#include "ui/BoosterShopSlot.h"
#include "ui/BoosterShopSlotRoot.h"
#include "ui/CongratScreen.h"
#include "ui/GUIPopupManager.h"
#include "ui/GUIScreen.h"
#include "ui/GUIScreenManager.h"
#include "ui/MainScreen.h"
#include "ui/RateUsPopup.h"
#include "ui/UnlockGunSlot.h"
#include "ui/UnlockGunSlotRoot.h"
#include "ui/VideoWait.h"
#include "vehicles/CameraController.h"
#include "vehicles/CarEnemy.h"
#include "vehicles/CarManager.h"
#include "vehicles/CursorManager.h"
#include "vehicles/VehicleView.h"
#include "vehicles/PlayerInputManager.h"
#include "weapons/ActiveGunSlot.h"
#include "weapons/ActiveGuns.h"
#include "weapons/GunBase.h"
#include "weapons/GunConfig.h"
#include "weapons/GunRocketLauncher.h"
#include "weapons/GunsManager.h"

namespace lf {

namespace {

// Frames to let a screen or a freshly built level settle before touching it.
constexpr int SettleFrames = 30;

// The car the road shows: the catalogue car whose road model the view was built from, when its
// dressing says the same; what is driven, whatever the store holds.
PlayerCarType RoadCarType() {
    // None stands for no car on the road, no dressing on its view or no catalogue entry that
    // matches both. BeginLevel compares the result with the chosen car and logs a warning when the
    // two differ.
    const CarManager* cars = CarManager::Instance();
    const UnlocksManager* unlocks = UnlocksManager::Instance();
    const CarBase* car = cars ? cars->CurrentCarPlayer() : nullptr;
    const VehicleView* view = car ? car->MainCarView() : nullptr;
    const PlayerCarConfig* dressing = view ? view->GetComponent<PlayerCarConfig>() : nullptr;
    if (!dressing || !unlocks) return PlayerCarType::None;
    for (const CarConfig& entry : unlocks->PlayerCars())
        if (entry.type == dressing->CurrentType() && entry.gameCar.Name() == view->GetGameObject()->Name())
            return entry.type;
    return PlayerCarType::None;
}
// How long the finger stays up for a dodge.
constexpr double DodgeLiftSeconds = 0.55;
// After this long on one encounter the bot goes for the crew instead of the parts.
constexpr double CrewAfterSeconds = 8.0;
// At a base: how far under the centre of a head the bot aims, and how soon a hand that sends
// its shots beside the mark closes in on it.
constexpr float NeckDrop = 0.12f;
constexpr double MissCorrectSeconds = 0.15;
// A player glances at the gun strip now and then, not every frame.
constexpr double GunLookSeconds = 1.5;
// Steps between two taps on a panel, so each tap's animation has begun.
constexpr int TapSettle = 12;
// Below this much health the booster car's health booster is the one to take.
constexpr float TakeHealthBelow = 0.6f;

// A point given as fractions of the screen, not just its centre: (0.5, 0.3) on a screen of 1000 by
// 2000 pixels is (500, 600).
glm::vec2 ScreenCentre(const Gestures& g, float fx, float fy) {
    const glm::ivec2 s = g.ScreenSize();
    return {static_cast<float>(s.x) * fx, static_cast<float>(s.y) * fy};
}

// An object waiting to be destroyed can still be active in the hierarchy, so both are asked. Null
// counts as not alive.
bool Alive(const GameObject* go) {
    return go && go->ActiveInHierarchy() && !go->IsDestroyPending();
}

// A piece still on the car that a shot takes health off.
bool IsOnCar(const CarParts& p) {
    // A part with no `drop` cannot come off by dropping, so it counts as attached for as long as
    // its listener takes hits.
    const ShootCarPartListener* l = p.partShootListener;
    return l && l->AcceptsHit() && Alive(l->GetGameObject()) && !(p.drop && p.drop->Droped());
}

// A living crew member a shot can reach (not behind the part it waits for).
bool InTheOpen(const CarDriverBase* c) {
    // Cover protects only while it has health: a crew member whose part is shot down to 0 is in
    // the open, just like one who waits for no part.
    if (!c || c->IsDead() || c->IsDroped() || !Alive(c->GetGameObject())) return false;
    const ShootListener* cover = c->WaitForPart.Get();
    return !cover || cover->CurrentHp <= 0.f;
}

// The rocket guns: what they hit is what their blast reaches.
bool HurtsByBlastOnly(const GunBase* gun) {
    return dynamic_cast<const GunRocketLauncher*>(gun) != nullptr;
}

// A bike group has several bodies: the first one still standing.
CarViewBase* StandingView(const CarBase& enemy) {
    for (VehicleView* v : enemy.CurrentCarView) {
        auto* view = dynamic_cast<CarViewBase*>(v);
        if (view && !view->IsCarDestroyed() && Alive(view->GetGameObject())) return view;
    }
    return nullptr;
}

// Health as a fraction of the maximum: 30 of 120 gives 0.25. Health below zero reads as 0, and so
// does a maximum of 0, which would otherwise be divided by.
float PlayerHealth() {
    PlayerManager* pm = PlayerManager::Instance();
    if (!pm) return 0.f;
    const PlayerData& d = pm->CurrentData();
    return d.MaxHealth > 0.f ? std::max(d.CurrentHealth, 0.f) / d.MaxHealth : 0.f;
}

CarViewPlayer* PlayerCarView() {
    const CarManager* cars = CarManager::Instance();
    CarBase* player = cars ? cars->CurrentCarPlayer() : nullptr;
    return player ? dynamic_cast<CarViewPlayer*>(player->MainCarView()) : nullptr;
}

}  // namespace

const char* AutoplayBot::SkillName(Skill skill) {
    switch (skill) {
        case Skill::Novice:
            return "novice";
        case Skill::Average:
            return "average";
        case Skill::Expert:
            return "expert";
    }
    return "average";
}

// Matches against SkillName, so both directions share one set of names. The match is exact, and
// `out` is left untouched when no name fits.
bool AutoplayBot::SkillFromName(const std::string& name, Skill& out) {
    for (Skill s : AllSkills) {
        if (name != SkillName(s)) continue;
        out = s;
        return true;
    }
    return false;
}

AutoplayBot::Options AutoplayBot::WithSkill(Options o, Skill skill) {
    struct Hand {
        float aimJitter, reactionSeconds, dodgeSkill;
    };
    // The average hand wanders as the default bot does but is a little slower to react.
    static constexpr Hand hands[] = {
        {1.0f, 0.35f, 0.5f},   // novice
        {0.6f, 0.15f, 0.8f},   // average
        {0.3f, 0.0f, 0.95f},   // expert
    };
    // The row is picked by the enumerator's value, so the table has to keep the order of Skill.
    // Only these values of the hand are replaced; the other options pass through as given.
    const Hand& h = hands[static_cast<int>(skill)];
    o.aimJitter = h.aimJitter;
    o.reactionSeconds = h.reactionSeconds;
    o.dodgeSkill = h.dodgeSkill;
    return o;
}

// Fight calls this after a timeout. The world is restarted before the next level is generated, and
// either step is skipped when its manager is missing.
void AutoplayBot::GiveUpLevel() {
    if (PlayerManager* pm = PlayerManager::Instance()) pm->RestartWorld();
    if (LevelManager* levels = LevelManager::Instance()) levels->GenerateNextLevel();
}

AutoplayBot::AutoplayBot(Gestures& gestures, const Options& options)
    : gestures(gestures),
      options(options),
      rng(options.seed),
      wallStart(std::chrono::steady_clock::now()),
      shopper(gestures, options.seed) {
    // A scratch list shared by CrewPoint and PickBaseTarget, which clear it before each use.
    // Reserving here spares them allocations up to 32 hit boxes.
    listeners.reserve(32);
}

// The last level has no successor to close it, so it is closed here. The first close counts: a
// report asked for while an end screen is still up fixes that level's coins and ads at that
// moment.
const AutoplayReport& AutoplayBot::Report() {
    const PlayerManager* pm = PlayerManager::Instance();
    CloseLastLevel(pm ? pm->Coins() : 0);
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    report.totalFrames = frames;
    return report;
}

// The flag keeps downs and ups paired. A second down is ignored together with its point, so
// whoever needs the touch elsewhere has to lift first, as Tap and TapGunSlot do.
void AutoplayBot::FingerDown(glm::vec2 p) {
    if (fingerDown) return;
    finger = p;
    gestures.InjectDown(p);
    fingerDown = true;
}

void AutoplayBot::FingerUp() {
    if (!fingerDown) return;
    gestures.InjectUp(finger);
    fingerDown = false;
}

// A long move keeps its direction but is cut to maxFingerStep: with a limit of 40, (60, 80) has
// length 100 and becomes (24, 32). `len` is still the uncut length, so the half-pixel test drops
// only moves that were tiny to begin with.
void AutoplayBot::MoveFinger(glm::vec2 delta) {
    if (!fingerDown) return;
    const float len = glm::length(delta);
    if (len > options.maxFingerStep) delta *= options.maxFingerStep / len;
    if (len < 0.5f) return;
    finger += delta;
    gestures.InjectMove(finger);
}

// Buttons grow in by scale, and one below 0.99 is still on its way. A null button is simply not
// ready, which lets callers pass optional ones unchecked.
bool AutoplayBot::Ready(const Button* button) {
    if (!button || !button->Interactable) return false;
    const GameObject* go = button->GetGameObject();
    return go->ActiveInHierarchy() && go->GetTransform().LocalScale().x >= 0.99f;
}

// Only presses. Step sees tapUp on its next call and spends that whole step on the release;
// ShopStep and CongratStep then count tapWait down before they touch anything else. A finger
// already down is lifted first, because FingerDown would ignore the new point.
void AutoplayBot::Tap(const Button* button) {
    const auto* rect = button ? button->GetGameObject()->GetComponent<RectTransform>() : nullptr;
    Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return;
    FingerUp();
    FingerDown(canvas->CanvasToScreen(rect->CanvasRect().Center()));
    tapUp = true;
    tapWait = TapSettle;
}

// During the fight the record is still `current`; afterwards it has been copied, so the report's
// last entry is written. Callers come here frame after frame, so repeats in a row are dropped:
// Claim, Claim, RateUs, Claim is kept as Claim, RateUs, Claim.
void AutoplayBot::NoteScreen(const std::string& name) {
    AutoplayReport::Level* level = phase == Phase::Fighting ? &current : LastLevel();
    if (!level) return;
    if (level->screens.empty() || level->screens.back() != name) level->screens.push_back(name);
}

// True means a popup, or its opening or closing, has the screen and the caller must not tap
// beneath it. Only the rating popup is answered; under another one the bot waits until it is gone.
bool AutoplayBot::HandlePopup() {
    const GUIPopupManager* popups = GUIPopupManager::Instance();
    if (!popups || (!popups->CurrentPopup() && !popups->IsInTransition())) return false;
    if (popups->IsInTransition()) return true;
    if (const auto* rate = dynamic_cast<const RateUsPopup*>(popups->CurrentPopup())) {
        NoteScreen("RateUs");
        // Not now: a player in a hurry does not rate.
        if (Ready(rate->notNowButton))
            Tap(rate->notNowButton);
        else if (Ready(rate->laterButton))
            Tap(rate->laterButton);
    }
    return true;
}

void AutoplayBot::Step() {
    ++frames;
    // Unscaled time, so a change of the game's time scale does not stretch the bot's reaction,
    // dodge and timeout periods.
    clock += Time::UnscaledDeltaTime();
    if (Done()) {
        FingerUp();
        return;
    }
    if (tapUp) {
        FingerUp();
        tapUp = false;
        return;
    }
    LevelManager* levels = LevelManager::Instance();
    GUIScreenManager* screens = GUIScreenManager::Instance();
    if (!levels || !screens) return;  // still loading

    switch (phase) {
        case Phase::WaitLevel:
            if (levels->IsCarSpawned && !levels->IsLevelStarted &&
                GUIScreenManager::CurrentScreenId == ScreenId::Main && !screens->IsInTransition()) {
                // Counts ready frames in a row: a frame that fails the test above sets it back to
                // 0, so the settling starts over.
                if (++waitFrames < SettleFrames) return;
                waitFrames = 0;
                const int played = static_cast<int>(report.levels.size());
                // When the garage is done the phase comes back here with the same number of levels
                // played. garageVisitedAt remembers that number, which keeps the bot from walking
                // straight in again.
                if (shopper.WantsGarage(played) && garageVisitedAt != played) {
                    garageVisitedAt = played;
                    FingerUp();
                    phase = Phase::Garage;
                    return;
                }
                // Taken ahead of the touch that starts the level, so the coin balance and event
                // counts noted here are those from before it.
                BeginLevel();
                // A tap below the cursor area, clear of the HUD.
                FingerDown(ScreenCentre(gestures, 0.5f, 0.3f));
                phase = Phase::Tapping;
            } else {
                waitFrames = 0;
            }
            return;
        case Phase::Garage:
            if (!shopper.GarageStep()) phase = Phase::WaitLevel;
            return;
        case Phase::Tapping:
            FingerUp();
            phase = Phase::Fighting;
            return;
        case Phase::Fighting:
            Fight();
            return;
        case Phase::EndScreen: {
            // The congratulations screen is done once it has handed over to the main screen.
            if (endScreen == static_cast<int>(ScreenId::Congrat) && GUIScreenManager::CurrentScreenId == ScreenId::Main) {
                phase = Phase::WaitLevel;
                return;
            }
            if (screens->IsInTransition() ||
                GUIScreenManager::CurrentScreenId != static_cast<ScreenId>(endScreen)) {
                waitFrames = 0;
                return;
            }
            GUIScreen* screen = screens->GetScreenById(static_cast<ScreenId>(endScreen));
            // The congratulations screen goes through several states with buttons of their own.
            // CongratStep checks each button with Ready, so the settle count below is not needed
            // for it.
            if (auto* congrat = dynamic_cast<CongratScreen*>(screen)) {
                CongratStep(*congrat);
                return;
            }
            if (++waitFrames < SettleFrames) return;
            waitFrames = 0;
            GameObject* root = screen ? screen->GetGameObject() : nullptr;
            const bool failed = endScreen == static_cast<int>(ScreenId::LevelFailed);
            GameObject* button = nullptr;
            if (failed) {
                // Once per level a player takes the offered video; after that, or without one, restart.
                GameObject* video = root ? root->FindInChildren("ContinueButton") : nullptr;
                const Button* b = video ? video->GetComponent<Button>() : nullptr;
                const bool offered = b && video->ActiveInHierarchy() && b->Interactable;
                // The restart button is waited for even when the video will be pressed. waitFrames
                // was just reset, so a look that comes too early costs another SettleFrames before
                // the next one.
                GameObject* restart = root ? root->FindInChildren("RestartButton") : nullptr;
                // The buttons grow in a second after the screen: wait for them.
                if (!restart || !restart->ActiveInHierarchy() || restart->GetTransform().LocalScale().x < 0.99f)
                    return;
                // continuedLevel holds the number of the level last continued by video. If level 7
                // fails, it becomes 7 and the video is pressed; if 7 fails again, the numbers
                // match and the bot restarts. EndLevel has pushed an entry before this phase is
                // entered, so back() exists.
                const bool cont = offered && continuedLevel != report.levels.back().number;
                if (cont) continuedLevel = report.levels.back().number;
                report.levels.back().afterFail = cont ? "continue" : "restart";
                button = cont ? video : restart;
            } else {
                button = root ? root->FindInChildren("ContinueButton") : nullptr;
            }
            Press(button ? button->GetComponent<RectTransform>() : nullptr);
            return;
        }
        case Phase::Pressing:
            FingerUp();
            phase = Phase::WaitLevel;
            return;
    }
}

// Unlike Tap, this moves the phase on: the Pressing step does the release, and tapUp stays unset.
// The finger has to be up already, which EndLevel sees to. Without a button the bot goes back to
// waiting, so it does not log the same error on every frame.
void AutoplayBot::Press(RectTransform* button) {
    Canvas* canvas = button ? button->GetCanvas() : nullptr;
    if (!canvas) {
        Log::Error("autoplay: the end screen has no button to press");
        phase = Phase::WaitLevel;
        return;
    }
    FingerDown(canvas->CanvasToScreen(button->CanvasRect().Center()));
    phase = Phase::Pressing;
}

// What the last level's end screens did is known once the next level is ready.
void AutoplayBot::CloseLastLevel(int coins) {
    AutoplayReport::Level* last = LastLevel();
    // A negative coinsAfter marks an entry that is still open. Once it is filled in, further calls
    // leave the entry alone.
    if (!last || last->coinsAfter >= 0) return;
    last->coinsAfter = coins;
    const int shown = tally.Interstitials();
    // interstitialsBefore is taken in EndLevel, so the difference covers ads shown from the end of
    // the fight up to now. An unknown count must stay out of the subtraction: -1 less 3 would be
    // recorded as -4.
    last->interstitials = shown < 0 || interstitialsBefore < 0 ? -1 : shown - interstitialsBefore;
}

void AutoplayBot::BeginLevel() {
    PlayerManager* player = PlayerManager::Instance();
    const int coins = player ? player->Coins() : 0;
    // The balance at this point includes what the end screens paid and what a garage visit spent.
    // The same number closes the old entry and opens the new one, so no coins fall between two
    // levels.
    CloseLastLevel(coins);
    current = {};
    current.number = PlayerManager::PlayerLevel();
    current.location = EnumText(PresetManager::CurrentLocationType());
    current.coinsBefore = coins;
    current.coinsAfter = -1;  // known once the next level is ready
    boosterTaken = false;
    coinsPaid = false;
    if (const LevelConfig* config = LevelManager::Instance()->CurrentLevelConfig()) {
        current.flowType = EnumText(config->flow.type);
        current.encounters = static_cast<int>(config->flow.enemies.size());
        for (const LevelEnemiesSetup& e : config->flow.enemies)
            current.encounterTypes.push_back(EnumText(e.type) +
                                             (e.count > 1 ? " x" + std::to_string(e.count) : ""));
    }
    if (PlayerManager* pm = PlayerManager::Instance()) {
        for (const auto& [type, count] : pm->CurrentData().currentBoosters)
            if (type != BoosterType::Machinegun) current.boostersHeld.push_back(EnumText(type) + " x" + std::to_string(count));
    }
    gunUsed.fill(false);
    gunTap = GunTap::None;
    nextGunTry = 0.0;
    levelStart = clock;
    levelFrameStart = frames;
    // The tally runs on across levels. These are the counts before the fight, which EndLevel
    // subtracts from the counts after it.
    summariesBefore = tally.Count("level_summary");
    completedBefore = tally.Count("level_completed");
    failsBefore = tally.Count("level_failed");
    stageFailsBefore = tally.Count("stage_failed");
    // Clearing `watched` makes the first enemy car met in Fight count as new, so its timer,
    // warning and encounter start are set afresh.
    watched = nullptr;
    liftUntil = 0.0;
    combat.Reset();
    atDecorShop = false;
    const PlayerCarType driven = RoadCarType();
    current.car = EnumText(driven);
    if (driven != PlayerCarType::None) shopper.NoteDriven(driven);
    if (const UnlocksManager* unlocks = UnlocksManager::Instance(); unlocks && unlocks->CurrentCar() != driven)
        Log::Warning("autoplay: the road car is " + current.car + ", the chosen car " + EnumText(unlocks->CurrentCar()));
    bases.Reset();
}

// Completes `current` and pushes a copy of it. What is to be in the report must be written before
// the push; later additions go through LastLevel.
void AutoplayBot::EndLevel(const char* result) {
    FingerUp();
    current.result = result;
    for (size_t i = 0; i < gunUsed.size(); ++i)
        if (gunUsed[i]) current.gunsUsed.push_back(EnumText(static_cast<GunType>(i)));
    current.simSeconds = clock - levelStart;
    current.frames = frames - levelFrameStart;
    if (const LevelConfig* config = LevelManager::Instance()->CurrentLevelConfig()) {
        current.encountersDone = config->destroyedCars;
        current.dodges = config->summary.hero_dodges_count;
        current.counters = config->summary.hero_contrattacks_count;
        current.enemyAttacks = config->summary.enemy_attacks_count;
        current.enemyHits = config->summary.enemy_successful_atacks_count;
        current.gathered = config->addCoins;
        current.hits = combat.hits;
        current.kills = combat.kills;
        current.bossKills = combat.bossKills;
        current.bossBursts = combat.bossBursts;
        current.mountShots = combat.mountShots;
        current.gasCans = combat.gasCans;
        bases.Fill(current);
    }
    if (const CarManager* cars = CarManager::Instance()) current.enemyHealthLeft = cars->GetCurrentHpProgress(true);
    if (PlayerManager::Instance()) current.healthLeft = PlayerHealth();
    // Events of that name sent since BeginLevel: 4 before and 5 now gives 1. The result is -1 when
    // either count is unknown.
    auto sent = [this](const char* event, int before) {
        const int now = tally.Count(event);
        return now < 0 || before < 0 ? -1 : now - before;
    };
    current.levelSummaryEvents = sent("level_summary", summariesBefore);
    current.levelCompletedEvents = sent("level_completed", completedBefore);
    current.levelFailedEvents = sent("level_failed", failsBefore);
    current.stageFailedEvents = sent("stage_failed", stageFailsBefore);
    current.purchases = shopper.TakePurchases(current.spent);
    interstitialsBefore = tally.Interstitials();
    report.levels.push_back(current);
    Log::Info("autoplay: level " + std::to_string(current.number) + " " + current.result + " in " +
              std::to_string(current.frames) + " frames");
}

// The checks run in the order of what governs the frame: end screens, decor shop, timeout, booster
// shop, then dodging, gun slots and last of all aiming. A check that takes the frame returns, so
// the finger serves one purpose at a time.
void AutoplayBot::Fight() {
    const ScreenId screen = GUIScreenManager::CurrentScreenId;
    if (screen == ScreenId::Congrat || screen == ScreenId::LevelFailed) {
        // Has to come before EndLevel: the phase is still Fighting, so the name goes into
        // `current`, which EndLevel then copies.
        if (screen == ScreenId::LevelFailed) NoteScreen("LevelFailed");
        EndLevel(screen == ScreenId::Congrat ? "won" : "lost");
        endScreen = static_cast<int>(screen);
        waitFrames = 0;
        phase = Phase::EndScreen;
        return;
    }
    if (const MainScreen* main = MainScreen::Find(); main && main->DecorShopOpened()) {
        // The level ends at a decor shop: shop, then continue.
        if (!atDecorShop) {
            // Done once per stop: the aiming finger is lifted so that the shopper starts without a
            // touch held down.
            atDecorShop = true;
            current.decorShop = true;
            FingerUp();
            shopper.ResetShopStop();
        }
        shopper.ShopStep();
        return;
    }
    // A level whose encounters are all down still drives on to its finish or its shop; giving it
    // up then would leave the menu hidden by its end for every later level.
    const LevelConfig* ending = LevelManager::Instance()->CurrentLevelConfig();
    const double limit = options.levelTimeout + (ending && ending->IsLevelComplete ? EndDriveSeconds : 0.0);
    // The decor shop has returned above this, so a stop there is not cut short, though its time
    // counts towards the limit. The booster shop is checked further down and can be timed out.
    if (clock - levelStart > limit) {
        EndLevel("timeout");
        // Nothing on screen to press: give the level up the way the failed screen would.
        OnLevelGivenUp.Invoke();
        GiveUpLevel();
        phase = Phase::WaitLevel;
        return;
    }

    if (const MainScreen* main = MainScreen::Find(); main && main->BoosterShopOpened()) {
        ShopStep();
        return;
    }

    CarManager* cars = CarManager::Instance();
    // Both watchers run ahead of the dodge and gun checks, which may return, so they also see the
    // frames in which the finger is busy or up.
    combat.Watch(cars ? cars->CurrentCarEnemy() : nullptr);
    auto* base = cars ? dynamic_cast<EnemyBase*>(cars->CurrentEnemyBase()) : nullptr;
    const LevelConfig* level = LevelManager::Instance()->CurrentLevelConfig();
    bases.Watch(base, level && level->CurrentCarType == CarType::EnemyBase, PlayerHealth());
    auto* enemy = cars ? dynamic_cast<CarEnemy*>(cars->CurrentCarEnemy()) : nullptr;
    if (enemy != watched) {
        watched = enemy;
        // A new enemy starts from its own reading. If the previous enemy's higher one were kept,
        // the difference would look like a timer restart to ShouldDodge and could raise a false
        // warning.
        lastTimer = enemy ? enemy->pushCdTimer : 0.f;
        warned = false;
        wasPushing = false;
        encounterStart = clock;
    }
    if (enemy && enemy->IsCarActive && ShouldDodge(*enemy)) {
        // ShouldDodge requires a finger that is down, so a slot tap still under way here is one
        // already pressed on the slot. The lift below ends it, and its state is cleared along with
        // it.
        gunTap = GunTap::None;
        FingerUp();
        // With the finger up ShouldDodge returns false, so the pause is not extended frame by
        // frame. Once it has run out, the finger goes down again further below.
        liftUntil = clock + DodgeLiftSeconds;
        return;
    }
    NoteGunUsed();
    if (PickGun()) return;
    if (!fingerDown) {
        if (clock < liftUntil) return;
        FingerDown(ScreenCentre(gestures, 0.5f, 0.45f));
    }
    // Bike groups don't push but are shot at the same way.
    CarBase* foe = cars ? cars->CurrentCarEnemy() : nullptr;
    if (foe && foe->IsCarActive) {
        Aim(*foe);
        return;
    }
    // A base is fought while its zone lasts; the road's next base replaces it as the current one.
    glm::vec3 target;
    if (!foe && base && base->PlacerState() != BaseState::Exit && PickBaseTarget(*base, target)) {
        // Shots that land beside the mark are seen, and the hand closes in on it soon after.
        if (!missSeen && !SameMark(ShotMeets(target + jitter), ShotMeets(target))) {
            missSeen = true;
            // The shot with the present jitter meets something other than the clean shot would.
            // min only brings the next change of jitter forward, and missSeen stays set until
            // AimAt makes that change, so the delay is not pushed back on each frame the miss
            // lasts.
            nextJitter = std::min(nextJitter, clock + MissCorrectSeconds);
        }
        AimAt(target, *base);
    }
}

// A gun counts as used when it is the selected one while the shoot input is pressed; tapping its
// slot is not enough.
void AutoplayBot::NoteGunUsed() {
    const PlayerInputManager* input = PlayerInputManager::Instance();
    const CarViewPlayer* view = PlayerCarView();
    const GunBase* gun = view ? view->CurrentSelectedGun() : nullptr;
    if (!input || !input->ShootPressed() || !gun) return;
    const auto i = static_cast<size_t>(gun->ConfigType());
    if (i < gunUsed.size()) gunUsed[i] = true;
}

// A slot tap is spread over steps: TapGunSlot lifts the aiming finger, the next call presses the
// slot and the one after releases it. True tells Fight that the finger is taken for this frame.
// Back at None, Fight puts the finger down again to aim.
bool AutoplayBot::PickGun() {
    switch (gunTap) {
        case GunTap::Lifted:
            FingerDown(slotPoint);
            gunTap = GunTap::Down;
            return true;
        case GunTap::Down:
            FingerUp();
            gunTap = GunTap::None;
            return true;
        case GunTap::None:
            break;
    }
    // No look at the strip while a dodge is coming: ShouldDodge needs the finger down at the right
    // moment, and a slot tap would have it up for part of that time.
    if (clock < nextGunTry || (warned && willDodge)) return false;
    // Set ahead of the checks below, so a look that finds nothing to pick also waits
    // GunLookSeconds for the next one.
    nextGunTry = clock + GunLookSeconds;
    const MainScreen* main = MainScreen::Find();
    const ActiveGuns* strip = main ? main->_activeGuns : nullptr;
    const CarViewPlayer* view = PlayerCarView();
    const GunsManager* guns = GunsManager::Instance();
    if (!strip || !strip->GetGameObject()->ActiveInHierarchy() || !view || !guns || view->IsChangingWeapon()) return false;
    // Rockets at a car stripped to its driver do nothing: back to the machine gun then, and no
    // rocket gun picked for it.
    const CarManager* cars = CarManager::Instance();
    const CarBase* foe = cars ? cars->CurrentCarEnemy() : nullptr;
    const CarViewBase* foeView = foe && foe->IsCarActive ? StandingView(*foe) : nullptr;
    const bool blastHurts = !foeView || BlastCanHurt(*foeView);
    const GunBase* selected = view->CurrentSelectedGun();
    // A special gun in hand is kept. The exception is a rocket gun with nothing its blast can
    // hurt, which is swapped for the machine gun if a slot holds one.
    if (selected && selected->ConfigType() != GunType::MachineGun) {
        if (blastHurts || !HurtsByBlastOnly(selected)) return false;
        for (const ActiveGunSlot* slot : strip->_slots)
            if (slot && !slot->IsSocketEmpty() && slot->HeldGun() == GunType::MachineGun) return TapGunSlot(*slot);
        return false;
    }
    // Takes the first slot in strip order whose gun is off cooldown and has rounds left in its
    // clip.
    for (const ActiveGunSlot* slot : strip->_slots) {
        if (!slot || slot->IsSocketEmpty()) continue;
        const GunType type = slot->HeldGun();
        if (type == GunType::MachineGun || type == GunType::None || guns->IsGunOnCd(type)) continue;
        const GunBase* gun = view->FindGun(type);
        if (!gun || !gun->CurrentConfig || gun->CurrentConfig->clipLeft <= 0) continue;
        if (!blastHurts && HurtsByBlastOnly(gun)) continue;
        return TapGunSlot(*slot);
    }
    return false;
}

// Notes where to press and only lifts the finger; the press itself comes from PickGun on the next
// step. Without a canvas nothing changes, and false lets Fight go on aiming.
bool AutoplayBot::TapGunSlot(const ActiveGunSlot& slot) {
    const RectTransform* rect = slot.GetRectTransform();
    Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return false;
    // Lift the aiming finger, tap the slot, and take aim again.
    slotPoint = canvas->CanvasToScreen(rect->CanvasRect().Center());
    FingerUp();
    gunTap = GunTap::Lifted;
    ++current.gunPicks;
    return true;
}

bool AutoplayBot::ShouldDodge(CarEnemy& enemy) {
    const float cycle = std::max(enemy.CurrentPushCycle(), 0.01f);
    const float timer = enemy.pushCdTimer;
    // A falling timer has restarted; the 1e-4 keeps rounding noise from counting as a fall. With a
    // cycle of 2 the last reading has to be at least 1.2 to be the warning, so a restart from 1.4
    // passes and one from 0.6 does not.
    if (timer + 1e-4f < lastTimer) {
        // The timer restarts twice a cycle: at the start, and when the attack is announced
        // 0.7 of the cycle in. The second one is the warning.
        warned = lastTimer >= 0.6f * cycle;
        if (warned) {
            std::uniform_real_distribution<float> roll(0.f, 1.f);
            // Rolled once per warning, so an attack the hand is to miss stays missed. A roll on
            // each frame would sooner or later succeed, whatever the skill.
            willDodge = roll(rng) < options.dodgeSkill;
            // Late but in time: the lift lands somewhere in the last 0.3 s before the swerve.
            std::uniform_real_distribution<float> lead(0.02f, 0.3f);
            dodgeLead = lead(rng);
        }
    }
    lastTimer = timer;
    const bool pushing = enemy.IsPushing();
    // The end of a push uses the warning up, and the next attack has to be announced again.
    if (wasPushing && !pushing) warned = false;
    if (pushing && !wasPushing) pushSeenAt = clock;
    wasPushing = pushing;
    // Tested after the timer and push states are updated, so those stay current while the finger
    // is up.
    if (!warned || !willDodge || !fingerDown) return false;
    const float reaction = options.reactionSeconds;
    // With a cycle of 2, a lead of 0.1 and no reaction time, the lift comes when the restarted
    // timer reaches 0.6 - 0.1 = 0.5; a reaction of 0.15 moves that to 0.65. A push already seen
    // triggers it too, once it has been in view for the reaction time.
    return (pushing && clock - pushSeenAt >= reaction) || timer >= 0.3f * cycle - dodgeLead + reaction;
}

// The first hit box found serves until a head turns up, and a head is not replaced by a body. The
// aim goes 0.2 above a head's position. False means no hit box at all, with `out` left as it was.
bool AutoplayBot::CrewPoint(CarDriverBase& c, glm::vec3& out) {
    listeners.clear();
    c.GetGameObject()->GetComponentsInChildren<ShootDriverListener>(listeners);
    bool found = false;
    for (ShootDriverListener* l : listeners) {
        if (!found || l->IsHead()) {
            out = l->GetTransform().Position() + (l->IsHead() ? glm::vec3(0.f, 0.2f, 0.f) : glm::vec3(0.f));
            found = true;
        }
    }
    return found;
}

bool AutoplayBot::PickPriority(const CarViewBase& view, glm::vec3& out) {
    // Ranks, best first: 0 cash box, 1 gas can, 2 the boss in the open, 3 what shoots back or
    // shields it: turret pieces, the boss's shield, gunners at their mounts.
    int bestRank = 4;
    auto offer = [&](int rank, glm::vec3 at) {
        // An equal rank does not replace, so among marks of one rank the first in the list wins.
        if (rank >= bestRank) return;
        bestRank = rank;
        out = at;
    };
    for (const CarParts& p : view.CurrentParts()) {
        ShootCarPartListener* l = p.partShootListener;
        if (!l || !l->AcceptsHit() || !Alive(l->GetGameObject())) continue;
        if (p.drop && p.drop->Droped()) continue;
        const glm::vec3 at = l->GetTransform().Position();
        if (dynamic_cast<ShootMoneyBoxListener*>(l))
            offer(0, at);
        else if (dynamic_cast<ShootGasCanListener*>(l))
            offer(1, at);
        else if (dynamic_cast<FakeDropEnemyGun*>(p.drop))
            offer(3, at);
    }
    for (CarDriverBase* c : view.GeneratedChars()) {
        // Crew rank 2 at best, so once a cash box, a gas can or the boss in the open is found, the
        // rest of the crew cannot improve on it.
        if (bestRank <= 2) break;
        if (!c || c->IsDead() || c->IsDroped() || !Alive(c->GetGameObject())) continue;
        const bool boss = c->CurrentDriverConfig.driverType == AnimationType::BigBoss;
        if (!boss && !c->CurrentSocket.Get()) continue;
        const ShootListener* cover = c->WaitForPart.Get();
        if (cover && cover->CurrentHp > 0.f) {
            // A boss behind living cover is worth shooting at through that cover; others behind
            // cover are left out until it is down.
            if (boss && Alive(cover->GetGameObject())) offer(3, cover->GetTransform().Position());
            continue;
        }
        glm::vec3 at;
        if (CrewPoint(*c, at)) offer(boss ? 2 : 3, at);
    }
    return bestRank < 4;
}

// The driver does not count here. A car with no parts left and only him in the open gives false,
// which sends PickGun back to the machine gun.
bool AutoplayBot::BlastCanHurt(const CarViewBase& view) {
    for (const CarParts& p : view.CurrentParts())
        if (IsOnCar(p)) return true;
    for (const CarDriverBase* c : view.GeneratedChars())
        if (InTheOpen(c) && !c->IsDriver()) return true;
    return false;
}

// After the priority marks comes the first part still on the car, then the first crew member in
// the open; preferCrew swaps those two. With neither left the shell is aimed at, so false comes
// only from a group with no body standing.
bool AutoplayBot::PickTarget(CarBase& enemy, bool preferCrew, glm::vec3& out) {
    CarViewBase* view = StandingView(enemy);
    if (!view) return false;
    if (PickPriority(*view, out)) return true;
    bool havePart = false, haveCrew = false;
    glm::vec3 part(0.f), crew(0.f);
    for (const CarParts& p : view->CurrentParts()) {
        if (!IsOnCar(p)) continue;
        part = p.partShootListener->GetTransform().Position();
        havePart = true;
        break;
    }
    for (CarDriverBase* c : view->GeneratedChars()) {
        if (!InTheOpen(c)) continue;
        // The assignment inside the condition is meant: the search ends at the first crew member
        // who has a hit box to aim at.
        if ((haveCrew = CrewPoint(*c, crew))) break;
    }
    if (haveCrew && (preferCrew || !havePart)) {
        out = crew;
        return true;
    }
    if (havePart) {
        out = part;
        return true;
    }
    // Only the shell is left: aim at the middle of the car.
    out = view->GetTransform().Position() + glm::vec3(0.f, 1.f, 0.f);
    return true;
}

void AutoplayBot::Aim(CarBase& enemy) {
    glm::vec3 target;
    if (PickTarget(enemy, clock - encounterStart > CrewAfterSeconds, target)) AimAt(target, enemy);
}

// The head and body boxes of one character share a driver and so count as one mark. Two nulls are
// equal as well: if neither the clean nor the jittered shot meets anything, Fight does not take
// that for a miss.
bool AutoplayBot::SameMark(const ShootListener* a, const ShootListener* b) {
    if (a == b) return true;
    const auto* da = dynamic_cast<const ShootDriverListener*>(a);
    const auto* db = dynamic_cast<const ShootDriverListener*>(b);
    return da && db && da->Driver() && da->Driver() == db->Driver();
}

// Projects the point to the screen and asks the cursor's aim what a shot there would hit. Null
// covers a missing camera or cursor, a point not in front of the camera and a shot that hits
// nothing.
const ShootListener* AutoplayBot::ShotMeets(glm::vec3 point) const {
    const CameraController* rig = CameraController::Instance();
    const Camera* camera = rig ? rig->MainCamera() : nullptr;
    const CursorManager* cursor = CursorManager::Instance();
    if (!camera || !cursor) return nullptr;
    const glm::vec3 screen = camera->WorldToScreenPoint(point);
    if (screen.z <= 0.f) return nullptr;
    const CursorManager::AimResult aim = cursor->Aim({screen.x, screen.y});
    return aim.hit ? aim.listener : nullptr;
}

bool AutoplayBot::PickBaseTarget(const EnemyBase& base, glm::vec3& out) {
    const CameraController* rig = CameraController::Instance();
    if (!rig) return false;
    // Best first. The boss's bursts hurt most, so he and his cover come right after a can that
    // blows up living crew. A mark the shot cannot reach counts as the piece in the way. Of two
    // alike the one the car passes first goes first: the other stays in view longer.
    enum Rank { CanByCrew, Boss, BossCover, Crew, CashBox, CanByCover, Cover, OtherCan, None };
    constexpr float Sooner = 0.5f;
    glm::vec3 along(0.f, 0.f, 1.f);
    if (base.baseEnter && base.baseExit) {
        const glm::vec3 d = base.baseExit->GetTransform().Position() - base.baseEnter->GetTransform().Position();
        // An entrance and exit at almost the same place give no direction, and normalising their
        // difference would divide by nearly zero, so the forward axis set above stays.
        if (glm::dot(d, d) > 1e-6f) along = glm::normalize(d);
    }
    int bestRank = None;
    float bestZ = 0.f;
    // Within a rank, a mark has to lie more than 0.5 nearer the entrance to take over. Against one
    // at 10.0, a mark at 9.7 loses and one at 9.4 wins, so close neighbours keep the order in
    // which they were offered.
    const auto better = [&](int rank, float z) {
        return rank < bestRank || (rank == bestRank && z < bestZ - Sooner);
    };
    const auto offer = [&](int rank, glm::vec3 p, const ShootListener* mark) {
        const float z = glm::dot(p, along);
        if (!better(rank, z) || !rig->IsVisibleToCamera(p)) return;
        const ShootListener* meets = ShotMeets(p);
        if (!meets) return;
        // The same character's other hit box is as good; a piece in the way is cleared first.
        if (!SameMark(meets, mark)) {
            // The piece in the way gets the cover rank of what it hides: BossCover for the boss,
            // Cover for the rest. A mark ranked worse than that, such as OtherCan, is refused, or
            // an obstacle before it would lift it above its own rank. The aim point stays on the
            // hidden mark, since a shot there is what meets the piece.
            const int blocked = rank == Boss || rank == BossCover ? BossCover : Cover;
            if (!dynamic_cast<const ShootCarPartListener*>(meets) || rank > blocked || !better(blocked, z)) return;
            rank = blocked;
        }
        bestRank = rank;
        bestZ = z;
        out = p;
    };
    const auto standing = [](const CarDriverBase* c) {
        return c && !c->IsDead() && !c->IsDroped() && Alive(c->GetGameObject());
    };
    const auto covered = [](const CarDriverBase* c) {
        const ShootListener* cover = c->WaitForPart.Get();
        return cover && cover->CurrentHp > 0.f ? cover : nullptr;
    };
    const auto isBoss = [](const CarDriverBase* c) {
        return c->CurrentDriverConfig.driverType == AnimationType::BigBoss;
    };
    // Distances are compared squared, which needs no root: a radius of 3 is kept as 9, and an
    // offset of 2 along two axes gives 8, which is inside.
    const float blast2 = FakeDropEnemyBaseGasCan::BlastRadius * FakeDropEnemyBaseGasCan::BlastRadius;
    const auto within = [blast2](glm::vec3 a, glm::vec3 b) { return glm::dot(a - b, a - b) <= blast2; };
    for (const BaseParts& p : base._currentParts) {
        ShootCarPartListener* l = p.partShootListener;
        if (!l || !l->AcceptsHit() || !Alive(l->GetGameObject()) || (p.drop && p.drop->Droped())) continue;
        const glm::vec3 at = l->GetTransform().Position();
        if (dynamic_cast<ShootMoneyBoxListener*>(l)) {
            offer(CashBox, at, l);
        } else if (const auto* can = dynamic_cast<const FakeDropEnemyBaseGasCan*>(p.drop)) {
            if (can->Blowed()) continue;  // already on its way
            // Starts at the worst rank and improves. A standing crew member within the blast
            // settles it at once; his cover within the blast gives CanByCover, but the loop goes
            // on, since another one may be in reach himself.
            int rank = OtherCan;
            for (const CarDriverBase* c : base.GeneratedChars()) {
                if (!standing(c)) continue;
                if (within(c->GetTransform().Position(), at)) {
                    rank = CanByCrew;
                    break;
                }
                if (const ShootListener* cover = covered(c); cover && within(cover->GetTransform().Position(), at))
                    rank = std::min(rank, static_cast<int>(CanByCover));
            }
            offer(rank, at, l);
        }
    }
    for (CarDriverBase* c : base.GeneratedChars()) {
        if (!standing(c)) continue;
        // A covered character is offered through the cover alone; his own hit boxes come into play
        // once its health is gone.
        if (const ShootListener* cover = covered(c)) {
            offer(isBoss(c) ? BossCover : Cover, cover->GetTransform().Position(), cover);
            continue;
        }
        // Just under the head: a shot that goes high is a head shot, one that goes low still
        // hits the chest.
        listeners.clear();
        c->GetGameObject()->GetComponentsInChildren<ShootDriverListener>(listeners);
        const ShootDriverListener* head = nullptr;
        const ShootDriverListener* body = nullptr;
        for (const ShootDriverListener* l : listeners) {
            if (l->IsHead())
                head = l;
            else if (!body)
                body = l;
        }
        const int rank = isBoss(c) ? Boss : Crew;
        if (head)
            offer(rank, head->GetTransform().Position() - glm::vec3(0.f, NeckDrop, 0.f), head);
        else if (body)
            offer(rank, body->GetTransform().Position(), body);
    }
    return bestRank < None;
}

// One frame of the hand: renew the jitter when it is due, wait out the reaction time after a
// change of target, then drag the finger so that the cursor closes in on the mark. Nothing moves
// while the cursor is disabled.
void AutoplayBot::AimAt(glm::vec3 target, const BaseBehaviour& enemy) {
    const CameraController* rig = CameraController::Instance();
    const Camera* camera = rig ? rig->MainCamera() : nullptr;
    const CursorManager* cursor = CursorManager::Instance();
    if (!camera || !cursor || !cursor->IsCursorEnabled() || !cursor->cursor) return;
    Canvas* canvas = cursor->cursor->GetCanvas();
    if (!canvas) return;
    if (clock >= nextJitter) {
        // After a miss that was seen, the old offset is halved, so 0.4 becomes 0.2 and then 0.1 if
        // that misses too. A fresh roll at this point could land even farther off.
        if (missSeen) {
            jitter *= 0.5f;
        } else {
            std::uniform_real_distribution<float> d(-options.aimJitter, options.aimJitter);
            jitter = {d(rng), d(rng), d(rng)};
        }
        nextJitter = clock + options.aimJitterSeconds;
        missSeen = false;
    }
    // A new target (another part, the crew, the next enemy) is seen before the hand goes there.
    // Measured on the car (or base), which moves past faster than any part moves on it.
    const glm::vec3 onCar = target - enemy.GetTransform().Position();
    // lastTarget is renewed on each frame that gets this far, so a part's slow movement stays
    // under the 0.5 and only a jump to another mark starts the reaction time.
    if (&enemy != lastAimed || glm::distance(onCar, lastTarget) > 0.5f) aimRestUntil = clock + options.reactionSeconds;
    // Stored before the return below. Otherwise the waiting frames would go on seeing a new target
    // and would restart the delay each time.
    lastAimed = &enemy;
    lastTarget = onCar;
    if (clock < aimRestUntil) return;
    target += jitter;
    const glm::vec3 screen = camera->WorldToScreenPoint(target);
    if (screen.z <= 0.f) return;
    const glm::vec2 wanted = canvas->ScreenToCanvas({screen.x, screen.y});
    // The cursor moves MoveMp canvas units per screen pixel over the canvas scale.
    const glm::vec2 delta =
        (wanted - cursor->CursorPosition()) * canvas->ScaleFactor() / CursorManager::MoveMp;
    // A gap of 30 canvas units at a scale of 2 with a MoveMp of 1.5 would need 40 pixels.
    // MoveFinger caps the step, so a distant mark is reached over several frames.
    MoveFinger(delta);
}

// Takes one booster at most per level, which boosterTaken records until BeginLevel clears it, and
// then closes the shop. With nothing on offer that can be taken, it goes straight on to the close
// button.
void AutoplayBot::ShopStep() {
    NoteScreen("BoosterShop");
    // A slot tap cut off by the opening shop is dropped, so PickGun does not resume it at an old
    // point afterwards.
    gunTap = GunTap::None;
    if (tapWait > 0) {
        --tapWait;
        return;
    }
    const MainScreen* main = MainScreen::Find();
    const auto* shop = main ? dynamic_cast<const BoosterShopSlotRoot*>(main->boostersShopView) : nullptr;
    if (!shop) return;
    if (!boosterTaken) {
        // The free booster: health when the car needs it, else the first one on offer (the guns
        // come first in the row). With no free slot, one by video when a video is ready.
        PlayerManager* pm = PlayerManager::Instance();
        const bool hurt = pm && pm->CurrentData().HpProgress() < TakeHealthBelow;
        const BoosterShopSlot* pick = nullptr;
        const BoosterShopSlot* byVideo = nullptr;
        for (const BoosterShopSlot* slot : shop->_boosterShopSlots) {
            if (!slot || !slot->IsShown()) continue;
            if (!slot->IsVideoOffer() && Ready(slot->freeTakeButton)) {
                const bool health = slot->CurrentBooster()->type == BoosterType::Health;
                // The first free slot is kept, and a health booster replaces it only for a damaged
                // car. With a gun first and health second, a car at 50% takes the health and one
                // at 70% the gun.
                if (!pick || (hurt && health)) pick = slot;
            } else if (slot->IsVideoOffer() && !byVideo && Ready(slot->videoTakeButton)) {
                byVideo = slot;
            }
        }
        if (!pick && byVideo) pick = byVideo;
        if (pick) {
            current.boostersTaken.push_back(EnumText(pick->CurrentBooster()->type) + " x" +
                                            std::to_string(pick->BoosterAmount()));
            boosterTaken = true;
            Tap(pick->IsVideoOffer() ? pick->videoTakeButton : pick->freeTakeButton);
            return;
        }
    }
    if (main->boosterShopCloseButton && Ready(main->boosterShopCloseButton)) {
        Tap(main->boosterShopCloseButton);
        // Tap has just set the wait, which CongratStep shares. The shop is finished with, so it is
        // not carried over to the next panel.
        tapWait = 0;
    }
}

// Handles one state per call. A popup comes first, and tapWait stands still while it is up; after
// that the wait has to run out before the state's own button is tapped.
void AutoplayBot::CongratStep(CongratScreen& screen) {
    if (HandlePopup()) return;
    if (tapWait > 0) {
        --tapWait;
        return;
    }
    const CongratStates state = screen.CurrentState();
    if (state != CongratStates::None) NoteScreen(EnumText(state));
    const Button* skip = screen.skipButton;
    switch (state) {
        case CongratStates::Claim:
        case CongratStates::ClaimX3Done:
            if (Ready(screen.nextButton)) {
                coinsPaid = true;
                if (AutoplayReport::Level* last = LastLevel()) last->coins = screen.LevelCoins();
                Tap(screen.nextButton);
            }
            return;
        // The triple offer goes first, and skip is used only while that button is not ready. Coins
        // are noted here on the skip path alone, because ClaimX3Done notes them when it is tapped.
        case CongratStates::ClaimX3: {
            const Button* triple = screen.claimX3Wait ? screen.claimX3Wait->mainButton : nullptr;
            if (Ready(triple)) {
                Tap(triple);
            } else if (Ready(skip)) {
                if (AutoplayReport::Level* last = LastLevel()) last->coins = screen.LevelCoins();
                Tap(skip);
            }
            return;
        }
        case CongratStates::GetNewCar: {
            const Button* take = screen.getNewCarWait ? screen.getNewCarWait->mainButton : nullptr;
            if (Ready(take)) {
                UnlocksManager* unlocks = UnlocksManager::Instance();
                // Read before the tap, because the tap is what takes the car and the next one to
                // unlock may be another afterwards.
                const CarConfig* car = unlocks ? unlocks->NextCarToUnlock() : nullptr;
                if (AutoplayReport::Level* last = LastLevel(); last && car) last->newCar = EnumText(car->type);
                Tap(take);
            } else if (Ready(skip)) {
                Tap(skip);
            }
            return;
        }
        case CongratStates::BossReward:
        case CongratStates::TutorComplete:
            if (Ready(screen.chestButton)) Tap(screen.chestButton);
            return;
        case CongratStates::BossRewardTaken: {
            const UnlockGunSlotRoot* slots = screen._unlockGunSlotRoot;
            if (!slots || !slots->GetGameObject()->ActiveInHierarchy()) return;
            // Every slot that can be taken, the free one first and then each video that is ready.
            for (const UnlockGunSlot* slot : slots->_gunSlots) {
                if (!slot || !slot->GetGameObject()->ActiveInHierarchy()) continue;
                // One slot per call: the return leaves time for the release and the settle wait,
                // and the next call goes through the row from the start. The continue button is
                // reached only when no slot can be taken.
                const bool free = Ready(slot->freeTakeButton);
                if (!free && !Ready(slot->videoTakeButton)) continue;
                // Coins are listed under a name of their own, while tutorial guns are tapped
                // without being listed.
                if (AutoplayReport::Level* last = LastLevel()) {
                    if (slot->IsMoneySlot())
                        last->gunsUnlocked.push_back("Coins");
                    else if (!slot->IsTutorialGuns())
                        last->gunsUnlocked.push_back(EnumText(slot->CurrentGun()));
                }
                Tap(free ? slot->freeTakeButton : slot->videoTakeButton);
                return;
            }
            if (Ready(screen.bossContinueButton)) Tap(screen.bossContinueButton);
            return;
        }
        default:
            return;
    }
}

}  // namespace lf
