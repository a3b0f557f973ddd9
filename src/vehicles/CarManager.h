#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "core/LevelConfig.h"
#include "core/RemoteList.h"
#include "platform/core/Event.h"
#include "platform/core/ManagerSingleton.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/tween/AnimationCurve.h"
#include "vehicles/CarHealth.h"
#include "vehicles/CarWithType.h"
#include "vehicles/CharactersHealth.h"
#include "vehicles/DriverConfig.h"
#include "vehicles/PlayerOffsetConfig.h"

namespace lf {

class CarBase;
class CarDriverBase;
class EnemyBaseTarget;
class ShootListener;
class VehicleView;

// Owns every vehicle of a level: creates the player car and all encounters up front, hidden,
// brings the encounters in one at a time, and answers the tuning lookups for cars and crews.
class CarManager : public ManagerSingleton<CarManager> {
public:
    static constexpr const char* EMMAS_SHOP = "EMMA";

    // Every car brakes to its shop speed (stop) or resumes its run speed over the seconds given.
    static inline Event<bool, float> OnPlayerCarStop;

    // Set in the scene.
    Template<CarBase> _playerCarLink;
    // The player's body when the unlock store names none.
    Template<VehicleView> _defaultPlayerView;
    std::vector<CarWithType> carsLinks;
    std::vector<CarType> randomBosses;
    std::vector<CarType> randomCollectors;
    std::vector<CarHealth> carsHealth;
    std::vector<CharactersHealth> charsHealth;
    std::vector<DriverConfig> _botDrivers;
    std::vector<std::string> botNames;
    std::vector<std::string> botTeamNames;
    std::vector<std::string> botBasesNames;
    // Ease of an enemy's push, out and back.
    AnimationCurve carPushCurve;
    std::vector<PlayerOffsetConfig> _offsetConfigs;

    const std::vector<PlayerOffsetConfig>& OffsetConfigs() const { return _offsetConfigs; }
    const AnimationCurve& CarPushCurve() const { return carPushCurve; }

    CarBase* CurrentCarPlayer() const { return currentCarPlayer.Get(); }
    CarBase* CurrentCarEnemy() const { return currentCarEnemy.Get(); }
    EnemyBaseTarget* CurrentEnemyBase() const { return currentEnemyBase.Get(); }
    const std::string& CurrentBotName() const { return currentBotName; }

    // The encounters of the level being played, one entry per flow entry (null for a base).
    size_t GeneratedCarCount() const { return generatedCars.size(); }
    CarBase* GeneratedCar(size_t i) const {
        return i < generatedCars.size() ? generatedCars[i].Get() : nullptr;
    }
    const std::vector<std::string>& GeneratedBotNames() const { return generatedNames; }
    int CurrentEncounterIndex() const { return currentIndex; }

    void GenerateCarPlayer(const LevelConfig& config);
    void OnLevelStarted();
    void OnEnemyCarDestroyed(bool levelFinished, bool afterBase, bool withDecorShop);

    // Remote list when given, else the scene's.
    const std::vector<CarHealth>& CarsHealthConfig();
    const std::vector<CharactersHealth>& CharsHealthConfig();
    CarHealth GetCarConfig(CarType type);
    float GetOverridedCharHealth(AnimationType kind, float defaultHealth);
    bool RolledChar(AnimationType kind);
    Template<CarDriverBase> GetDriverLinkByType(AnimationType kind) const;
    CarType GetLocationBoss() const;
    CarType GetRandomCollector() const;

    void SetBase(EnemyBaseTarget* base);
    void StopPlayerCar(bool stop, float stopTime) { OnPlayerCarStop.Invoke(stop, stopTime); }
    void PlayerHit(ShootHitType type, glm::vec3 pos, ShootListener* listener, bool target);
    void CheckCurrentHittedListener(ShootHitType type, glm::vec3 hitPos, ShootListener* listener,
                                    GunType gunType, bool target);
    float GetCurrentHpProgress(bool forBot) const;
    // Player hits that reached a part, drop or crew member of an enemy or a base; never reset.
    int PlayerHitsLanded() const { return playerHitsLanded; }
    void ReplacePlayerCar();
    void CleanCars();

private:
    void SetNextCar(bool isLevelStarted, bool nextCar, bool afterBase);
    std::string DrawName(std::vector<std::string>& pool, const std::vector<std::string>& source,
                         const char* listName);
    const CarWithType* FindLink(CarType type) const;
    const CarWithType* StandInLink() const;
    CarBase* CreateEncounter(const CarWithType& link, CarType type, int count);
    Template<VehicleView> PlayerViewLink() const;
    CarType EncounterType(int index) const;

    Ref<CarBase> currentCarPlayer;
    Ref<CarBase> currentCarEnemy;
    Ref<EnemyBaseTarget> currentEnemyBase;
    std::string currentBotName;
    std::vector<Ref<CarBase>> generatedCars;
    std::vector<std::string> generatedNames;
    std::vector<CarType> generatedTypes;
    int currentIndex = 0;
    int playerHitsLanded = 0;
    RemoteList<CarHealth> remoteCarsHealth{"HealthConfig"};
    RemoteList<CharactersHealth> remoteCharsHealth{"HealthCharsConfig"};
};

}  // namespace lf
