/*
 * Builds a level's vehicles, brings the encounters on in flow order and tears everything down
 * again. GenerateCarPlayer fills generatedCars, generatedTypes and generatedNames side by side,
 * and currentIndex reads all three, so each needs exactly one entry per flow entry. SetNextCar
 * makes the indexed entry current; OnLevelStarted sets the first one moving, and
 * OnEnemyCarDestroyed advances the index while the level is unfinished. Hits by the player are
 * passed to the current vehicle or base, and the lookups at the top supply the tuning used while
 * building.
 */
#include "vehicles/CarManager.h"

#include <algorithm>

#include "core/LevelManager.h"
#include "core/PlayerManager.h"
#include "core/RemoteGameConfig.h"
#include "garage/UnlocksManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/sdk/PublisherSdk.h"
#include "road/PresetManager.h"
#include "ui/MainScreen.h"
#include "vehicles/CameraController.h"
#include "vehicles/CarBase.h"
#include "vehicles/EnemyBaseTarget.h"
#include "vehicles/PlayerInputManager.h"
#include "vehicles/VehicleView.h"

namespace lf {

namespace {

bool Contains(const std::vector<CarType>& list, CarType t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

void ShowBotName(const std::string& name) {
    if (MainScreen* main = MainScreen::Find()) main->SetBotName(name, false);
}

}  // namespace

const std::vector<CarHealth>& CarManager::CarsHealthConfig() {
    return remoteCarsHealth.Get(RemoteGameConfig::Current().HealthConfig, carsHealth);
}

const std::vector<CharactersHealth>& CarManager::CharsHealthConfig() {
    return remoteCharsHealth.Get(RemoteGameConfig::Current().HealthCharsConfig, charsHealth);
}

// The first entry of the type wins. An unlisted type is logged and gets a usable record with 100
// health, where fields not set here keep the defaults of CarHealth, such as a push cooldown of 1
// to 2.
CarHealth CarManager::GetCarConfig(CarType type) {
    for (const CarHealth& c : CarsHealthConfig())
        if (c.type == type) return c;
    Log::Error("no config for type - " + EnumText(type));
    CarHealth fallback;
    fallback.maxHp = 100;
    fallback.gunDamage = 0.2f;
    fallback.pushDamage = 10.f;
    return fallback;
}

float CarManager::GetOverridedCharHealth(AnimationType kind, float defaultHealth) {
    for (const CharactersHealth& c : CharsHealthConfig())
        if (c.type == kind) return c.charHealth;
    return defaultHealth;
}

// Decides whether a crew member of this kind appears. Below levelOpen it never does; from there on
// a rollChance of 30 accepts a roll of 12 and rejects one of 45. A kind with no entry is always
// accepted.
bool CarManager::RolledChar(AnimationType kind) {
    for (const CharactersHealth& c : CharsHealthConfig()) {
        if (c.type != kind) continue;
        if (PlayerManager::PlayerLevel() < c.levelOpen) return false;
        return Random::Range(0.f, 100.f) <= c.rollChance;
    }
    return true;
}

// A kind that is not listed is replaced by the CarDriver entry. If that is missing too the result
// is an empty template, which callers have to test for.
Template<CarDriverBase> CarManager::GetDriverLinkByType(AnimationType kind) const {
    for (const DriverConfig& d : _botDrivers)
        if (d.driverType == kind) return d.driver;
    Log::Error("no driver for type - " + EnumText(kind));
    for (const DriverConfig& d : _botDrivers)
        if (d.driverType == AnimationType::CarDriver) return d.driver;
    return {};
}

CarType CarManager::GetLocationBoss() const {
    const PresetManager* presets = PresetManager::Instance();
    const LocationConfig* location = presets ? presets->GetLocationConfig() : nullptr;
    // The location's boss is taken only if it is also in randomBosses; otherwise one is drawn from
    // that list.
    if (location && Contains(randomBosses, location->locationBoss)) return location->locationBoss;
    if (randomBosses.empty()) {
        // Nothing to draw from: the location's own boss, or the first boss type.
        Log::Error("no random bosses set");
        return location && location->locationBoss != CarType::None ? location->locationBoss
                                                                   : CarType::BossOne;
    }
    // The cast index relies on the integer Range leaving out its upper bound: three bosses must
    // give 0, 1 or 2.
    return randomBosses[static_cast<size_t>(Random::Range(0, static_cast<int>(randomBosses.size())))];
}

CarType CarManager::GetRandomCollector() const {
    if (randomCollectors.empty()) {
        Log::Error("no random collectors set");
        return CarType::CollectorOne;
    }
    return randomCollectors[static_cast<size_t>(Random::Range(0, static_cast<int>(randomCollectors.size())))];
}

// Draws a name without putting it back, so names do not repeat until the pool is used up. The pool
// is the caller's working copy and source the full list: with two names, the third draw refills
// the pool and repeats one. The result is empty only if source has no names or the drawn entry is
// itself empty.
std::string CarManager::DrawName(std::vector<std::string>& pool, const std::vector<std::string>& source,
                                 const char* listName) {
    if (pool.empty()) {
        // A level that needs more names than the list holds repeats them rather than going nameless.
        if (source.empty()) {
            Log::Error(std::string("no names in ") + listName);
            return {};
        }
        Log::Warning(std::string("not enough names in ") + listName + "; names repeat in this level");
        pool = source;
    }
    const size_t i = static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())));
    std::string name = std::move(pool[i]);
    // The entry was moved from and must leave the pool, or a later draw could return a hollow
    // string.
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    return name;
}

const CarWithType* CarManager::FindLink(CarType type) const {
    for (const CarWithType& c : carsLinks)
        if (c.type == type && c.controllerLink) return &c;
    return nullptr;
}

const CarWithType* CarManager::StandInLink() const {
    for (const CarWithType& c : carsLinks) {
        if (!c.controllerLink || c.carViewsLinks.empty()) continue;
        if (c.type == CarType::BikeOne || c.type == CarType::BoostersCar || c.type == CarType::EnemyBase)
            continue;
        return &c;
    }
    return nullptr;
}

Template<VehicleView> CarManager::PlayerViewLink() const {
    const UnlocksManager* unlocks = UnlocksManager::Instance();
    Template<VehicleView> view = unlocks ? unlocks->CurrentGameCar() : Template<VehicleView>();
    return view ? view : _defaultPlayerView;
}

CarBase* CarManager::CreateEncounter(const CarWithType& link, CarType type, int count) {
    CarBase* car = link.controllerLink.Instantiate(GetScene()->Root());
    if (!car) return nullptr;
    const auto pickView = [&link]() -> const Template<VehicleView>& {
        return link.carViewsLinks[static_cast<size_t>(
            Random::Range(0, static_cast<int>(link.carViewsLinks.size())))];
    };
    if (link.carViewsLinks.empty()) {
        Log::Error("no views for type - " + EnumText(type));
    } else if (type == CarType::BikeOne) {
        std::vector<Template<VehicleView>> views;
        // Each bike draws its view independently, so views can repeat. A count of 0 or less still
        // makes one bike.
        for (int i = 0; i < std::max(count, 1); ++i) views.push_back(pickView());
        car->CreateCarView(views, GetCarConfig(CarType::BikeOne));
    } else {
        car->CreateCarView(pickView(), GetCarConfig(type));
    }
    car->StartFollow();
    car->EnableViews(false);
    // SetNextCar turns this on when the encounter's turn comes; until then CarEnemyBike, for one,
    // ignores hits.
    car->IsCarActive = false;
    return car;
}

void CarManager::GenerateCarPlayer(const LevelConfig& config) {
    const PresetManager* presets = PresetManager::Instance();
    const LocationConfig* location = presets ? presets->GetLocationConfig() : nullptr;

    currentCarPlayer = _playerCarLink.Instantiate(GetScene()->Root());
    if (CarBase* player = currentCarPlayer.Get()) {
        player->IsCarActive = true;
        const Template<VehicleView> view = PlayerViewLink();
        if (view) {
            player->CreateCarView(view, GetCarConfig(CarType::Player));
        } else {
            Log::Error("no view for the player car");
        }
        player->StartFollow();
    }

    const std::vector<LevelEnemiesSetup>& enemies = config.flow.enemies;
    generatedNames.clear();
    // DrawName erases what it draws, so it works on copies and the scene's lists stay whole for
    // the next level.
    std::vector<std::string> names = botNames;
    std::vector<std::string> teams = botTeamNames;
    std::vector<std::string> bases = botBasesNames;
    for (const LevelEnemiesSetup& e : enemies) {
        // The order of these tests matters: a boss entry gets the location's boss name even if its
        // count is above 1, and only the remaining types are split into teams and single drivers.
        if (Contains(randomBosses, e.type)) {
            generatedNames.push_back(location ? location->locationBossName
                                              : DrawName(names, botNames, "botNames"));
        } else if (e.type == CarType::EnemyBase) {
            generatedNames.push_back(DrawName(bases, botBasesNames, "botBasesNames"));
        } else if (e.type == CarType::BoostersCar) {
            generatedNames.push_back(EMMAS_SHOP);
        } else if (e.count > 1) {
            generatedNames.push_back(DrawName(teams, botTeamNames, "botTeamNames"));
        } else {
            generatedNames.push_back(DrawName(names, botNames, "botNames"));
        }
    }

    generatedCars.clear();
    generatedTypes.clear();
    for (const LevelEnemiesSetup& e : enemies) {
        generatedTypes.push_back(e.type);
        if (e.type == CarType::EnemyBase) {
            // The empty reference holds the base's place in the list; without it, later cars would
            // no longer line up with their names and types.
            generatedCars.emplace_back();  // the base placer builds it on the road
            continue;
        }
        const CarWithType* link = FindLink(e.type);
        if (!link) {
            Log::Error("WRONG CONFIG FOR TYPE - " + EnumText(e.type) + " | level " +
                       std::to_string(PlayerManager::PlayerLevel()));
            // Keep the level playable with an ordinary car in its place.
            link = StandInLink();
        }
        generatedCars.emplace_back(link ? CreateEncounter(*link, e.type, e.count) : nullptr);
    }

    currentIndex = 0;
    // Makes the first entry current and shows its name, but with isLevelStarted false a vehicle
    // stays waiting until OnLevelStarted.
    SetNextCar(false, false, false);
}

// An index outside the list gives None, so callers can compare types without checking the range
// first.
CarType CarManager::EncounterType(int index) const {
    if (index < 0 || index >= static_cast<int>(generatedTypes.size())) return CarType::None;
    return generatedTypes[static_cast<size_t>(index)];
}

// Makes the entry at currentIndex the current encounter; the caller must have moved the index
// already. A base goes to LevelManager to be built on the road and leaves no current enemy car,
// while a vehicle is activated and, once the level runs, sent in. Past the last entry there is
// simply no current enemy.
void CarManager::SetNextCar(bool isLevelStarted, bool nextCar, bool afterBase) {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(generatedCars.size())) {
        currentCarEnemy.Reset();
        return;
    }
    const size_t i = static_cast<size_t>(currentIndex);
    const std::string& name = i < generatedNames.size() ? generatedNames[i] : currentBotName;
    if (EncounterType(currentIndex) == CarType::EnemyBase) {
        currentCarEnemy.Reset();
        currentBotName = name;
        ShowBotName(currentBotName);
        if (LevelManager* levels = LevelManager::Instance()) levels->CreateBaseChunk();
        return;
    }
    CarBase* car = generatedCars[i].Get();
    currentCarEnemy = car;
    currentBotName = name;
    if (!car) {
        // No vehicle could be made for this entry: count it as done so the level goes on.
        Log::Error("encounter " + std::to_string(currentIndex) + " has no vehicle; skipping it");
        if (isLevelStarted) {
            if (LevelManager* levels = LevelManager::Instance()) levels->EnemyCarDestroyed(afterBase);
        }
        return;
    }
    car->IsCarActive = true;
    ShowBotName(currentBotName);
    if (!isLevelStarted) return;

    bool slowMo = false;
    float delay = 0.f;
    if (nextCar) {
        const float roll = Random::Range(0.f, 100.f);
        // Needs all three conditions. The comparison is strict, so a chance of 0 never triggers
        // it, while a chance of 30 accepts a roll of 29.9 but not 30.
        slowMo = roll < RemoteGameConfig::Current().BlowSlowMoChance && PlayerManager::PlayerLevel() > 1 &&
                 !afterBase;
        const CameraController* camera = CameraController::Instance();
        if (slowMo)
            delay = camera ? camera->nextCarDelaySlowMo : CameraController::DefaultNextCarDelaySlowMo;
        else
            delay = camera ? camera->nextCarDelay : CameraController::DefaultNextCarDelay;
    }
    // The false marks this as a later encounter, which lets bike crews act while they are still
    // riding in.
    car->OnLevelStarted(delay, false);
    if (slowMo) {
        if (CameraController* camera = CameraController::Instance()) camera->SlowMoCamera();
    }
}

void CarManager::OnLevelStarted() {
    if (CarBase* player = currentCarPlayer.Get()) player->OnLevelStarted(0.f, false);
    // The first encounter gets true here, and a BoostersCar waits one second before it comes. For
    // a base there is no current enemy car, so nothing is started.
    if (CarBase* enemy = currentCarEnemy.Get())
        enemy->OnLevelStarted(EncounterType(currentIndex) == CarType::BoostersCar ? 1.f : 0.f, true);
    const int level = PlayerManager::PlayerLevel();
    const LevelManager* levels = LevelManager::Instance();
    const LevelConfig* config = levels ? levels->CurrentLevelConfig() : nullptr;
    PublisherSdk::Get().LevelStarted(level);
    // Stages count from 1: with two cars destroyed, stage 3 is reported. The encounter index
    // stands in when there is no level config.
    PublisherSdk::Get().StageStarted(level, (config ? config->destroyedCars : currentIndex) + 1);
}

void CarManager::OnEnemyCarDestroyed(bool levelFinished, bool afterBase, bool withDecorShop) {
    // The beaten enemy has to be told first, because SetNextCar replaces currentCarEnemy.
    if (CarBase* enemy = currentCarEnemy.Get()) enemy->OnEnemyCarDestroyed();
    if (!levelFinished) {
        ++currentIndex;
        SetNextCar(true, true, afterBase);
        return;
    }
    if (!withDecorShop) {
        if (CarBase* player = currentCarPlayer.Get()) player->OnEnemyCarDestroyed();
    }
}

void CarManager::SetBase(EnemyBaseTarget* base) {
    currentEnemyBase = base;
}

// While the shoot input is up, or there is no input manager, the hit point only steers the gun; a
// shot is handled only with the input pressed.
void CarManager::PlayerHit(ShootHitType type, glm::vec3 pos, ShootListener* listener, bool target) {
    CarBase* player = currentCarPlayer.Get();
    if (!player) return;
    const PlayerInputManager* input = PlayerInputManager::Instance();
    if (input && input->ShootPressed()) {
        player->PlayerHit(type, pos, listener, target);
    } else {
        player->MovePlayerGun(pos);
    }
}

// The hit type alone picks the receiver, and a hit whose receiver is absent is dropped. The
// counter rises before the receiver judges the hit, so it also includes hits that end up doing no
// damage.
void CarManager::CheckCurrentHittedListener(ShootHitType type, glm::vec3 hitPos, ShootListener* listener,
                                            GunType gunType, bool target) {
    if (type == ShootHitType::BaseHit || type == ShootHitType::BaseDriver) {
        if (EnemyBaseTarget* base = currentEnemyBase.Get()) {
            if (listener && target) ++playerHitsLanded;
            base->BaseHitted(type, hitPos, listener, gunType, target);
        }
        return;
    }
    if (CarBase* enemy = currentCarEnemy.Get()) {
        if (listener && target) ++playerHitsLanded;
        enemy->EnemyHitted(type, hitPos, listener, gunType, target);
    }
}

// Gives health as a fraction, so 25 of 100 is 0.25. A missing car or a full health of 0 gives 0,
// which avoids dividing by zero.
float CarManager::GetCurrentHpProgress(bool forBot) const {
    const CarBase* car = forBot ? currentCarEnemy.Get() : currentCarPlayer.Get();
    if (!car) return 0.f;
    const float full = car->GetFullHp();
    return full > 0.f ? car->GetCurrentHp() / full : 0.f;
}

// Changes only the body: the old views are cleaned before the new one is made, and the controller
// object stays, so references to the player car remain valid.
void CarManager::ReplacePlayerCar() {
    CarBase* player = currentCarPlayer.Get();
    if (!player) return;
    player->CleanCars();
    const Template<VehicleView> view = PlayerViewLink();
    if (view) player->CreateCarView(view, GetCarConfig(CarType::Player));
}

void CarManager::CleanCars() {
    if (CarBase* player = currentCarPlayer.Get()) {
        player->CleanCars();
        GameObject::Destroy(player->GetGameObject());
    }
    currentCarPlayer.Reset();
    // Goes through the encounters in reverse order of creation. Each one cleans up its views
    // before its object is destroyed, and references that are already empty are skipped.
    for (auto it = generatedCars.rbegin(); it != generatedCars.rend(); ++it) {
        if (CarBase* car = it->Get()) {
            car->CleanCars();
            GameObject::Destroy(car->GetGameObject());
        }
    }
    generatedCars.clear();
    generatedTypes.clear();
    currentCarEnemy.Reset();
    currentIndex = 0;
}

}  // namespace lf
