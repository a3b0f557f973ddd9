#pragma once
#include <span>
#include <string>
#include <string_view>

namespace lf {

// Tuning the publisher can change without a new build. The SDK delivers it as one JSON object;
// members it leaves out keep the defaults below. JSON-valued members stay text here: each reader
// parses its own on first use (RemoteList) and keeps the result until the game closes.
struct RemoteGameConfig {
    int some_param = 0;
    float other_param = 2.f;
    std::string string_param;
    int IsBloodOn = 1;
    std::string PredefFlow;
    std::string RandomFlow;
    std::string HealthConfig;
    int HitOutline = 1;
    int OutlineSize = 5;
    int IsDodgeOn = 1;
    int paintCost = 100;
    int NewCarProgress = 5;
    float NoThxDelay = 3.f;
    float HeadHitMp = 10.f;
    float BlowSlowMoChance = 30.f;
    float GasCanChance = 30.f;
    int PerfectDisplayOn = 1;
    int PerfectSoundOn = 1;
    int MultithreadedExtrude = 1;
    int RefreshGenerator = 0;
    float BikersHelmed = 80.f;
    float GasCanBikeChance = 30.f;
    float GunSoundCd = 0.2f;
    int ShowHitMp = 10;
    float MoneyDropChance = 30.f;
    float BaseCanChance = 30.f;
    float BaseMoneyChance = 30.f;
    float AppartSoundCd = 0.2f;
    float JumperDamage = 20.f;
    std::string HealthCharsConfig;
    std::string GunsConfig;
    std::string BoostersConfig;
    float defaultHealth = 300.f;
    float defaultArmor = 0.f;
    float ressurectHealth = 300.f;
    float HitMPPart = 2.f;
    float HitMPChar = 2.f;
    float HitMPCharHead = 3.f;
    std::string decorCost;
    std::string defaultUnlockedGuns = "[1,2,7]";
    int MaxGunsInShop = 2;
    int BossRewardCoins = 100;
    std::string LevelBoosterCars = "[0,5]";
    int LevelBonus = 3;
    int LevelBoss = 7;
    std::string LevelDecorShop = "[1,5]";
    float ThornsDamageMp = 1.5f;
    float ThornsChance = 20.f;
    int ThornsLevelOpen = 5;
    int BoosterShopVar = 0;
    float CarRoofHP = 5.f;
    int IsTripleClaimAvailable = 1;
    int DecorVideoSlots = 1;
    int BossGunsCount = 2;
    int ContinueArmor = 20;
    int MaxBonusCoins = 40;
    int DecorUpgradeOn = 0;
    std::string DecorUpgradeCost = "[90,130,180,250,320]";
    int MaxDecorUpgrade = 5;
    int DecorLevelHP = 5;
    int DecorUpgradeVideoSlots = 1;
    int NewTutorialHintOn = 0;
    float damageMpBase = 1.f;
    float damageMpStep = 0.3f;
    float damageMpMax = 1.f;
    int damageMpAfterLvl = 8;

    // The record the SDK holds now. Re-read only when the SDK's text changes, so callers may ask
    // at the moment of use. Unknown members are logged once per name.
    static const RemoteGameConfig& Current();
    // Parses one remote text; text that is not a JSON object leaves every default, with a log line,
    // and a number out of its member's range keeps that member's default, with a log line.
    static RemoteGameConfig FromJson(std::string_view text);

    // The valid range of a numeric member; members not listed (switches, level slots, the unread
    // ones) take any value.
    struct Range {
        const char* member;
        double min, max;
    };
    static std::span<const Range> Ranges();

    // clamp(base + step * levels, base, max): applies to enemy guns, rams and crew shots.
    float EnemyDamageMultiplier(int difficultyLevelsComplete) const;
    // Booster-shop variant 0 Default, 1 AllReward, 2 FirstFree; anything else is Default.
    int BoosterShopVariantIndex() const;
};

template <class V>
void Describe(RemoteGameConfig& r, V& v) {
    v("some_param", r.some_param);
    v("other_param", r.other_param);
    v("string_param", r.string_param);
    v("IsBloodOn", r.IsBloodOn);
    v("PredefFlow", r.PredefFlow);
    v("RandomFlow", r.RandomFlow);
    v("HealthConfig", r.HealthConfig);
    v("HitOutline", r.HitOutline);
    v("OutlineSize", r.OutlineSize);
    v("IsDodgeOn", r.IsDodgeOn);
    v("paintCost", r.paintCost);
    v("NewCarProgress", r.NewCarProgress);
    v("NoThxDelay", r.NoThxDelay);
    v("HeadHitMp", r.HeadHitMp);
    v("BlowSlowMoChance", r.BlowSlowMoChance);
    v("GasCanChance", r.GasCanChance);
    v("PerfectDisplayOn", r.PerfectDisplayOn);
    v("PerfectSoundOn", r.PerfectSoundOn);
    v("MultithreadedExtrude", r.MultithreadedExtrude);
    v("RefreshGenerator", r.RefreshGenerator);
    v("BikersHelmed", r.BikersHelmed);
    v("GasCanBikeChance", r.GasCanBikeChance);
    v("GunSoundCd", r.GunSoundCd);
    v("ShowHitMp", r.ShowHitMp);
    v("MoneyDropChance", r.MoneyDropChance);
    v("BaseCanChance", r.BaseCanChance);
    v("BaseMoneyChance", r.BaseMoneyChance);
    v("AppartSoundCd", r.AppartSoundCd);
    v("JumperDamage", r.JumperDamage);
    v("HealthCharsConfig", r.HealthCharsConfig);
    v("GunsConfig", r.GunsConfig);
    v("BoostersConfig", r.BoostersConfig);
    v("defaultHealth", r.defaultHealth);
    v("defaultArmor", r.defaultArmor);
    v("ressurectHealth", r.ressurectHealth);
    v("HitMPPart", r.HitMPPart);
    v("HitMPChar", r.HitMPChar);
    v("HitMPCharHead", r.HitMPCharHead);
    v("decorCost", r.decorCost);
    v("defaultUnlockedGuns", r.defaultUnlockedGuns);
    v("MaxGunsInShop", r.MaxGunsInShop);
    v("BossRewardCoins", r.BossRewardCoins);
    v("LevelBoosterCars", r.LevelBoosterCars);
    v("LevelBonus", r.LevelBonus);
    v("LevelBoss", r.LevelBoss);
    v("LevelDecorShop", r.LevelDecorShop);
    v("ThornsDamageMp", r.ThornsDamageMp);
    v("ThornsChance", r.ThornsChance);
    v("ThornsLevelOpen", r.ThornsLevelOpen);
    v("BoosterShopVar", r.BoosterShopVar);
    v("CarRoofHP", r.CarRoofHP);
    v("IsTripleClaimAvailable", r.IsTripleClaimAvailable);
    v("DecorVideoSlots", r.DecorVideoSlots);
    v("BossGunsCount", r.BossGunsCount);
    v("ContinueArmor", r.ContinueArmor);
    v("MaxBonusCoins", r.MaxBonusCoins);
    v("DecorUpgradeOn", r.DecorUpgradeOn);
    v("DecorUpgradeCost", r.DecorUpgradeCost);
    v("MaxDecorUpgrade", r.MaxDecorUpgrade);
    v("DecorLevelHP", r.DecorLevelHP);
    v("DecorUpgradeVideoSlots", r.DecorUpgradeVideoSlots);
    v("NewTutorialHintOn", r.NewTutorialHintOn);
    v("damageMpBase", r.damageMpBase);
    v("damageMpStep", r.damageMpStep);
    v("damageMpMax", r.damageMpMax);
    v("damageMpAfterLvl", r.damageMpAfterLvl);
}

}  // namespace lf
