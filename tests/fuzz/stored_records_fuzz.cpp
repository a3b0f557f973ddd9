// Every JSON record the game keeps in its prefs store, read from any text as the game reads it at
// launch: the player record, the unlocked guns and the nine keys of the unlock store (cars, paints,
// next-car progress, skipped cars, unlocked and installed decor, new marks, upgrade levels). What
// the readers accept lies in its range, and written back it reads as the same state again.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/PlayerData.h"

namespace lf::fuzz {
namespace {

// Built once in LLVMFuzzerInitialize and kept for the whole run; each input starts with Reset, so
// the store and the caches don't carry over from the one before.
Managers* managers = nullptr;

PrefsStore& Prefs() {
    return PrefsStore::Instance();
}

// Works on the text alone, without the prefs store. FromStored may list problems on the first read
// and still accept the record, but what is then written must read back with none.
void CheckPlayerRecord(std::string_view text) {
    PlayerData record;
    std::vector<std::string> problems;
    if (!PlayerData::FromStored(text, record, problems)) {
        Require(record.nextLevelWithBoosters, "an unreadable record does not start over with the booster car");
        return;
    }
    // The bounds are written as what must hold, so a NaN, which fails every ordered comparison,
    // aborts here as well.
    Require(record.MaxHealth > 0.f && record.MaxArmor >= 0.f, "a player record cap out of range",
            JsonRecords::Write(record));
    Require(record.CurrentHealth >= 0.f && record.CurrentHealth <= record.MaxHealth,
            "player health outside 0..cap", JsonRecords::Write(record));
    Require(record.CurrentArmor >= 0.f && record.CurrentArmor <= record.MaxArmor, "player armor outside 0..cap",
            JsonRecords::Write(record));
    Require(record.addToHp >= 0, "a negative decor bonus");
    Require(record.currentBoosters.contains(BoosterType::Machinegun), "the machine gun is missing");
    for (const auto& [type, clip] : record.currentBoosters) Require(clip >= 0, "a negative clip");
    const std::string written = JsonRecords::Write(record);
    PlayerData back;
    std::vector<std::string> again;
    Require(PlayerData::FromStored(written, back, again) && again.empty(),
            "the written player record does not read back clean", written);
    Require(JsonRecords::Write(back) == written, "the player record reads back different", written);
}

// ForgetLoaded after each SetString makes the next UnlockedGuns read the key again instead of
// answering from its cache.
void CheckGuns(const std::string& text) {
    GunsManager& guns = *managers->guns;
    Prefs().SetString(GunsManager::UNLOCKED_GUNS, text);
    guns.ForgetLoaded();
    // A copy, since the cache it came from is dropped and filled again before the final
    // comparison.
    const std::vector<GunType> list = guns.UnlockedGuns();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Require(list[i] != GunType::None && EnumName(list[i]), "an unlocked gun of no known type");
        for (std::size_t j = 0; j < i; ++j) Require(list[i] != list[j], "a gun unlocked twice");
    }
    Prefs().SetString(GunsManager::UNLOCKED_GUNS, JsonRecords::Write(list));
    guns.ForgetLoaded();
    Require(guns.UnlockedGuns() == list, "the unlocked guns read back different", JsonRecords::Write(list));
}

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// An empty list passes; a caller that needs at least one car checks that on its own. Each car is
// compared with those before it, so a pair is looked at once.
void RequireCarList(const UnlocksManager& u, const std::vector<PlayerCarType>& cars, const char* what) {
    for (std::size_t i = 0; i < cars.size(); ++i) {
        Require(u.FindCarConfig(cars[i]) != nullptr, what, "a car the catalogue lacks");
        for (std::size_t j = 0; j < i; ++j) Require(cars[i] != cars[j], what, "a car twice");
    }
}

// The whole stored state of the unlock store as one text, read through its properties.
std::string UnlockState(const UnlocksManager& u) {
    std::string s;
    // The nine values follow one another in a fixed order without separators: the text is meant
    // for comparing two states, not for reading back.
    s += JsonRecords::Write(u.UnlockedCars());
    s += std::to_string(static_cast<int>(u.CurrentCar()));
    s += JsonRecords::Write(u.PlayerCarColors());
    s += std::to_string(u.NextCarProgress());
    s += JsonRecords::Write(u.SkipedCars());
    s += JsonRecords::Write(u.UnlockedCarDecor());
    s += JsonRecords::Write(u.PlayerCarsDecor());
    s += JsonRecords::Write(u.NewDecors());
    s += JsonRecords::Write(u.UpgradedDecor());
    return s;
}

// Expects the nine keys to be set already. The getters run on dropped caches, so they read what
// the keys hold, however broken, and must come up with a usable state.
void CheckUnlocks() {
    UnlocksManager& u = *managers->unlocks;
    u.ForgetLoaded();
    Require(!u.UnlockedCars().empty(), "no car owned");
    RequireCarList(u, u.UnlockedCars(), "owned cars");
    RequireCarList(u, u.SkipedCars(), "skipped cars");
    Require(u.FindCarConfig(u.CurrentCar()) != nullptr, "the current car is not in the catalogue");
    // Managers fills in four paints, so a valid index is 0..3.
    const int paints = static_cast<int>(u.CarColors().size());
    for (const CarConfig& c : u.PlayerCars()) {
        const auto it = u.PlayerCarColors().find(c.type);
        Require(it != u.PlayerCarColors().end(), "a catalogue car without a paint");
        Require(it->second >= 0 && it->second < paints, "a paint index beyond the paints");
    }
    Require(u.NextCarProgress() >= 0.f && u.NextCarProgress() <= 100.f, "next-car progress outside 0..100");
    for (const auto& [type, names] : u.UnlockedCarDecor()) {
        Require(type != CarDecorType::None && EnumName(type), "unlocked decor of no known type");
        // A null default means the type has none (Bumper in this catalogue), and then its list has
        // nothing it must contain.
        if (const auto& def = u.CarDecorData().GetDefaultPartByType(type))
            Require(Contains(names, def->Name()), "an unlocked decor list without its default part");
    }
    for (const PlayerCarWithDecor& car : u.PlayerCarsDecor())
        for (const DecorTypeAndValue& d : car.decor)
            Require(d.type != CarDecorType::None && EnumName(d.type), "installed decor of no known type");
    for (const CarConfig& c : u.PlayerCars()) {
        // A catalogue car needs an entry even if the stored text never named it; entries for other
        // cars are not refused here.
        bool has = false;
        for (const PlayerCarWithDecor& car : u.PlayerCarsDecor()) has = has || car.type == c.type;
        Require(has, "a catalogue car without its installed decor");
    }
    for (const DecorTypeAndValue& d : u.NewDecors())
        Require(d.type != CarDecorType::None && EnumName(d.type), "a new mark of no known type");
    for (const DecorAndUpgradeLevel& r : u.UpgradedDecor())
        Require(r.currentLevel >= 0 && r.currentLevel <= u.MaxDecorUpgrade(), "an upgrade level beyond its cap");

    // Written back through the store's own setters, then launched again.
    const std::string state = UnlockState(u);
    // Each setter gets what its getter just returned, so the keys now hold the store's own text in
    // place of the fuzz input.
    u.SetUnlockedCars(u.UnlockedCars());
    u.SetCurrentCar(u.CurrentCar());
    u.SetPlayerCarColors(u.PlayerCarColors());
    u.SetNextCarProgress(u.NextCarProgress());
    u.SetSkipedCars(u.SkipedCars());
    u.SetUnlockedCarDecor(u.UnlockedCarDecor());
    u.SetPlayerCarsDecor(u.PlayerCarsDecor());
    u.SetNewDecors(u.NewDecors());
    u.SetUpgradedDecor(u.UpgradedDecor());
    // Taken before the caches are dropped: the state must survive the reload, and writing the
    // reloaded values must leave this text as it is.
    const std::string file = Prefs().Serialise();
    u.ForgetLoaded();
    Require(UnlockState(u) == state, "the unlock store reads back different", state);
    u.SetUnlockedCars(u.UnlockedCars());
    u.SetPlayerCarColors(u.PlayerCarColors());
    u.SetUnlockedCarDecor(u.UnlockedCarDecor());
    u.SetPlayerCarsDecor(u.PlayerCarsDecor());
    u.SetUpgradedDecor(u.UpgradedDecor());
    Require(Prefs().Serialise() == file, "the unlock store's keys change when written again", file);
}

}  // namespace
}  // namespace lf::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Quiet before the managers are built, so lines logged while the scene is set up are not
    // printed either.
    lf::fuzz::QuietLog();
    lf::fuzz::managers = new lf::fuzz::Managers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lf;
    using namespace lf::fuzz;
    const std::string text(Text(data, size));
    // Has to come first: it empties the store and the caches, so a failing input fails the same
    // way when run alone.
    managers->Reset();
    CheckPlayerRecord(text);
    CheckGuns(text);

    // The same text under every collection key; the two number keys take the text as a number when
    // it is one, else a number drawn from it.
    for (const char* key : {UnlocksManager::UNLOCKED_CARS, UnlocksManager::CAR_COLORS, UnlocksManager::SKIPED_CAR,
                            UnlocksManager::UNLOCKED_DECOR, UnlocksManager::PLAYER_CARS_DECOR,
                            UnlocksManager::NEW_DECORS, UnlocksManager::UPGRADED_DECOR})
        Prefs().SetString(key, text);
    int car = 0;
    // from_chars takes a leading number and ignores the rest, so 12abc gives 12. With no number,
    // or one too large for int, the length decides: 5 letters give 5 % 13 - 2 = 3, and the range
    // is -2..10.
    if (std::from_chars(text.data(), text.data() + text.size(), car).ec != std::errc())
        car = static_cast<int>(size % 13) - 2;
    Prefs().SetInt(UnlocksManager::CURRENT_CAR, car);
    float progress = 0.f;
    // from_chars also accepts inf and nan, hence the isfinite test. The fallback spans -100..199,
    // past both ends of 0..100: 250 letters give 150, which must read back within the range.
    if (std::from_chars(text.data(), text.data() + text.size(), progress).ec != std::errc() || !std::isfinite(progress))
        progress = static_cast<float>(size % 300) - 100.f;
    Prefs().SetFloat(UnlocksManager::NEXT_CAR_PROGRESS, progress);
    CheckUnlocks();
    return 0;
}
