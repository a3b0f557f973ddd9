#pragma once
#include <array>
#include <string_view>

namespace lf {

// Keys of the sound table that the game plays by name (the sound manager's own keys, such as the
// click, the part hit, the enemy gun and the explosion, are played through its own calls). A
// trailing S names the slow-motion variant, played while the time scale is below 1.
namespace SoundKeys {

// Not chop: the long-voice rotation.
inline constexpr std::string_view Change = "KZchange";
inline constexpr std::string_view Headshot = "KZheadshot";
inline constexpr std::string_view Crush = "KZcrush";
inline constexpr std::string_view Attack = "KZattack";
inline constexpr std::string_view Cash = "KZcash";
inline constexpr std::string_view AttackPolice = "KZattack2";
// Chop: the short-voice rotation.
inline constexpr std::string_view PushHit = "KZhit";

// The player's guns, all chop.
inline constexpr std::string_view GunDefault = "KZminigun";
inline constexpr std::string_view GunDefaultSlow = "KZminigunS";
inline constexpr std::string_view GunMinigun = "KZGunMinigun";
inline constexpr std::string_view GunMinigunSlow = "KZGunMinigunS";
inline constexpr std::string_view GunModelG = "KZGunModelG";
inline constexpr std::string_view GunModelGSlow = "KZGunModelGS";
// The letter after "KZGun" is the Cyrillic em (U+041C), as in the sound table.
inline constexpr std::string_view GunMrRed = "KZGun\u041CrRed";
inline constexpr std::string_view GunMrRedSlow = "KZGun\u041CrRedS";
inline constexpr std::string_view GunFlameThrower = "KZGunFlameThrower";
inline constexpr std::string_view GunFlameThrowerSlow = "KZGunFlameThrowerS";
inline constexpr std::string_view GunRocketLauncher = "KZGunRocketLauncher";
inline constexpr std::string_view GunRocketLauncherSlow = "KZGunRocketLauncherS";
inline constexpr std::string_view GunRocketDelay = "KZGunRocketDelay";
inline constexpr std::string_view GunRocketDelaySlow = "KZGunRocketDelayS";
inline constexpr std::string_view GunPlasmagun = "KZGunPlasmagun";
inline constexpr std::string_view GunPlasmagunSlow = "KZGunPlasmagunS";
inline constexpr std::string_view GunLightning = "KZGunLightning";
inline constexpr std::string_view GunLightningSlow = "KZGunLightningS";
inline constexpr std::string_view GunPulse = "KZGunPulse";
inline constexpr std::string_view GunPulseSlow = "KZGunPulseS";
inline constexpr std::string_view GunZBeam = "KZGunZBeam";
inline constexpr std::string_view GunZBeamSlow = "KZGunZBeamS";

// Every key above, for checking a sound table against them.
inline constexpr std::array All{Change,
                                Headshot,
                                Crush,
                                Attack,
                                Cash,
                                AttackPolice,
                                PushHit,
                                GunDefault,
                                GunDefaultSlow,
                                GunMinigun,
                                GunMinigunSlow,
                                GunModelG,
                                GunModelGSlow,
                                GunMrRed,
                                GunMrRedSlow,
                                GunFlameThrower,
                                GunFlameThrowerSlow,
                                GunRocketLauncher,
                                GunRocketLauncherSlow,
                                GunRocketDelay,
                                GunRocketDelaySlow,
                                GunPlasmagun,
                                GunPlasmagunSlow,
                                GunLightning,
                                GunLightningSlow,
                                GunPulse,
                                GunPulseSlow,
                                GunZBeam,
                                GunZBeamSlow};

}  // namespace SoundKeys

}  // namespace lf
