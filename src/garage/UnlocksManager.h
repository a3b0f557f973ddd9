#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/GameEnums.h"
#include "garage/AvailableDecor.h"
#include "garage/AvailableUpgradeDecor.h"
#include "garage/CarDecorUpgrades.h"
#include "garage/CarUnlockSO.h"
#include "garage/DecorAndUpgradeLevel.h"
#include "garage/DecorCostConfig.h"
#include "garage/DecorTypeAndValue.h"
#include "garage/PlayerCarWithDecor.h"
#include "platform/core/Event.h"
#include "platform/core/ManagerSingleton.h"
#include "platform/core/Template.h"
#include "platform/json/OrderedMap.h"

namespace lf {

class Material;
class Mesh;
class VehicleView;

// Everything the player has unlocked in the garage: owned cars and the current one, each car's
// paint, unlocked decor parts per type, the part installed in each slot of each car, upgrade
// levels, new-part marks and the progress toward the next car; plus the car and decor catalogues
// and what is for sale at what price. All of it lives in the prefs store under nine keys, the
// collections as JSON text loaded on first read and written back whole. It charges no coins:
// callers take the coins first.
class UnlocksManager : public ManagerSingleton<UnlocksManager> {
public:
    static constexpr const char* UNLOCKED_CARS = "UNLOCKED_PLAYER_CARS";
    static constexpr const char* CURRENT_CAR = "CURRENT_CAR";
    static constexpr const char* CAR_COLORS = "PLAYER_CAR_COLORS";
    static constexpr const char* NEXT_CAR_PROGRESS = "NEXT_CAR_PROGRESS";
    static constexpr const char* SKIPED_CAR = "SKIPED_CAR";
    static constexpr const char* UNLOCKED_DECOR = "CAR_DECOR_UNLOCKED";
    static constexpr const char* PLAYER_CARS_DECOR = "PLAYER_CARS_DECOR";
    static constexpr const char* NEW_DECORS = "NEW_DECORS";
    static constexpr const char* UPGRADED_DECOR = "UPGRADED_DECOR";

    // Prices used when the remote tables are empty or unusable.
    static inline const std::vector<int> BuiltInDecorCost{200, 300, 400, 500, 600};
    static inline const std::vector<int> BuiltInUpgradeCost{200, 300, 400, 500, 600};

    static inline Event<PlayerCarType, int> OnCarColorUpdated;
    static inline Event<PlayerCarType, CarDecorType, std::shared_ptr<Mesh>> OnChangeDecorPart;
    static inline Event<bool> OnNewDecorAvailable;
    static inline Event<CarDecorType, std::string> OnNewDecorUnlocked;
    static inline Event<CarDecorType, std::string> OnDecorUpgraded;

    // Set in the scene.
    CarUnlockSO _carUnlockData;
    std::vector<CarDecorType> availableDecorType;
    CarDecorUpgrades _carDecorData;

    // Catalogue.
    const std::vector<CarColor>& CarColors() const { return _carUnlockData.CarColors(); }
    virtual std::shared_ptr<Material> CarPaintMat() const { return _carUnlockData.CarPaintMat(); }
    const std::vector<CarConfig>& PlayerCars() const { return _carUnlockData.PlayerCars(); }
    const CarDecorUpgrades& CarDecorData() const { return _carDecorData; }

    // Stored state; each collection is loaded on first read and kept. Writing one stores its JSON
    // and flushes the store.
    const std::vector<PlayerCarType>& UnlockedCars() const;
    void SetUnlockedCars(std::vector<PlayerCarType> cars);
    // Read from the store each time; a stored car the catalogue lacks reads as the default car.
    PlayerCarType CurrentCar() const;
    void SetCurrentCar(PlayerCarType car);
    const OrderedMap<PlayerCarType, int>& PlayerCarColors() const;
    void SetPlayerCarColors(OrderedMap<PlayerCarType, int> colors);
    // Percent, clamped to 0..100 on read and on write.
    float NextCarProgress() const;
    void SetNextCarProgress(float progress);
    const std::vector<PlayerCarType>& SkipedCars() const;
    void SetSkipedCars(std::vector<PlayerCarType> cars);
    const OrderedMap<CarDecorType, std::vector<std::string>>& UnlockedCarDecor() const;
    void SetUnlockedCarDecor(OrderedMap<CarDecorType, std::vector<std::string>> decor);
    const std::vector<PlayerCarWithDecor>& PlayerCarsDecor() const;
    void SetPlayerCarsDecor(std::vector<PlayerCarWithDecor> decor);
    const std::vector<DecorTypeAndValue>& NewDecors() const;
    void SetNewDecors(std::vector<DecorTypeAndValue> marks);
    const std::vector<DecorAndUpgradeLevel>& UpgradedDecor() const;
    void SetUpgradedDecor(std::vector<DecorAndUpgradeLevel> levels);

    // Price tables, built once per run from the remote values.
    const std::vector<DecorCostConfig>& DecorCost() const;
    const std::vector<int>& DecorUpgradeCost() const;
    bool IsUpgradesOn() const;
    // The remote cap of upgrade levels (5 unless set; a negative value is refused).
    int MaxDecorUpgrade() const;

    // Next car.
    bool IsNextCarUnlockAvailable() const;
    bool IsNewCarProgressDone() const;
    // The car to offer next, or null when every car is owned (or nothing is left to offer).
    const CarConfig* NextCarToUnlock();
    void SkipNextCar();
    // Owns the car and makes it current; null or an owned car changes nothing.
    void UnlockNewCar(const CarConfig* newCar);
    const CarConfig* GetCurrentCarConfig() const;
    const CarConfig* FindCarConfig(PlayerCarType type) const;

    // Paint.
    int GetColorIndexForCar(PlayerCarType type) const;
    int GetColorIndexForCurrentCar() const;
    std::shared_ptr<Material> GetCarColorByIndex(int index) const;
    std::shared_ptr<Material> GetCarColorMaterial(PlayerCarType type) const;
    virtual std::shared_ptr<Material> GetCarColorMaterialForCurrentCar() const;
    void UpdateCarColor(PlayerCarType type, int colorIndex);
    // Shows a colour on the current car without storing it.
    void FakeUpdate(int index);

    // Decor.
    void UnlockNewDecorPart(CarDecorType type, const std::string& partName);
    bool IsNewDecor(CarDecorType type, std::string_view partName) const;
    // Clears the mark in memory only: it reaches the store with the next part unlock.
    void RemoveNewDecor(CarDecorType type, std::string_view partName);
    bool IsNewDecorAvailable() const;
    void DisplayNewDecorNotice();
    void UpdateCurrentCarDecorPart(CarDecorType type, const std::shared_ptr<Mesh>& newPart);
    std::shared_ptr<Mesh> GetDecorMeshForCar(PlayerCarType carType, CarDecorType decorType) const;
    int GetUpgradeLevelForDecor(std::string_view partName) const;
    void UpgradeDetail(CarDecorType type, const std::string& partName);

    // Offers.
    std::vector<AvailableDecor> GetAllAvailableDecor() const;
    // The current car's installed parts first, then every other unlocked part; each group in a
    // fresh random order from the game's random source.
    std::vector<AvailableUpgradeDecor> GetAllAvailableUpgradeDecor() const;
    virtual bool IsAnyDecorAvailableForBuy() const;
    virtual bool IsAnyUnlockedDecorAvailableToUpgrade() const;
    // The buying price of a part on that page of that type.
    int DecorBuyPrice(CarDecorType type, int page) const;
    // The price of the next upgrade of a part at that level; past the table's end, its last price.
    int DecorUpgradePrice(int level) const;

    // Upgrade level of every decor part installed on the current car (the decor health bonus).
    virtual void CurrentCarDecorUpgradeLevels(std::vector<int>& out) const;
    // The decor health bonus: over the parts installed on the current car, level × hpPerLevel.
    int CurrentCarDecorHealthBonus(int hpPerLevel) const;
    // The game view of the current car's config (GetCurrentCarConfig().gameCar).
    virtual Template<VehicleView> CurrentGameCar() const;

    // The generated paint materials (built when the store starts, or on first need).
    const std::vector<std::shared_ptr<Material>>& CarMats() const;
    // Drops every cache so the next read sees the store and the remote values again (tests).
    void ForgetLoaded();

protected:
    void Start() override;

private:
    void LoadColors() const;
    void LoadUnlockedDecor() const;
    void LoadPlayerCarsDecor() const;
    void LoadUpgradedDecor() const;
    PlayerCarWithDecor* CurrentCarDecorRecord();
    const PlayerCarWithDecor* CarDecorRecord(PlayerCarType type) const;
    const DecorAndUpgradeLevel* UpgradeRecord(std::string_view partName) const;
    bool IsCatalogueCar(PlayerCarType type) const;
    // A stored list of cars without the ones the catalogue lacks and without repeats.
    std::vector<PlayerCarType> ReadCarList(const char* key) const;

    mutable std::optional<std::vector<PlayerCarType>> unlockedCars;
    mutable std::optional<std::vector<PlayerCarType>> _skipedCars;
    mutable std::optional<OrderedMap<PlayerCarType, int>> playerCarColors;
    mutable std::optional<OrderedMap<CarDecorType, std::vector<std::string>>> unlockedCarDecor;
    mutable std::optional<std::vector<PlayerCarWithDecor>> playerCarsDecor;
    mutable std::optional<std::vector<DecorTypeAndValue>> newDecors;
    mutable std::optional<std::vector<DecorAndUpgradeLevel>> upgradedDecor;
    mutable std::optional<std::vector<DecorCostConfig>> decorCost;
    mutable std::optional<std::vector<int>> decorUpgradeCost;
    mutable std::vector<std::shared_ptr<Material>> carMats;
    mutable bool carMatsBuilt = false;
    mutable bool reportedNoMats = false;
    mutable int reportedBadCurrentCar = -1000;
    mutable std::vector<std::pair<CarDecorType, int>> reportedPrices;
};

}  // namespace lf
