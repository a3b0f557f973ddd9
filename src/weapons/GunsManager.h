#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "platform/core/Event.h"
#include "platform/core/ManagerSingleton.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "weapons/GunCd.h"
#include "weapons/GunConfig.h"
#include "weapons/GunLink.h"

namespace lf {

class GunBase;

// The gun catalogue: the tuning of every gun, the gun templates, which guns the player has
// unlocked (stored under "UNLOCKED_GUNS" as a JSON array of type numbers), the guns unlocked
// since the last booster shop, and the reload cooldowns of emptied clips.
class GunsManager : public ManagerSingleton<GunsManager> {
public:
    static constexpr const char* UNLOCKED_GUNS = "UNLOCKED_GUNS";

    // Each frame per reloading gun: complete, progress = fraction still to wait (1 -> 0).
    static inline Event<GunType, bool, float> OnCooldownProgress;
    static inline Event<GunType> OnNewGunUnlocked;
    static inline Event<GunType> OnPlayerSelectActiveGun;

    // Scene-set.
    std::vector<GunLink> allGuns;
    // The built-in catalogue, used when the remote one is empty or unreadable, and for each gun
    // whose remote entry is left out (a member of the wrong kind, a negative time...).
    std::vector<GunConfig> _gunConfigs;

    // Why a remote entry can't be used, or nullptr.
    static const char* CheckGunConfig(const GunConfig& c);

    // Loaded on first use: the stored list, or the remote default when none is stored.
    const std::vector<GunType>& UnlockedGuns();
    bool IsGunUnlocked(GunType type);
    // Catalogue records whose gun is still locked, in catalogue order.
    std::vector<GunConfig*> GetAllLockedGuns();
    void UnlockNewGun(GunType type);

    // The shared record of that type (the same object every time), or null.
    GunConfig* GetGunConfigByType(GunType type);
    // The first template of that type, or null.
    const Template<GunBase>* GetGunLinkByType(GunType type) const;

    std::vector<GunType>& GetForcedGuns() { return forcedGuns; }
    void CleanForcedGuns() { forcedGuns.clear(); }

    void PlayerSelectedGun(GunType type) { OnPlayerSelectActiveGun.Invoke(type); }

    // Starts the reload of an emptied gun; a gun already reloading keeps its cooldown.
    void SetGunOnCd(GunType type);
    bool IsGunOnCd(GunType type) const;
    // Every reloading gun is reported as reloaded at once (the level is over).
    void RemoveGunsCd();
    const std::vector<GunCd>& GunsOnCd() const { return onCd; }

    // Drops what was read on first use, so the next read sees the store and remote config again.
    void ForgetLoaded();

protected:
    void OnDisable() override;

private:
    std::vector<GunConfig>& GunsConfig();
    void SetUnlockedGuns(std::vector<GunType> list);
    void StartCooldownRoutine();
    Routine CooldownRoutine();
    // One pass over the running cooldowns; false once there are none.
    bool TickCooldowns(float dt);

    std::vector<GunCd> onCd;
    std::vector<GunType> forcedGuns;
    std::optional<std::vector<GunType>> unlockedGuns;
    // Resolved once; never resized afterwards, so handed-out records stay put.
    std::optional<std::vector<GunConfig>> gunsConfig;
    RoutineHandle cooldownRoutine;
    bool tickingCooldowns = false;
};

}  // namespace lf
