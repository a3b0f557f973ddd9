/*
 * Defines the vocabulary shared by levels, cars, guns, screens and ratings, and gives many of its
 * enumerations a table of value names. EnumText turns a value into that name, or into its number
 * when the table has no entry. LF_ENUM_NAME makes each name from the enumerator itself, so
 * renaming an enumerator changes the stored text just as renumbering changes the stored number. A
 * new value in an enumeration with a table also needs an entry there and a larger array size.
 */
#pragma once
// The game's shared enumerations. The numbers are part of the stored and remote formats: never
// renumber a value. Maps keyed by an enum are stored by value name, hence the EnumNames tables.
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/json/EnumNames.h"

namespace lf {

// The kind of one encounter in a line-up. It covers more than vehicles, so that a line-up can name
// an enemy base or the booster car in the same list. The numbers have wide gaps and start below
// zero, so they cannot serve as array indexes.
enum class CarType : int {
    Player = -1,
    // The starting value in LevelEnemiesSetup and LevelConfig, until a line-up sets a real type.
    None = 0,
    CarOne = 1,
    CarTwo = 2,
    CarThree = 3,
    CarFour = 4,
    CarFive = 5,
    CarSix = 6,
    JeepOne = 10,
    // The bonus levels that LevelManager builds itself send two of these ahead of a collector.
    PoliceCarOne = 11,
    VanOne = 50,
    BikeOne = 100,
    BossTutor = 149,
    // Stands in for the location's boss when LevelManager finds no car manager to ask.
    BossOne = 150,
    BossTwo = 151,
    BossThree = 152,
    BossFour = 153,
    CollectorOne = 200,
    TutorCar = 400,
    EnemyBase = 1000,
    // LevelManager puts this in front of the line-up when the saved data asks for boosters, and
    // counts it as done without its being destroyed.
    BoostersCar = 2000,
};

// LevelManager builds BossLevel and BonusLevel line-ups itself for their slots, while
// BoosterShopLevel is what it reports for a progress point that opens with boosters.
enum class LevelType : int { None = 0, Level = 1, BonusLevel = 2, BossLevel = 3, BoosterShopLevel = 4 };

// Also names the launcher in each rocket splash record, where None is the starting value; a record
// that gives no type therefore matches no real gun.
enum class GunType : int {
    None = 0,
    MachineGun = 1,
    BoomR = 2,
    FlameThrower = 3,
    Minigun = 4,
    HawkX2 = 5,
    RX4 = 6,
    ModelG = 7,
    MrRed = 8,
    Plasmagun = 9,
    LightningGun = 10,
    Pulse = 11,
    ZBeam = 12,
};

// The guns appear again here under other numbers and partly other spellings. BoomR is 2 as a
// GunType and 5 here, so a plain cast would turn it into Armor, and FlameThrower is spelled
// Flamethrower here, so a name from one table may be absent from the other. Convert value by
// value.
enum class BoosterType : int {
    None = 0,
    Health = 1,
    Armor = 2,
    Money = 3,
    Minigun = 4,
    BoomR = 5,
    Flamethrower = 6,
    Machinegun = 7,
    HawkX2 = 8,
    RX4 = 9,
    ModelG = 10,
    MrRed = 11,
    Plasmagun = 12,
    LightningGun = 13,
    Pulse = 14,
    ZBeam = 15,
};

// There is no value 2: stored car lists rely on these numbers.
enum class PlayerCarType : int {
    // Zero is a real car, so an unset value has to be -1 and not a zeroed field.
    None = -1,
    Car_1 = 0,
    Car_2 = 1,
    // From here on the number equals the one in the name; the first two lie one below theirs.
    Car_3 = 3,
    Car_4 = 4,
    Car_5 = 5,
    Car_6 = 6,
    Car_7 = 7,
    Car_8 = 8,
    Car_9 = 9,
};

enum class CarDecorType : int { None = 0, Wheels = 1, Pipes = 2, Engine = 3, Bumper = 4 };

enum class LocationType : int {
    None = 0,
    Location1 = 1,
    Location2 = 2,
    Location3 = 3,
    Location4 = 4,
    Location5 = 5
};

// Character kinds.
enum class AnimationType : int {
    Player = -1,
    None = 0,
    CarDriver = 1,
    BikeDriver = 2,
    // The number 3 is not taken, so counting through the range meets a value without a name.
    Gunner = 4,
    CarSitter = 5,
    GunnerSitter = 6,
    Provoker = 7,
    RoofJumper = 8,
    BigBoss = 9,
    Shopkeeper = 10,
    DecorShopper = 11,
};

enum class ShootHitType : int { None = 0, CarHit = 1, CarDriver = 2, BaseHit = 3, BaseDriver = 4 };
enum class SupDropType : int { None = 0, GasCan = 1, MoneyBox = 2 };
enum class DropType : int { None = 0, LeftPart = 1, RightPart = 2, CentrePart = 3 };
// Unlike its neighbours this one has no None: a zeroed value already means Car.
enum class DriverDropType : int { Car = 0, Driver = 1, Base = 2 };

enum class OffsetType : int { None = 0, Dodge = 1, Hit = 2 };
enum class PlayerCarState : int { None = 0, Dodge = 1, Counter = 2 };
// LevelManager counts a base encounter as finished once the base's placer state is Exit.
enum class BaseState : int { None = 0, Entered = 1, Exit = 2 };
enum class ShopState : int { None = 0, Entered = 1 };

// NoBalls has no screen of its own.
enum class ScreenId : int { None = -1, Main = 0, Congrat = 1, LevelFailed = 2, NoBalls = 3 };
// None is 0 here, but in ScreenId 0 is the main screen and None is -1, so the two cannot be reset
// with the same number.
enum class PopupId : int { None = 0, Failed = 1, Settings = 2, CarPaint = 3, CarsGarage = 4, Rate = 5 };
// LevelManager sets MenuIdle while a road is prepared, Battle when the level starts, and
// BattleEnds after the last encounter if the level ends at the finish line and not at a shop.
enum class CameraState : int { None = 0, MenuIdle = 1, Battle = 2, BattleEnds = 3 };

// Rating banners.
enum class PerfectType : int {
    None = 0,
    Countered = 1,
    // Flawless to Good are the health ratings, best first; LevelManager gives them from 0.95, 0.7,
    // 0.3 and 0 of full health upwards.
    Flawless = 2,
    Perfect = 3,
    Excellent = 4,
    Good = 5,
    Headshot = 6,
    Dodged = 7,
};

enum class HintType : int { None = 0, Shoot = 1, Dodge = 2 };

// How the booster shop's slots start: free, all by video, or free only on level 2.
enum class BoosterShopVariant : int { Default = 0, AllReward = 1, FirstFree = 2 };

// The congratulations screen's endings.
enum class CongratStates : int {
    None = 0,
    Claim = 1,            // collect the level's coins
    GetNewCar = 2,        // the next car, for a video
    BossReward = 3,       // a chest that leads to the gun slots
    BossRewardTaken = 4,  // the gun slots are up
    TutorComplete = 5,    // the first level's chest and its gun slots
    ClaimX3 = 6,          // triple the coins for a video
    ClaimX3Done = 7,      // tripled, waiting for the collect
};

// Value names, for map keys in stored texts and for log lines.
// clang-format off
#define LF_ENUM_NAME(E, v) std::pair<E, const char*> { E::v, #v }
// clang-format on

template <>
struct EnumNames<CarType> {
    // The array size must match the number of entries. One entry too many does not compile, but
    // one too few compiles and leaves a zeroed pair with a null name at the end. The same holds
    // for the tables below.
    static constexpr std::array<std::pair<CarType, const char*>, 21> values{{
        LF_ENUM_NAME(CarType, Player),      LF_ENUM_NAME(CarType, None),
        LF_ENUM_NAME(CarType, CarOne),      LF_ENUM_NAME(CarType, CarTwo),
        LF_ENUM_NAME(CarType, CarThree),    LF_ENUM_NAME(CarType, CarFour),
        LF_ENUM_NAME(CarType, CarFive),     LF_ENUM_NAME(CarType, CarSix),
        LF_ENUM_NAME(CarType, JeepOne),     LF_ENUM_NAME(CarType, PoliceCarOne),
        LF_ENUM_NAME(CarType, VanOne),      LF_ENUM_NAME(CarType, BikeOne),
        LF_ENUM_NAME(CarType, BossTutor),   LF_ENUM_NAME(CarType, BossOne),
        LF_ENUM_NAME(CarType, BossTwo),     LF_ENUM_NAME(CarType, BossThree),
        LF_ENUM_NAME(CarType, BossFour),    LF_ENUM_NAME(CarType, CollectorOne),
        LF_ENUM_NAME(CarType, TutorCar),    LF_ENUM_NAME(CarType, EnemyBase),
        LF_ENUM_NAME(CarType, BoostersCar),
    }};
};

template <>
struct EnumNames<LevelType> {
    static constexpr std::array<std::pair<LevelType, const char*>, 5> values{{
        LF_ENUM_NAME(LevelType, None),
        LF_ENUM_NAME(LevelType, Level),
        LF_ENUM_NAME(LevelType, BonusLevel),
        LF_ENUM_NAME(LevelType, BossLevel),
        LF_ENUM_NAME(LevelType, BoosterShopLevel),
    }};
};

template <>
struct EnumNames<GunType> {
    static constexpr std::array<std::pair<GunType, const char*>, 13> values{{
        LF_ENUM_NAME(GunType, None),
        LF_ENUM_NAME(GunType, MachineGun),
        LF_ENUM_NAME(GunType, BoomR),
        LF_ENUM_NAME(GunType, FlameThrower),
        LF_ENUM_NAME(GunType, Minigun),
        LF_ENUM_NAME(GunType, HawkX2),
        LF_ENUM_NAME(GunType, RX4),
        LF_ENUM_NAME(GunType, ModelG),
        LF_ENUM_NAME(GunType, MrRed),
        LF_ENUM_NAME(GunType, Plasmagun),
        LF_ENUM_NAME(GunType, LightningGun),
        LF_ENUM_NAME(GunType, Pulse),
        LF_ENUM_NAME(GunType, ZBeam),
    }};
};

template <>
struct EnumNames<BoosterType> {
    static constexpr std::array<std::pair<BoosterType, const char*>, 16> values{{
        LF_ENUM_NAME(BoosterType, None),
        LF_ENUM_NAME(BoosterType, Health),
        LF_ENUM_NAME(BoosterType, Armor),
        LF_ENUM_NAME(BoosterType, Money),
        LF_ENUM_NAME(BoosterType, Minigun),
        LF_ENUM_NAME(BoosterType, BoomR),
        LF_ENUM_NAME(BoosterType, Flamethrower),
        LF_ENUM_NAME(BoosterType, Machinegun),
        LF_ENUM_NAME(BoosterType, HawkX2),
        LF_ENUM_NAME(BoosterType, RX4),
        LF_ENUM_NAME(BoosterType, ModelG),
        LF_ENUM_NAME(BoosterType, MrRed),
        LF_ENUM_NAME(BoosterType, Plasmagun),
        LF_ENUM_NAME(BoosterType, LightningGun),
        LF_ENUM_NAME(BoosterType, Pulse),
        LF_ENUM_NAME(BoosterType, ZBeam),
    }};
};

template <>
struct EnumNames<PlayerCarType> {
    // Number 2 has no entry, so EnumText gives it back as the text 2.
    static constexpr std::array<std::pair<PlayerCarType, const char*>, 10> values{{
        LF_ENUM_NAME(PlayerCarType, None),
        LF_ENUM_NAME(PlayerCarType, Car_1),
        LF_ENUM_NAME(PlayerCarType, Car_2),
        LF_ENUM_NAME(PlayerCarType, Car_3),
        LF_ENUM_NAME(PlayerCarType, Car_4),
        LF_ENUM_NAME(PlayerCarType, Car_5),
        LF_ENUM_NAME(PlayerCarType, Car_6),
        LF_ENUM_NAME(PlayerCarType, Car_7),
        LF_ENUM_NAME(PlayerCarType, Car_8),
        LF_ENUM_NAME(PlayerCarType, Car_9),
    }};
};

template <>
struct EnumNames<CarDecorType> {
    static constexpr std::array<std::pair<CarDecorType, const char*>, 5> values{{
        LF_ENUM_NAME(CarDecorType, None),
        LF_ENUM_NAME(CarDecorType, Wheels),
        LF_ENUM_NAME(CarDecorType, Pipes),
        LF_ENUM_NAME(CarDecorType, Engine),
        LF_ENUM_NAME(CarDecorType, Bumper),
    }};
};

template <>
struct EnumNames<LocationType> {
    static constexpr std::array<std::pair<LocationType, const char*>, 6> values{{
        LF_ENUM_NAME(LocationType, None),
        LF_ENUM_NAME(LocationType, Location1),
        LF_ENUM_NAME(LocationType, Location2),
        LF_ENUM_NAME(LocationType, Location3),
        LF_ENUM_NAME(LocationType, Location4),
        LF_ENUM_NAME(LocationType, Location5),
    }};
};

template <>
struct EnumNames<AnimationType> {
    static constexpr std::array<std::pair<AnimationType, const char*>, 12> values{{
        LF_ENUM_NAME(AnimationType, Player),
        LF_ENUM_NAME(AnimationType, None),
        LF_ENUM_NAME(AnimationType, CarDriver),
        LF_ENUM_NAME(AnimationType, BikeDriver),
        LF_ENUM_NAME(AnimationType, Gunner),
        LF_ENUM_NAME(AnimationType, CarSitter),
        LF_ENUM_NAME(AnimationType, GunnerSitter),
        LF_ENUM_NAME(AnimationType, Provoker),
        LF_ENUM_NAME(AnimationType, RoofJumper),
        LF_ENUM_NAME(AnimationType, BigBoss),
        LF_ENUM_NAME(AnimationType, Shopkeeper),
        LF_ENUM_NAME(AnimationType, DecorShopper),
    }};
};

template <>
struct EnumNames<ShootHitType> {
    static constexpr std::array<std::pair<ShootHitType, const char*>, 5> values{{
        LF_ENUM_NAME(ShootHitType, None),
        LF_ENUM_NAME(ShootHitType, CarHit),
        LF_ENUM_NAME(ShootHitType, CarDriver),
        LF_ENUM_NAME(ShootHitType, BaseHit),
        LF_ENUM_NAME(ShootHitType, BaseDriver),
    }};
};

template <>
struct EnumNames<ScreenId> {
    // None is listed like any other value, so it is written by name and not as -1.
    static constexpr std::array<std::pair<ScreenId, const char*>, 5> values{{
        LF_ENUM_NAME(ScreenId, None),
        LF_ENUM_NAME(ScreenId, Main),
        LF_ENUM_NAME(ScreenId, Congrat),
        LF_ENUM_NAME(ScreenId, LevelFailed),
        LF_ENUM_NAME(ScreenId, NoBalls),
    }};
};

template <>
struct EnumNames<PopupId> {
    static constexpr std::array<std::pair<PopupId, const char*>, 6> values{{
        LF_ENUM_NAME(PopupId, None),
        LF_ENUM_NAME(PopupId, Failed),
        LF_ENUM_NAME(PopupId, Settings),
        LF_ENUM_NAME(PopupId, CarPaint),
        LF_ENUM_NAME(PopupId, CarsGarage),
        LF_ENUM_NAME(PopupId, Rate),
    }};
};

template <>
struct EnumNames<CameraState> {
    static constexpr std::array<std::pair<CameraState, const char*>, 4> values{{
        LF_ENUM_NAME(CameraState, None),
        LF_ENUM_NAME(CameraState, MenuIdle),
        LF_ENUM_NAME(CameraState, Battle),
        LF_ENUM_NAME(CameraState, BattleEnds),
    }};
};

template <>
struct EnumNames<OffsetType> {
    static constexpr std::array<std::pair<OffsetType, const char*>, 3> values{{
        LF_ENUM_NAME(OffsetType, None),
        LF_ENUM_NAME(OffsetType, Dodge),
        LF_ENUM_NAME(OffsetType, Hit),
    }};
};

template <>
struct EnumNames<PerfectType> {
    static constexpr std::array<std::pair<PerfectType, const char*>, 8> values{{
        LF_ENUM_NAME(PerfectType, None),
        LF_ENUM_NAME(PerfectType, Countered),
        LF_ENUM_NAME(PerfectType, Flawless),
        LF_ENUM_NAME(PerfectType, Perfect),
        LF_ENUM_NAME(PerfectType, Excellent),
        LF_ENUM_NAME(PerfectType, Good),
        LF_ENUM_NAME(PerfectType, Headshot),
        LF_ENUM_NAME(PerfectType, Dodged),
    }};
};

template <>
struct EnumNames<CongratStates> {
    static constexpr std::array<std::pair<CongratStates, const char*>, 8> values{{
        LF_ENUM_NAME(CongratStates, None),
        LF_ENUM_NAME(CongratStates, Claim),
        LF_ENUM_NAME(CongratStates, GetNewCar),
        LF_ENUM_NAME(CongratStates, BossReward),
        LF_ENUM_NAME(CongratStates, BossRewardTaken),
        LF_ENUM_NAME(CongratStates, TutorComplete),
        LF_ENUM_NAME(CongratStates, ClaimX3),
        LF_ENUM_NAME(CongratStates, ClaimX3Done),
    }};
};

#undef LF_ENUM_NAME

// The value's name, or its number when it has none (a remote text may carry any number).
template <NamedEnum E>
std::string EnumText(E value) {
    // CarType 6 gives CarSix, while 7, which no entry has, falls through and gives the text 7.
    if (const char* name = EnumName(value)) return name;
    // Going through the enumeration's own underlying type keeps the sign, so an unlisted -5 reads
    // as -5.
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

}  // namespace lf
