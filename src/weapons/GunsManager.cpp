#include "weapons/GunsManager.h"

#include <algorithm>

#include "core/RemoteGameConfig.h"
#include "core/RemoteList.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/json/JsonRecords.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/sdk/PublisherSdk.h"

namespace lf {

namespace {

// A stored or remote list of gun numbers; false for empty or unreadable text. Numbers that name no
// gun, and repeats, are left out; `dropped` says whether there were any.
bool ParseGunList(const std::string& text, std::vector<GunType>& out, bool& dropped) {
    dropped = false;
    if (text.empty()) return false;
    std::vector<GunType> read;
    if (!JsonRecords::ReadList(text, read)) return false;
    std::vector<GunType> list;
    for (GunType t : read) {
        if (t != GunType::None && EnumName(t) && std::find(list.begin(), list.end(), t) == list.end()) {
            list.push_back(t);
        } else {
            dropped = true;
        }
    }
    out = std::move(list);
    return true;
}

}  // namespace

const std::vector<GunType>& GunsManager::UnlockedGuns() {
    if (unlockedGuns) return *unlockedGuns;
    const std::string& remoteDefault = RemoteGameConfig::Current().defaultUnlockedGuns;
    const std::string stored = PrefsStore::Instance().GetString(UNLOCKED_GUNS, remoteDefault);
    std::vector<GunType> list;
    bool dropped = false;
    if (!stored.empty() && !ParseGunList(stored, list, dropped)) {
        Log::Error("stored " + std::string(UNLOCKED_GUNS) + " is not a JSON list; using the default guns");
    } else if (!stored.empty()) {
        if (dropped) {
            const std::string source = PrefsStore::Instance().HasKey(UNLOCKED_GUNS)
                                           ? "stored " + std::string(UNLOCKED_GUNS)
                                           : std::string("remote defaultUnlockedGuns");
            Log::Error(source + " " + stored + " names unknown or repeated guns; they are left out");
        }
        unlockedGuns = std::move(list);
        return *unlockedGuns;
    }
    if (!ParseGunList(remoteDefault, list, dropped)) {
        if (!remoteDefault.empty()) Log::Error("remote defaultUnlockedGuns is not a JSON list; using the built-in one");
        ParseGunList(RemoteGameConfig{}.defaultUnlockedGuns, list, dropped);
    } else if (dropped) {
        Log::Error("remote defaultUnlockedGuns names unknown or repeated guns; they are left out");
    }
    unlockedGuns = std::move(list);
    return *unlockedGuns;
}

void GunsManager::SetUnlockedGuns(std::vector<GunType> list) {
    unlockedGuns = std::move(list);
    PrefsStore& prefs = PrefsStore::Instance();
    prefs.SetString(UNLOCKED_GUNS, JsonRecords::Write(*unlockedGuns));
    prefs.Save();
}

bool GunsManager::IsGunUnlocked(GunType type) {
    const auto& list = UnlockedGuns();
    return std::find(list.begin(), list.end(), type) != list.end();
}

std::vector<GunConfig*> GunsManager::GetAllLockedGuns() {
    std::vector<GunConfig*> locked;
    for (GunConfig& c : GunsConfig())
        if (!IsGunUnlocked(c.type)) locked.push_back(&c);
    return locked;
}

void GunsManager::UnlockNewGun(GunType type) {
    if (IsGunUnlocked(type)) return;
    std::vector<GunType> list = UnlockedGuns();
    list.push_back(type);
    SetUnlockedGuns(std::move(list));
    PublisherSdk::Get().ItemAcquired("Gun_" + EnumText(type), "unlock");
    OnNewGunUnlocked.Invoke(type);
    forcedGuns.push_back(type);
}

const char* GunsManager::CheckGunConfig(const GunConfig& c) {
    if (c.type == GunType::None || !EnumName(c.type)) return "no such gun type";
    for (float v : {c.damage, c.blowDamage, c.shotCD, c.shotFlySpeed, c.reloadCD, c.shotDelay})
        if (v < 0.f) return "a negative damage or time";
    if (c.clipSize < 0 || c.clipLeft < 0) return "a negative clip";
    return nullptr;
}

std::vector<GunConfig>& GunsManager::GunsConfig() {
    if (gunsConfig) return *gunsConfig;
    std::vector<GunConfig> list, dropped;
    if (!RemoteList<GunConfig>::ParseEntries(RemoteGameConfig::Current().GunsConfig, "GunsConfig", list,
                                             dropped, CheckGunConfig)) {
        gunsConfig = _gunConfigs;
        return *gunsConfig;
    }
    // A gun whose remote entry was left out keeps its built-in one, so no gun silently loses its
    // damage; guns the remote list doesn't name at all are not in the game, as the list says.
    for (const GunConfig& bad : dropped) {
        const auto has = [&](const std::vector<GunConfig>& l) {
            return std::any_of(l.begin(), l.end(), [&](const GunConfig& c) { return c.type == bad.type; });
        };
        if (has(list)) continue;
        for (const GunConfig& builtIn : _gunConfigs) {
            if (builtIn.type != bad.type) continue;
            list.push_back(builtIn);
            break;
        }
    }
    gunsConfig = std::move(list);
    return *gunsConfig;
}

GunConfig* GunsManager::GetGunConfigByType(GunType type) {
    for (GunConfig& c : GunsConfig())
        if (c.type == type) return &c;
    return nullptr;
}

const Template<GunBase>* GunsManager::GetGunLinkByType(GunType type) const {
    for (const GunLink& g : allGuns)
        if (g.type == type) return &g.link;
    return nullptr;
}

void GunsManager::SetGunOnCd(GunType type) {
    if (IsGunOnCd(type)) return;
    const GunConfig* config = GetGunConfigByType(type);
    // Callers only pass guns the player carries; a stray type reloads at once rather than crash.
    const float cd = config ? config->reloadCD : 0.f;
    onCd.push_back(GunCd{type, cd, cd});
    // A cooldown added while the routine walks the list is picked up by that same routine.
    if (!tickingCooldowns) StartCooldownRoutine();
}

bool GunsManager::IsGunOnCd(GunType type) const {
    return std::any_of(onCd.begin(), onCd.end(), [type](const GunCd& c) { return c.type == type; });
}

void GunsManager::RemoveGunsCd() {
    StopRoutine(cooldownRoutine);
    // Handlers may start new cooldowns; only the ones running now are reported and cleared.
    std::vector<GunCd> done;
    done.swap(onCd);
    for (size_t i = done.size(); i-- > 0;) OnCooldownProgress.Invoke(done[i].type, true, 0.f);
}

void GunsManager::ForgetLoaded() {
    unlockedGuns.reset();
    gunsConfig.reset();
}

void GunsManager::OnDisable() {
    // Routines die with the disable; the next SetGunOnCd must start a fresh one.
    cooldownRoutine = {};
}

void GunsManager::StartCooldownRoutine() {
    StopRoutine(cooldownRoutine);
    cooldownRoutine = StartRoutine(CooldownRoutine());
}

bool GunsManager::TickCooldowns(float dt) {
    if (onCd.empty()) return false;
    tickingCooldowns = true;
    for (size_t i = onCd.size(); i-- > 0;) {
        if (i >= onCd.size()) continue;  // a handler removed the cooldowns
        GunCd& cd = onCd[i];
        cd.leftCd -= dt;
        const GunType type = cd.type;
        if (cd.leftCd <= 0.f) {
            onCd.erase(onCd.begin() + static_cast<std::ptrdiff_t>(i));
            OnCooldownProgress.Invoke(type, true, 0.f);
        } else {
            const float progress = cd.fullCd > 0.f ? cd.leftCd / cd.fullCd : 0.f;
            OnCooldownProgress.Invoke(type, false, progress);
        }
    }
    tickingCooldowns = false;
    return true;
}

Routine GunsManager::CooldownRoutine() {
    for (;;) {
        co_await NextFrame();
        // Scaled time: slow motion slows reloading.
        if (!TickCooldowns(Time::DeltaTime())) break;
    }
}

}  // namespace lf
