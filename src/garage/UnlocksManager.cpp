/*
 * Holds the player's garage state: owned and skipped cars, progress to the next car, paint per
 * car, and unlocked, installed, new and upgraded decor. Each collection is read from the
 * preferences store on first use, repaired where needed and then served from an optional cache;
 * its setter replaces the cache and saves the JSON at once. Prices and the upgrade cap come from
 * the remote config, with built-in fallbacks. Offers and bonuses are worked out from these
 * collections on each call. Changes of paint and parts go out as events, and ForgetLoaded empties
 * the caches so that the next read starts over.
 */
#include "garage/UnlocksManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/RemoteGameConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/json/JsonRecords.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/sdk/PublisherSdk.h"

namespace lf {

namespace {

PrefsStore& Prefs() {
    return PrefsStore::Instance();
}

// A collection property's write: the cache takes the value, the store its JSON, flushed at once.
template <class T>
void Write(std::optional<T>& cache, const char* key, T value) {
    // Replaces what the getters' references point at, so a caller that wants to change a
    // collection copies it first and passes the copy in.
    cache = std::move(value);
    Prefs().SetString(key, JsonRecords::Write(*cache));
    Prefs().Save();
}

// The stored text of a collection read into `out`; false for an absent or empty key. Text that
// does not read as the collection is refused with one line and the default kept, so a damaged
// key never takes the garage down.
template <class T>
bool ReadStored(const char* key, T& out) {
    const std::string text = Prefs().GetString(key, "");
    if (text.empty()) return false;
    // Read into a local first, so a failed read leaves the caller's value untouched.
    T parsed{};
    JsonReadReport report;
    if (!JsonRecords::Read(text, parsed, &report)) {
        Log::Error(std::string("stored ") + key + " can't be read; starting from the default");
        return false;
    }
    // A read can succeed and still carry a report; what was read is used.
    if (!report.Empty()) Log::Error(std::string("stored ") + key + " has entries out of range; they are dropped");
    out = std::move(parsed);
    return true;
}

template <class E>
bool IsNamed(E value) {
    // An enum read from stored text or cast from a number may hold a value that has no name.
    return EnumName(value) != nullptr;
}

bool IsDecorType(CarDecorType t) {
    // None is ruled out explicitly, whatever EnumName gives for it.
    return t != CarDecorType::None && IsNamed(t);
}

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The game's random source, so a seeded run draws the same offers.
template <class T>
void Shuffle(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    if (n < 2) return;
    // Position i swaps with one drawn from i to n - 1, the upper bound being exclusive. With n =
    // 3, i = 0 draws from 0..2 and i = 1 from 1..2; the last position needs no draw.
    for (int i = 0; i < n - 1; ++i) std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(Random::Range(i, n))]);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Stored state.

bool UnlocksManager::IsCatalogueCar(PlayerCarType type) const {
    return FindCarConfig(type) != nullptr;
}

// Keeps the stored order and drops unknown cars and repeats: A, B, A gives A, B. The order matters
// for the skipped list, whose front is the oldest skip. The cleaned list is only returned, not
// written back.
std::vector<PlayerCarType> UnlocksManager::ReadCarList(const char* key) const {
    std::vector<PlayerCarType> stored;
    std::vector<PlayerCarType> list;
    if (!ReadStored(key, stored)) return list;
    for (PlayerCarType t : stored)
        if (IsCatalogueCar(t) && !Contains(list, t)) list.push_back(t);
    if (list.size() != stored.size())
        Log::Error(std::string("stored ") + key + " names unknown or repeated cars; they are dropped");
    return list;
}

// Loading never gives an empty list: with nothing usable stored, the default car counts as owned.
// That default stays in the cache only, until SetUnlockedCars saves a list that contains it.
const std::vector<PlayerCarType>& UnlocksManager::UnlockedCars() const {
    if (unlockedCars) return *unlockedCars;
    std::vector<PlayerCarType> list = ReadCarList(UNLOCKED_CARS);
    if (list.empty()) list.push_back(_carUnlockData.DefaultCar());
    unlockedCars = std::move(list);
    return *unlockedCars;
}

void UnlocksManager::SetUnlockedCars(std::vector<PlayerCarType> cars) {
    Write(unlockedCars, UNLOCKED_CARS, std::move(cars));
}

PlayerCarType UnlocksManager::CurrentCar() const {
    const PlayerCarType def = _carUnlockData.DefaultCar();
    const int stored = Prefs().GetInt(CURRENT_CAR, static_cast<int>(def));
    const auto car = static_cast<PlayerCarType>(stored);
    // With an empty catalogue there is nothing to check the number against, so it is returned as
    // stored.
    if (car == def || IsCatalogueCar(car) || PlayerCars().empty()) return car;
    // Many methods ask for the current car, so the same bad number is logged once. The stored
    // number itself is not corrected.
    if (reportedBadCurrentCar != stored) {
        reportedBadCurrentCar = stored;
        Log::Error("stored " + std::string(CURRENT_CAR) + " " + std::to_string(stored) +
                   " is no car of the catalogue; driving the default car");
    }
    return def;
}

void UnlocksManager::SetCurrentCar(PlayerCarType car) {
    // Not saved here; in UnlockNewCar the Save inside SetPlayerCarColors comes after it.
    Prefs().SetInt(CURRENT_CAR, static_cast<int>(car));
}

// Checks the stored colour indices, then draws a random paint for each catalogue car that has
// none. The draw is cached but not stored, so until SetPlayerCarColors writes it, a reload can
// draw another one.
void UnlocksManager::LoadColors() const {
    OrderedMap<PlayerCarType, int> colors;
    if (!ReadStored(CAR_COLORS, colors)) colors = {{PlayerCarType::Car_1, 0}};
    const int paints = static_cast<int>(CarColors().size());
    bool bad = false;
    for (auto& [car, index] : colors) {
        // With 5 paints, 0 to 4 pass and 5 becomes 0. Without paints there is no upper bound to
        // test, so only negative indices are reset.
        if (index < 0 || (paints > 0 && index >= paints)) {
            index = 0;
            bad = true;
        }
    }
    if (bad) Log::Error(std::string("stored ") + CAR_COLORS + " has colour indices beyond the paints; they read as 0");
    // Index 0 is never drawn: a new car comes in a paint of its own.
    std::vector<int> candidates;
    for (int i = 1; i < paints; ++i) candidates.push_back(i);
    for (const CarConfig& c : PlayerCars()) {
        if (colors.contains(c.type)) continue;
        // With 4 paints the candidates are 1, 2 and 3, and two cars may draw the same one. With
        // one paint or none there is nothing to draw from, so the car gets 0.
        colors[c.type] = candidates.empty()
                             ? 0
                             : candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    }
    playerCarColors = std::move(colors);
}

const OrderedMap<PlayerCarType, int>& UnlocksManager::PlayerCarColors() const {
    if (!playerCarColors) LoadColors();
    return *playerCarColors;
}

void UnlocksManager::SetPlayerCarColors(OrderedMap<PlayerCarType, int> colors) {
    Write(playerCarColors, CAR_COLORS, std::move(colors));
}

float UnlocksManager::NextCarProgress() const {
    const float stored = Prefs().GetFloat(NEXT_CAR_PROGRESS, 0.f);
    // Caught before the clamp, because comparisons with NaN are false and std::clamp would hand it
    // back unchanged.
    if (std::isnan(stored)) return 0.f;
    return std::clamp(stored, 0.f, 100.f);
}

// Progress runs from 0 to 100: 130 is stored as 100, which IsNewCarProgressDone takes as done.
// Like the current car, it is set without a Save of its own.
void UnlocksManager::SetNextCarProgress(float progress) {
    if (std::isnan(progress)) progress = 0.f;
    Prefs().SetFloat(NEXT_CAR_PROGRESS, std::clamp(progress, 0.f, 100.f));
}

// A missing or unreadable list is cached as empty too, so the store is not read again until
// ForgetLoaded.
const std::vector<PlayerCarType>& UnlocksManager::SkipedCars() const {
    if (!_skipedCars) _skipedCars = ReadCarList(SKIPED_CAR);
    return *_skipedCars;
}

void UnlocksManager::SetSkipedCars(std::vector<PlayerCarType> cars) {
    Write(_skipedCars, SKIPED_CAR, std::move(cars));
}

// Reads the unlocked part names per type, then makes sure each type's default part is among them.
// This also gives every type with a default part a key in the map, and UnlockNewDecorPart refuses
// a type without one.
void UnlocksManager::LoadUnlockedDecor() const {
    OrderedMap<CarDecorType, std::vector<std::string>> stored;
    OrderedMap<CarDecorType, std::vector<std::string>> decor;
    if (ReadStored(UNLOCKED_DECOR, stored)) {
        // Names are moved out of the local map; entries of an unknown type stay behind and vanish
        // with it.
        for (auto& [type, names] : stored)
            if (IsDecorType(type)) decor[type] = std::move(names);
    }
    for (CarDecorType type : availableDecorType) {
        const std::shared_ptr<Mesh>& def = _carDecorData.GetDefaultPartByType(type);
        // A type without a default part gets no key here, so it is in the map only if the store
        // had it.
        if (!def) {
            Log::Error("no def part for type = " + EnumText(type));
            continue;
        }
        std::vector<std::string>& names = decor[type];
        if (!Contains(names, def->Name())) names.push_back(def->Name());
    }
    unlockedCarDecor = std::move(decor);
}

const OrderedMap<CarDecorType, std::vector<std::string>>& UnlocksManager::UnlockedCarDecor() const {
    if (!unlockedCarDecor) LoadUnlockedDecor();
    return *unlockedCarDecor;
}

void UnlocksManager::SetUnlockedCarDecor(OrderedMap<CarDecorType, std::vector<std::string>> decor) {
    Write(unlockedCarDecor, UNLOCKED_DECOR, std::move(decor));
}

// Drops slots of unknown types from the stored records, then gives each catalogue car without a
// record one slot per type that has a default part. A car that already has a record keeps it as
// stored, apart from the dropped slots.
void UnlocksManager::LoadPlayerCarsDecor() const {
    std::vector<PlayerCarWithDecor> list;
    // The result is not needed: after a failed read the list is still empty, and the loop over the
    // catalogue fills it.
    ReadStored(PLAYER_CARS_DECOR, list);
    bool dropped = false;
    for (PlayerCarWithDecor& car : list) {
        const auto before = car.decor.size();
        std::erase_if(car.decor, [](const DecorTypeAndValue& d) { return !IsDecorType(d.type); });
        dropped = dropped || car.decor.size() != before;
    }
    if (dropped) Log::Error(std::string("stored ") + PLAYER_CARS_DECOR + " has unknown decor types; they are dropped");
    for (const CarConfig& c : PlayerCars()) {
        const bool has = std::any_of(list.begin(), list.end(), [&c](const PlayerCarWithDecor& r) { return r.type == c.type; });
        if (has) continue;
        PlayerCarWithDecor record;
        record.type = c.type;
        for (CarDecorType type : availableDecorType) {
            if (const std::shared_ptr<Mesh>& def = _carDecorData.GetDefaultPartByType(type))
                record.decor.push_back({type, def->Name()});
        }
        list.push_back(std::move(record));
    }
    playerCarsDecor = std::move(list);
}

const std::vector<PlayerCarWithDecor>& UnlocksManager::PlayerCarsDecor() const {
    if (!playerCarsDecor) LoadPlayerCarsDecor();
    return *playerCarsDecor;
}

void UnlocksManager::SetPlayerCarsDecor(std::vector<PlayerCarWithDecor> decor) {
    Write(playerCarsDecor, PLAYER_CARS_DECOR, std::move(decor));
}

// An empty list is a normal state here, so nothing is added to it. Marks are checked by type only;
// their names are not looked up in the catalogue.
const std::vector<DecorTypeAndValue>& UnlocksManager::NewDecors() const {
    if (newDecors) return *newDecors;
    std::vector<DecorTypeAndValue> list;
    if (ReadStored(NEW_DECORS, list)) {
        const auto before = list.size();
        std::erase_if(list, [](const DecorTypeAndValue& d) { return !IsDecorType(d.type); });
        if (list.size() != before)
            Log::Error(std::string("stored ") + NEW_DECORS + " has unknown decor types; they are dropped");
    }
    newDecors = std::move(list);
    return *newDecors;
}

void UnlocksManager::SetNewDecors(std::vector<DecorTypeAndValue> marks) {
    Write(newDecors, NEW_DECORS, std::move(marks));
}

// Clamps the stored levels to the cap and adds a record of level 0 for each page mesh of the
// available types that has none. Offers skip a part without a record, so this is what makes a part
// that was never upgraded eligible.
void UnlocksManager::LoadUpgradedDecor() const {
    std::vector<DecorAndUpgradeLevel> list;
    ReadStored(UPGRADED_DECOR, list);
    const int cap = MaxDecorUpgrade();
    bool clamped = false;
    for (DecorAndUpgradeLevel& r : list) {
        // The cap is remote and may have dropped since the level was stored: level 5 under a cap
        // of 3 reads as 3.
        const int level = std::clamp(r.currentLevel, 0, cap);
        clamped = clamped || level != r.currentLevel;
        r.currentLevel = level;
    }
    if (clamped)
        Log::Error(std::string("stored ") + UPGRADED_DECOR + " has levels beyond 0.." + std::to_string(cap) +
                   "; they are clamped");
    for (CarDecorType type : availableDecorType) {
        const std::vector<DecorPage>* pages = _carDecorData.GetDecorPagesForType(type);
        if (!pages) continue;
        for (const DecorPage& page : *pages) {
            for (const std::shared_ptr<Mesh>& m : page.meshes) {
                if (!m) continue;
                // Searches the list as it grows, so a mesh name that stands on two pages gets one
                // record.
                const bool has = std::any_of(list.begin(), list.end(),
                                             [&m](const DecorAndUpgradeLevel& r) { return r.decorName == m->Name(); });
                if (!has) list.push_back({m->Name(), 0});
            }
        }
    }
    upgradedDecor = std::move(list);
}

const std::vector<DecorAndUpgradeLevel>& UnlocksManager::UpgradedDecor() const {
    if (!upgradedDecor) LoadUpgradedDecor();
    return *upgradedDecor;
}

void UnlocksManager::SetUpgradedDecor(std::vector<DecorAndUpgradeLevel> levels) {
    Write(upgradedDecor, UPGRADED_DECOR, std::move(levels));
}

// ---------------------------------------------------------------------------------------------
// Prices and switches.

const std::vector<DecorCostConfig>& UnlocksManager::DecorCost() const {
    // Parsed once and then cached, so a changed remote table counts only after ForgetLoaded.
    if (decorCost) return *decorCost;
    std::vector<DecorCostConfig> table;
    const std::string& remote = RemoteGameConfig::Current().decorCost;
    if (!remote.empty()) {
        if (!JsonRecords::ReadList(remote, table)) {
            Log::Error("remote decorCost is not a list of decor prices; using the built-in prices");
            table.clear();
        } else {
            const auto before = table.size();
            // One negative price drops the whole entry, because a price is found by its page
            // position: taking the -1 out of 10, -1, 30 would move 30 from page 2 to page 1.
            std::erase_if(table, [](const DecorCostConfig& c) {
                return !IsDecorType(c.type) || std::any_of(c.cost.begin(), c.cost.end(), [](int p) { return p < 0; });
            });
            if (table.size() != before)
                Log::Error("remote decorCost has entries with unknown types or negative prices; they are dropped");
        }
    }
    // The built-in prices replace the table only when nothing usable is left. A table that kept
    // some entries stays as it is, and DecorBuyPrice fills its gaps page by page.
    if (remote.empty() || table.empty()) {
        table.clear();
        for (CarDecorType type : availableDecorType) table.push_back({type, BuiltInDecorCost});
    }
    decorCost = std::move(table);
    return *decorCost;
}

const std::vector<int>& UnlocksManager::DecorUpgradeCost() const {
    if (decorUpgradeCost) return *decorUpgradeCost;
    std::vector<int> table;
    const std::string& remote = RemoteGameConfig::Current().DecorUpgradeCost;
    if (!remote.empty()) {
        const bool read = JsonRecords::ReadList(remote, table);
        // A single negative price refuses the whole list, since the position is the upgrade level
        // and removing one would shift the later prices. An empty list is refused as well, because
        // DecorUpgradePrice needs at least one entry to clamp to.
        if (!read || table.empty() || std::any_of(table.begin(), table.end(), [](int p) { return p < 0; })) {
            Log::Error("remote DecorUpgradeCost is not a list of prices; using the built-in prices");
            table.clear();
        }
    }
    if (table.empty()) table = BuiltInUpgradeCost;
    decorUpgradeCost = std::move(table);
    return *decorUpgradeCost;
}

bool UnlocksManager::IsUpgradesOn() const {
    // Only the value 1 turns upgrades on.
    return RemoteGameConfig::Current().DecorUpgradeOn == 1;
}

int UnlocksManager::MaxDecorUpgrade() const {
    const int cap = RemoteGameConfig::Current().MaxDecorUpgrade;
    if (cap >= 0) return cap;
    // Starts at 0, which no negative cap equals, so the first bad value is logged and a repeat of
    // the same one is not. Being static, it is not reset by ForgetLoaded.
    static int reported = 0;
    if (reported != cap) {
        reported = cap;
        Log::Error("remote MaxDecorUpgrade " + std::to_string(cap) + " is negative; using 5");
    }
    // The fallback is taken from a default-constructed config, so the default has one home; the
    // number in the log text has to follow it by hand.
    return RemoteGameConfig{}.MaxDecorUpgrade;
}

// The first entry of the type decides, and the page is the index into its prices. A negative page,
// such as the -1 PageOf gives for an unknown part, is priced as page 0.
int UnlocksManager::DecorBuyPrice(CarDecorType type, int page) const {
    const auto& table = DecorCost();
    const auto it = std::find_if(table.begin(), table.end(), [type](const DecorCostConfig& c) { return c.type == type; });
    const int p = std::max(page, 0);
    if (it != table.end() && p < static_cast<int>(it->cost.size())) return it->cost[static_cast<size_t>(p)];
    // The remote table is meant to price every page; a page it misses costs the built-in price.
    const std::pair<CarDecorType, int> key{type, p};
    // Prices are asked for again with every list of offers, so each type and page is logged once
    // until ForgetLoaded clears the list.
    if (!Contains(reportedPrices, key)) {
        reportedPrices.push_back(key);
        Log::Error("no decor price for " + EnumText(type) + " page " + std::to_string(page) + "; using the built-in one");
    }
    // Pages past the end of the built-in table cost its last price: with 4 prices, page 6 uses
    // index 3.
    return BuiltInDecorCost[static_cast<size_t>(std::min(p, static_cast<int>(BuiltInDecorCost.size()) - 1))];
}

// The level is the one the part has now, so the price is for the step to the next. Levels past the
// table cost its last entry: with prices 100, 200, 300, level 1 costs 200 and level 4 costs 300.
int UnlocksManager::DecorUpgradePrice(int level) const {
    const auto& table = DecorUpgradeCost();
    const int i = std::clamp(level, 0, static_cast<int>(table.size()) - 1);
    return table[static_cast<size_t>(i)];
}

// ---------------------------------------------------------------------------------------------
// Next car.

bool UnlocksManager::IsNextCarUnlockAvailable() const {
    // Compares counts, which relies on the owned list holding no repeats: ReadCarList drops them
    // and UnlockNewCar refuses a car that is already owned.
    return UnlockedCars().size() < PlayerCars().size();
}

bool UnlocksManager::IsNewCarProgressDone() const {
    return NextCarProgress() >= 100.f;
}

// The pointer leads into the catalogue's own list, so it holds only while that list is unchanged.
const CarConfig* UnlocksManager::FindCarConfig(PlayerCarType type) const {
    for (const CarConfig& c : PlayerCars())
        if (c.type == type) return &c;
    return nullptr;
}

// Gives the first catalogue car neither owned nor skipped. This is no plain query: when there is
// none, it clears the skipped queue. With A and B owned and C, then D skipped, it returns C and
// forgets both skips; a second call returns C again, now as the first free car.
const CarConfig* UnlocksManager::NextCarToUnlock() {
    const auto& owned = UnlockedCars();
    const auto& skipped = SkipedCars();
    if (owned.size() < PlayerCars().size()) {
        for (const CarConfig& c : PlayerCars())
            if (!Contains(owned, c.type) && !Contains(skipped, c.type)) return &c;
    }
    if (skipped.empty()) return nullptr;
    // Every other car is owned or skipped: the oldest skip comes back and the queue is forgotten.
    const PlayerCarType oldest = skipped.front();
    // The oldest type is copied out before this call, because skipped refers to the cache that the
    // write replaces.
    SetSkipedCars({});
    const CarConfig* car = FindCarConfig(oldest);
    if (!car) Log::Error("no car to unlock: the skipped " + EnumText(oldest) + " is not in the catalogue");
    return car;
}

void UnlocksManager::SkipNextCar() {
    // Progress starts over even when there turns out to be no car to skip.
    SetNextCarProgress(0.f);
    // This may empty the skipped queue, so the queue is read only afterwards. With C and D skipped
    // and no other car left, C comes back, is skipped again and stands alone in the queue, which
    // makes D the next offer.
    const CarConfig* car = NextCarToUnlock();
    if (!car) {
        Log::Error("no car to skip: every car is owned");
        return;
    }
    if (Contains(SkipedCars(), car->type)) return;
    std::vector<PlayerCarType> list = SkipedCars();
    list.push_back(car->type);
    SetSkipedCars(std::move(list));
}

void UnlocksManager::UnlockNewCar(const CarConfig* newCar) {
    if (!newCar) {
        Log::Error("no car to unlock");
        return;
    }
    // An owned car returns before anything changes, so neither the current car nor the progress is
    // touched.
    if (Contains(UnlockedCars(), newCar->type)) return;
    std::vector<PlayerCarType> list = UnlockedCars();
    list.push_back(newCar->type);
    SetUnlockedCars(std::move(list));
    SetCurrentCar(newCar->type);
    SetNextCarProgress(0.f);
    // Fixes the colours drawn at loading.
    SetPlayerCarColors(PlayerCarColors());
    PublisherSdk::Get().ItemAcquired(EnumText(newCar->type), "unlock");
}

const CarConfig* UnlocksManager::GetCurrentCarConfig() const {
    return FindCarConfig(CurrentCar());
}

// ---------------------------------------------------------------------------------------------
// Paint.

void UnlocksManager::Start() {
    // Builds the paint materials ahead of use; a getter called earlier builds them itself, so
    // callers need not wait for Start.
    CarMats();
}

const std::vector<std::shared_ptr<Material>>& UnlocksManager::CarMats() const {
    // A flag rather than a test for an empty list, so a catalogue without paints is not generated
    // again on every call.
    if (!carMatsBuilt) {
        carMats = _carUnlockData.GenerateAvailableColors();
        carMatsBuilt = true;
    }
    return carMats;
}

// LoadColors gives each catalogue car an index, so a miss points to a type outside the catalogue.
int UnlocksManager::GetColorIndexForCar(PlayerCarType type) const {
    const auto& colors = PlayerCarColors();
    if (auto it = colors.find(type); it != colors.end()) return it->second;
    Log::Error("no color index for - " + EnumText(type));
    return 0;
}

int UnlocksManager::GetColorIndexForCurrentCar() const {
    return GetColorIndexForCar(CurrentCar());
}

std::shared_ptr<Material> UnlocksManager::GetCarColorByIndex(int index) const {
    const auto& mats = CarMats();
    if (mats.empty()) {
        // A catalogue without paints: the cars keep the template paint.
        if (!reportedNoMats) Log::Error("no paint materials: the catalogue has no car colours");
        reportedNoMats = true;
        return CarPaintMat();
    }
    // With 4 paints, 0 to 3 pass; -1 or 4 is logged and gives the first paint.
    if (index >= 0 && index < static_cast<int>(mats.size())) return mats[static_cast<size_t>(index)];
    Log::Error("no mats for index - " + std::to_string(index));
    return mats[0];
}

std::shared_ptr<Material> UnlocksManager::GetCarColorMaterial(PlayerCarType type) const {
    const auto& mats = CarMats();
    const auto& colors = PlayerCarColors();
    auto it = colors.find(type);
    // The index is tested against the materials here, as UpdateCarColor stores it the way it was
    // given.
    if (it != colors.end() && it->second >= 0 && it->second < static_cast<int>(mats.size()))
        return mats[static_cast<size_t>(it->second)];
    // GetCarColorByIndex logs the missing paints once and returns the template paint.
    if (mats.empty()) return GetCarColorByIndex(0);
    Log::Error("no mats for - " + EnumText(type));
    return mats[0];
}

std::shared_ptr<Material> UnlocksManager::GetCarColorMaterialForCurrentCar() const {
    return GetCarColorMaterial(CurrentCar());
}

// Changes a copy of the map and saves it before the event goes out, so a listener that asks the
// store gets the new colour.
void UnlocksManager::UpdateCarColor(PlayerCarType type, int colorIndex) {
    OrderedMap<PlayerCarType, int> colors = PlayerCarColors();
    if (!colors.contains(type)) Log::Error("no car with type = " + EnumText(type));
    colors[type] = colorIndex;
    SetPlayerCarColors(std::move(colors));
    OnCarColorUpdated.Invoke(type, colorIndex);
}

// Shows the current car in a paint without storing it: models repaint through the event, and their
// UpdateColorShopUI brings the stored colour back.
void UnlocksManager::FakeUpdate(int index) {
    OnCarColorUpdated.Invoke(CurrentCar(), index);
}

// ---------------------------------------------------------------------------------------------
// Decor.

void UnlocksManager::UnlockNewDecorPart(CarDecorType type, const std::string& partName) {
    // A copy, so both refusals below leave the cache and the store as they were.
    auto decor = UnlockedCarDecor();
    auto it = decor.find(type);
    if (it == decor.end()) {
        Log::Error("No unlock type - " + EnumText(type) + " | " + partName);
        return;
    }
    if (Contains(it->second, partName)) {
        Log::Error("Part allready added - " + EnumText(type) + " | " + partName);
        return;
    }
    it->second.push_back(partName);
    SetUnlockedCarDecor(std::move(decor));
    PublisherSdk::Get().ItemAcquired(EnumText(type) + "_" + partName, "unlock");
    // Sent after the unlock is stored but before the part is marked as new, so a listener can't
    // count on IsNewDecor being true yet.
    OnNewDecorUnlocked.Invoke(type, partName);
    // Marks are stored under a key of their own and may already hold this part. One mark per part
    // matters because RemoveNewDecor erases only the first match.
    if (!IsNewDecor(type, partName)) {
        std::vector<DecorTypeAndValue> marks = NewDecors();
        marks.push_back({type, partName});
        SetNewDecors(std::move(marks));
    }
    DisplayNewDecorNotice();
}

bool UnlocksManager::IsNewDecor(CarDecorType type, std::string_view partName) const {
    const auto& marks = NewDecors();
    return std::any_of(marks.begin(), marks.end(),
                       [&](const DecorTypeAndValue& d) { return d.type == type && d.val == partName; });
}

void UnlocksManager::RemoveNewDecor(CarDecorType type, std::string_view partName) {
    // Called for its loading, so that the optional has a value before it is dereferenced.
    NewDecors();
    auto& marks = *newDecors;
    auto it = std::find_if(marks.begin(), marks.end(),
                           [&](const DecorTypeAndValue& d) { return d.type == type && d.val == partName; });
    // The mark leaves the cache only; the store gets the shorter list with the next SetNewDecors.
    if (it != marks.end()) marks.erase(it);
}

bool UnlocksManager::IsNewDecorAvailable() const {
    return !NewDecors().empty();
}

// RemoveNewDecor does not send this event, so a caller that removes marks calls this afterwards;
// once the last mark is gone it sends false.
void UnlocksManager::DisplayNewDecorNotice() {
    OnNewDecorAvailable.Invoke(IsNewDecorAvailable());
}

// Gives a writable pointer into the cache, which PlayerCarsDecor fills first. It holds until the
// list is replaced or forgotten, and a change made through it reaches the store only by
// SetPlayerCarsDecor.
PlayerCarWithDecor* UnlocksManager::CurrentCarDecorRecord() {
    PlayerCarsDecor();
    const PlayerCarType car = CurrentCar();
    for (PlayerCarWithDecor& r : *playerCarsDecor)
        if (r.type == car) return &r;
    return nullptr;
}

const PlayerCarWithDecor* UnlocksManager::CarDecorRecord(PlayerCarType type) const {
    for (const PlayerCarWithDecor& r : PlayerCarsDecor())
        if (r.type == type) return &r;
    return nullptr;
}

void UnlocksManager::UpdateCurrentCarDecorPart(CarDecorType type, const std::shared_ptr<Mesh>& newPart) {
    if (!newPart) {
        Log::Error("no part to install for " + EnumText(type));
        return;
    }
    if (PlayerCarWithDecor* record = CurrentCarDecorRecord()) {
        for (DecorTypeAndValue& slot : record->decor) {
            if (slot.type != type) continue;
            // Changed in the cache before the event, so a listener that calls GetDecorMeshForCar
            // gets the new part although the store is written later.
            slot.val = newPart->Name();
            OnChangeDecorPart.Invoke(CurrentCar(), type, newPart);
            break;
        }
    }
    // The by-value parameter copies the list before Write moves it back into the same cache. The
    // write happens even when no slot matched.
    SetPlayerCarsDecor(*playerCarsDecor);
}

// Null has two sources: a missing car or slot is logged here, a name without a mesh by
// GetMeshForDecor. That search covers the pages only, so an installed default part is found only
// if it stands on a page too.
std::shared_ptr<Mesh> UnlocksManager::GetDecorMeshForCar(PlayerCarType carType, CarDecorType decorType) const {
    if (const PlayerCarWithDecor* record = CarDecorRecord(carType)) {
        for (const DecorTypeAndValue& slot : record->decor)
            if (slot.type == decorType) return _carDecorData.GetMeshForDecor(decorType, slot.val);
    }
    Log::Error("no decor for - " + EnumText(carType) + " | " + EnumText(decorType));
    return nullptr;
}

// Levels are kept by part name alone, so parts of two types with the same mesh name share one
// level.
const DecorAndUpgradeLevel* UnlocksManager::UpgradeRecord(std::string_view partName) const {
    for (const DecorAndUpgradeLevel& r : UpgradedDecor())
        if (r.decorName == partName) return &r;
    return nullptr;
}

int UnlocksManager::GetUpgradeLevelForDecor(std::string_view partName) const {
    const DecorAndUpgradeLevel* r = UpgradeRecord(partName);
    return r ? r->currentLevel : 0;
}

void UnlocksManager::UpgradeDetail(CarDecorType type, const std::string& partName) {
    std::vector<DecorAndUpgradeLevel> levels = UpgradedDecor();
    auto it = std::find_if(levels.begin(), levels.end(),
                           [&](const DecorAndUpgradeLevel& r) { return r.decorName == partName; });
    if (it == levels.end()) return;
    // Under a cap of 5, level 4 becomes 5 and level 5 stays 5; the event and the write follow in
    // both cases.
    it->currentLevel = std::clamp(it->currentLevel + 1, 0, MaxDecorUpgrade());
    // The cache takes the new level before the event, so listeners read it through
    // GetUpgradeLevelForDecor; the store is written after them.
    upgradedDecor = levels;
    OnDecorUpgraded.Invoke(type, partName);
    SetUpgradedDecor(std::move(levels));
}

// ---------------------------------------------------------------------------------------------
// Offers.

std::vector<AvailableDecor> UnlocksManager::GetAllAvailableDecor() const {
    // A part is on offer when its mesh name is not among the unlocked names of its type. The loop
    // runs over the unlocked map, so a type without a key there gives no offers.
    std::vector<AvailableDecor> offers;
    for (const auto& [type, names] : UnlockedCarDecor()) {
        const std::vector<DecorPage>* pages = _carDecorData.GetDecorPagesForType(type);
        if (!pages) continue;
        for (size_t p = 0; p < pages->size(); ++p) {
            for (const std::shared_ptr<Mesh>& m : (*pages)[p].meshes) {
                if (!m || Contains(names, m->Name())) continue;
                offers.push_back({type, m, DecorBuyPrice(type, static_cast<int>(p))});
            }
        }
    }
    return offers;
}

// Lists the current car's installed parts first and the other unlocked parts after them. The two
// groups are shuffled separately, so a caller that takes from the front gets installed parts
// before the rest.
std::vector<AvailableUpgradeDecor> UnlocksManager::GetAllAvailableUpgradeDecor() const {
    const int cap = MaxDecorUpgrade();
    std::vector<AvailableUpgradeDecor> installed;
    if (const PlayerCarWithDecor* record = CarDecorRecord(CurrentCar())) {
        for (const DecorTypeAndValue& slot : record->decor) {
            const DecorAndUpgradeLevel* r = UpgradeRecord(slot.val);
            // With a cap of 5, a part at level 4 is still offered and one at level 5 is not.
            if (!r || r->currentLevel >= cap) continue;
            installed.push_back({slot.type, slot.val, r->currentLevel, DecorUpgradePrice(r->currentLevel)});
        }
    }
    Shuffle(installed);
    std::vector<AvailableUpgradeDecor> others;
    for (const auto& [type, names] : UnlockedCarDecor()) {
        for (const std::string& name : names) {
            const DecorAndUpgradeLevel* r = UpgradeRecord(name);
            if (!r || r->currentLevel >= cap) continue;
            // Keeps an installed part from being listed twice. One already at the cap is missing
            // from the installed list, but the level test above has dropped it here as well.
            const bool listed = std::any_of(installed.begin(), installed.end(),
                                            [&name](const AvailableUpgradeDecor& a) { return a.val == name; });
            if (!listed) others.push_back({type, name, r->currentLevel, DecorUpgradePrice(r->currentLevel)});
        }
    }
    Shuffle(others);
    installed.insert(installed.end(), others.begin(), others.end());
    return installed;
}

// The same test as in GetAllAvailableDecor, but it stops at the first hit and asks for no price,
// so it logs no price gaps.
bool UnlocksManager::IsAnyDecorAvailableForBuy() const {
    for (const auto& [type, names] : UnlockedCarDecor()) {
        const std::vector<DecorPage>* pages = _carDecorData.GetDecorPagesForType(type);
        if (!pages) continue;
        for (const DecorPage& page : *pages)
            for (const std::shared_ptr<Mesh>& m : page.meshes)
                if (m && !Contains(names, m->Name())) return true;
    }
    return false;
}

bool UnlocksManager::IsAnyUnlockedDecorAvailableToUpgrade() const {
    // The remote switch is tested here and not in GetAllAvailableUpgradeDecor, which lists parts
    // even with upgrades off.
    if (!IsUpgradesOn()) return false;
    const int cap = MaxDecorUpgrade();
    for (const auto& [type, names] : UnlockedCarDecor()) {
        for (const std::string& name : names) {
            const DecorAndUpgradeLevel* r = UpgradeRecord(name);
            if (r && r->currentLevel < cap) return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// What the core, the roster and the player's view ask.

void UnlocksManager::CurrentCarDecorUpgradeLevels(std::vector<int>& out) const {
    // The caller's vector is emptied first, so a car without a record leaves it empty. Otherwise
    // it gets one level per slot in slot order, zeros included.
    out.clear();
    if (const PlayerCarWithDecor* record = CarDecorRecord(CurrentCar()))
        for (const DecorTypeAndValue& slot : record->decor) out.push_back(GetUpgradeLevelForDecor(slot.val));
}

// Adds up the levels of the installed parts: levels 2, 0 and 3 at 10 points per level give 20 + 30
// = 50.
int UnlocksManager::CurrentCarDecorHealthBonus(int hpPerLevel) const {
    std::vector<int> levels;
    CurrentCarDecorUpgradeLevels(levels);
    int sum = 0;
    for (int level : levels)
        if (level > 0) sum += level * hpPerLevel;
    return sum;
}

Template<VehicleView> UnlocksManager::CurrentGameCar() const {
    const CarConfig* car = GetCurrentCarConfig();
    // CurrentCar can return the default car without looking it up, so the config may be null; the
    // caller then gets an empty template.
    return car ? car->gameCar : Template<VehicleView>();
}

// Drops the cached collections, price tables and paint materials, so each is loaded again when
// next asked for, and lets the problems tracked in these members be logged anew. What lives only
// in the cache is lost, such as drawn colours not yet written. References and record pointers
// taken from the getters end here.
void UnlocksManager::ForgetLoaded() {
    unlockedCars.reset();
    _skipedCars.reset();
    playerCarColors.reset();
    unlockedCarDecor.reset();
    playerCarsDecor.reset();
    newDecors.reset();
    upgradedDecor.reset();
    decorCost.reset();
    decorUpgradeCost.reset();
    carMats.clear();
    carMatsBuilt = false;
    reportedNoMats = false;
    reportedBadCurrentCar = -1000;
    reportedPrices.clear();
}

}  // namespace lf
