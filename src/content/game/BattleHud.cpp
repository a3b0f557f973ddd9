/*
 * Keeps the main screen in step with the fight by listening to level, health, damage and rating
 * events while enabled. ShowBattle switches between the two faces and refreshes the player's bars
 * and level text, while Update only times the rating banner. Widgets are optional: each is checked
 * for null before use.
 */
#include "content/game/BattleHud.h"

#include <algorithm>

#include "core/LevelManager.h"
#include "core/PlayerManager.h"
#include "crews/CarViewBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace lf {

void BattleHud::OnEnable() {
    levelStart = LevelManager::OnLevelStart.Subscribe([this] { ShowBattle(true); });
    hpChanged = PlayerManager::OnPlayerHpChanged.Subscribe([this] { RefreshPlayerBars(); });
    carDamaged = CarViewBase::OnCarDamaged.Subscribe([this](bool isBot, float fraction) {
        // The event's fraction drives the enemy bar only. For the player it is ignored and both
        // bars are read again from PlayerData, which holds armor as well as health.
        if (isBot) {
            if (enemyFill) enemyFill->FillAmount = std::clamp(fraction, 0.f, 1.f);
        } else {
            RefreshPlayerBars();
        }
    });
    perfect = LevelManager::OnPerfect.Subscribe([this](PerfectType type) { ShowBanner(type); });
    // A level start raised before the subscription would be missed, so the face is picked from the
    // current state; with no LevelManager the menu shows.
    const LevelManager* levels = LevelManager::Instance();
    ShowBattle(levels && levels->IsLevelStarted);
}

// The handlers capture this, so they are released here and subscribed afresh on the next enable.
void BattleHud::OnDisable() {
    levelStart.Reset();
    hpChanged.Reset();
    carDamaged.Reset();
    perfect.Reset();
}

void BattleHud::Update() {
    if (bannerLeft <= 0.f) return;
    // Unscaled time keeps the banner up equally long when game time is slowed or paused.
    bannerLeft -= Time::UnscaledDeltaTime();
    if (bannerLeft <= 0.f && banner) banner->GetGameObject()->SetActive(false);
}

void BattleHud::ShowBattle(bool battle) {
    if (menuFace) menuFace->SetActive(!battle);
    if (battleFace) battleFace->SetActive(battle);
    // bannerLeft is left running here; Update merely hides the banner again when it runs out.
    if (banner && !battle) banner->GetGameObject()->SetActive(false);
    RefreshPlayerBars();
    RefreshLevel();
}

// Gives for example "LEVEL 7  BOSS". Without a manager or a level config only the number is shown.
void BattleHud::RefreshLevel() {
    if (!levelLabel) return;
    const LevelManager* levels = LevelManager::Instance();
    std::string text = "LEVEL " + std::to_string(PlayerManager::PlayerLevel());
    if (levels && levels->CurrentLevelConfig()) {
        const LevelType type = levels->CurrentLevelConfig()->flow.type;
        if (type == LevelType::BossLevel) text += "  BOSS";
        if (type == LevelType::BonusLevel) text += "  BONUS";
    }
    levelLabel->SetText(text);
}

// Health of 30 out of 120 fills 0.25 of the bar. A maximum of zero gives an empty bar instead of a
// division by zero, and without a PlayerManager the bars keep their last fill.
void BattleHud::RefreshPlayerBars() {
    PlayerManager* pm = PlayerManager::Instance();
    if (!pm) return;
    const PlayerData& d = pm->CurrentData();
    if (healthFill)
        healthFill->FillAmount =
            d.MaxHealth > 0.f ? std::clamp(d.CurrentHealth / d.MaxHealth, 0.f, 1.f) : 0.f;
    if (armorFill)
        armorFill->FillAmount = d.MaxArmor > 0.f ? std::clamp(d.CurrentArmor / d.MaxArmor, 0.f, 1.f) : 0.f;
}

// A new name comes with a full bar, which stands until the next damage event; onFinish clears
// both.
void BattleHud::SetBotName(const std::string& name, bool onFinish) {
    if (enemyName) enemyName->SetText(onFinish ? std::string() : name);
    if (enemyFill) enemyFill->FillAmount = onFinish ? 0.f : 1.f;
}

const char* BattleHud::BannerText(PerfectType type) {
    switch (type) {
        case PerfectType::Countered:
            return "COUNTERED!";
        case PerfectType::Flawless:
            return "FLAWLESS!";
        case PerfectType::Perfect:
            return "PERFECT!";
        case PerfectType::Excellent:
            return "EXCELLENT!";
        case PerfectType::Good:
            return "GOOD";
        case PerfectType::Headshot:
            return "HEADSHOT!";
        case PerfectType::Dodged:
            return "DODGED!";
        case PerfectType::None:
            break;
    }
    return "";
}

// A rating that arrives while another is showing replaces its text and restarts the full
// BannerSeconds. None leaves the current banner alone.
void BattleHud::ShowBanner(PerfectType type) {
    if (!banner || type == PerfectType::None) return;
    banner->SetText(BannerText(type));
    banner->GetGameObject()->SetActive(true);
    bannerLeft = BannerSeconds;
}

}  // namespace lf
