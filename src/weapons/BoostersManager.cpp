/*
 * Resolves the booster catalogue, picks what a shop may offer and hands what the player takes to
 * PlayerManager. BoostersCfg settles on the remote or the scene list at first use and caches it;
 * offers and GetBoosterConfigByType read that cache, while the gun look-ups read the scene list
 * directly. Offers and returned configs point into these lists, so they hold only until the list
 * is changed or ForgetLoaded is called.
 */
#include "weapons/BoostersManager.h"

#include <algorithm>
#include <string>

#include "core/PlayerManager.h"
#include "core/RemoteGameConfig.h"
#include "core/RemoteList.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "ui/BoosterShopSlot.h"
#include "weapons/GunsManager.h"

namespace lf {

namespace {

// Gun boosters are every type from the minigun on, except the machine gun every car carries.
bool GrantsGun(BoosterType type) {
    // Depends on the order of the enum: a type added after Minigun is treated as a gun by
    // TakeBooster unless it has its own case there.
    return type >= BoosterType::Minigun && type != BoosterType::Machinegun;
}

// Remote entries that could break an offer (an unknown type, negative amounts) are dropped.
void DropUnusable(std::vector<BoosterConfig>& list) {
    const auto before = list.size();
    std::erase_if(list, [](const BoosterConfig& c) { return !c.IsUsable(); });
    if (list.size() != before)
        Log::Error("remote BoostersConfig has entries with unknown types or negative grades; they are dropped");
}

int AnyGrade(const std::vector<int>& grades) {
    // The list must not be empty, which GetRandomBoosters ensures by skipping such boosters. The
    // upper bound has to be exclusive: three grades give index 0, 1 or 2.
    return grades[static_cast<size_t>(Random::Range(0, static_cast<int>(grades.size())))];
}

}  // namespace

void BoostersManager::OnEnable() {
    boosterTaken = BoosterShopSlot::OnBoosterTaken.Subscribe([this](BoosterType type, int count) {
        TakeBooster(type, count);
    });
}

void BoostersManager::OnDisable() {
    boosterTaken.Reset();
}

const std::vector<BoosterConfig>& BoostersManager::BoostersCfg() {
    // The optional tells "not resolved yet" from "resolved to an empty list", so an empty result
    // is not parsed again on each call.
    if (!boostersCfg) {
        std::vector<BoosterConfig> list;
        if (RemoteList<BoosterConfig>::Parse(RemoteGameConfig::Current().BoostersConfig, "BoostersConfig", list)) {
            DropUnusable(list);
        }
        // The scene's list also steps in when dropping unusable entries leaves nothing.
        boostersCfg = list.empty() ? _boosterConfigs : std::move(list);
    }
    return *boostersCfg;
}

const BoosterConfig* BoostersManager::GetBoosterConfigByType(BoosterType type) {
    for (const BoosterConfig& c : BoostersCfg())
        if (c.type == type) return &c;
    return nullptr;
}

const BoosterConfig* BoostersManager::GetBoosterConfigByGunType(GunType type) const {
    for (const BoosterConfig& c : _boosterConfigs)
        if (c.gunType == type) return &c;
    return nullptr;
}

bool BoostersManager::IsGunBooster(BoosterType type) const {
    for (const BoosterConfig& c : _boosterConfigs)
        if (c.type == type) return c.gunType != GunType::None;
    return false;
}

const BoosterUIColor* BoostersManager::GetColorPresetByType(BoosterType type) const {
    for (const BoosterUIColor& c : _boosterUiColors)
        if (c.type == type) return &c;
    return nullptr;
}

const BoosterUIColor* BoostersManager::GetColorPresetByGunType(GunType type) const {
    const BoosterConfig* booster = GetBoosterConfigByGunType(type);
    if (!booster) {
        Log::Error("no booster for gun type - " + EnumText(type));
        return nullptr;
    }
    return GetColorPresetByType(booster->type);
}

BoostersManager::Offer BoostersManager::GetRandomBoosters() {
    Offer offer;
    PlayerManager* pm = PlayerManager::Instance();
    if (!pm) {
        Log::Error("no PlayerManager: no boosters on offer");
        return offer;
    }
    const PlayerData& data = pm->CurrentData();
    const float h = data.HpProgress();
    const float a = data.ArmorProgress();
    GunsManager* guns = GunsManager::Instance();
    for (const BoosterConfig& c : BoostersCfg()) {
        // A booster without amounts has nothing to offer (the machine gun's entry).
        if (c.grades.empty()) continue;
        switch (c.type) {
            case BoosterType::Money:
                // Coins are held back while health is under half.
                if (h >= 0.5f) offer[&c] = AnyGrade(c.grades);
                break;
            case BoosterType::Health:
                // With grades 25, 50 and 100, health under half gets 100, from half up any of the
                // three, and full health no offer.
                if (!data.IsHPFull()) offer[&c] = h < 0.5f ? c.grades.back() : AnyGrade(c.grades);
                break;
            case BoosterType::Armor:
                if (data.IsArmorFull()) break;
                // The largest amount is certain only when armor is under 0.2 and health under 0.5;
                // armor 0.1 with health 0.7 still draws at random.
                if (a >= 0.2f)
                    offer[&c] = AnyGrade(c.grades);
                else
                    offer[&c] = h < 0.5f ? c.grades.back() : AnyGrade(c.grades);
                break;
            default: {
                // A locked gun is left out, and without a GunsManager so is every gun. A type with
                // no gun passes this test.
                if (c.gunType != GunType::None && !(guns && guns->IsGunUnlocked(c.gunType))) break;
                const auto held = data.currentBoosters.find(c.type);
                if (held == data.currentBoosters.end()) {
                    offer[&c] = AnyGrade(c.grades);
                    break;
                }
                // A gun already carried is offered only as a real increase of its shots.
                const auto more = std::find_if(c.grades.begin(), c.grades.end(),
                                               [&held](int g) { return g > held->second; });
                // Grades run smallest first, so this is the smallest real increase: holding 60
                // with grades 50, 100 and 200 offers 100, and holding 200 offers nothing.
                if (more != c.grades.end()) offer[&c] = *more;
                break;
            }
        }
    }
    return offer;
}

void BoostersManager::TakeBooster(BoosterType type, int count) {
    PlayerManager* pm = PlayerManager::Instance();
    if (!pm) {
        Log::Error("no PlayerManager: the booster " + EnumText(type) + " is lost");
        return;
    }
    switch (type) {
        case BoosterType::Health:
            pm->AddHealth(count);
            break;
        case BoosterType::Armor:
            pm->AddArmor(count, true);
            break;
        case BoosterType::Money:
            pm->AddCoins(count, "booster");
            break;
        default:
            // The machine gun and types below Minigun without a case are ignored.
            if (GrantsGun(type)) pm->AddGun(type, count);
            break;
    }
}

}  // namespace lf
