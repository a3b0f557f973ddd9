#pragma once
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/tween/Ease.h"
#include "ui/GUIScreen.h"
#include "ui/PerfectTexts.h"
#include "ui/ProgressConfig.h"
#include "ui/SkullsConfig.h"
#include "ui/UIProgress.h"

namespace lf {

class ActiveGuns;
class Button;
class GameObject;
class Image;
class Label;
class RectTransform;
class ShopPanelHost;
class TutorialHint;

// The "Main" screen. Each time it is shown it is the menu (logo, world strip, buttons); the
// level's start turns it into the battle HUD (bars, enemy name, skulls, VS badge, world label,
// banners, first-level hints). It also hosts the booster-shop and decor-shop panels.
class MainScreen : public GUIScreen {
public:
    static constexpr const char* botSocket = "UiBot";
    static constexpr const char* botDeathSocket = "UiBotDeath";
    static constexpr const char* emmaSocket = "UiEmma";
    static constexpr const char* BONUS_IMAGE = "UiBonusLevel";
    static constexpr const char* BOSS_IMAGE = "UiBossLevel";
    static constexpr const char* BOOSTERSHOP_IMAGE = "UiBoosterLevel";
    static constexpr const char* VsSprite = "UiVs";
    static constexpr const char* VsBossSprite = "UiVsBoss";

    // Raised when the player closes the booster-shop panel.
    static inline Event<> OnBoosterShopClosed;

    // Tunables.
    float perfectShow = 0.2f;
    float perfectHide = 0.1f;
    float perfectHideDelay = 0.3f;
    float fadeTime = 0.5f;
    Ease fadeCurve = Ease::InQuad;

    // Scene references.
    Label* levelText = nullptr;
    GameObject* hintRoot = nullptr;
    GameObject* hintShoot = nullptr;
    GameObject* hintDodge = nullptr;
    GameObject* bounceRoot = nullptr;
    UIProgress playerProgress;
    UIProgress botProgress;
    RectTransform* logoRoot = nullptr;
    Image* vsRoot = nullptr;
    std::vector<SkullsConfig> _skulls;
    GameObject* skullsRoot = nullptr;
    GameObject* collectorsRoot = nullptr;
    Label* collectorCoins = nullptr;
    Image* fakeFade = nullptr;
    RectTransform* btnsRoot = nullptr;
    GameObject* optRoot = nullptr;
    ProgressConfig worldProgress;
    GameObject* worldProgressRoot = nullptr;
    RectTransform* perfectRoot = nullptr;
    std::vector<Label*> perfectFields;
    std::vector<PerfectTexts> perfectTexts;
    GameObject* mainView = nullptr;
    ShopPanelHost* boostersShopView = nullptr;
    ShopPanelHost* decorShopView = nullptr;
    GameObject* boostersView = nullptr;  // the active-gun panel
    ActiveGuns* _activeGuns = nullptr;
    GameObject* newDecorNotice = nullptr;
    Template<TutorialHint> _tutorHintLink;
    Button* optionsButton = nullptr;
    Button* carsButton = nullptr;
    Button* paintButton = nullptr;
    Button* boosterShopCloseButton = nullptr;
    Button* decorShopCloseButton = nullptr;

    // The screen with id Main, or null when the scene has no screen manager or no such screen.
    static MainScreen* Find();

    void Show(bool immediately, std::function<void()> action) override;
    void Hide(bool immediately, std::function<void()> action) override;

    void SetBotName(const std::string& nextName, bool onFinish);
    void DisplayMoneyRoot();
    void ShowDodgeHint();
    void HideDodgeHint();
    void UpdateSkullsCount();
    void UpdateWorldProgress();
    void UpdatePlayerHP();
    void UpdateColors();
    void ShowPreGameScreen(bool show);
    void ShowPerfect(PerfectType type);
    void ShowHint();
    void StopTutor();
    void CheckNewTutor();

    // A cash box paid: the counter shows the level's coins so far.
    void OnAddedCoins();
    // A hit on an enemy base: the enemy bar shows its crew's health.
    void OnBaseDamaged(float fill);
    // Handlers of events whose owners arrive with the booster car, decor shop and unlock store;
    // they subscribe these when they exist.
    void OnDisplayBoosterShop();
    void OnBoosterTaken(BoosterType type, int count);
    void OnShopStateChanged(ShopState state);
    void OnNewDecorAvailable(bool available);

    // Buttons.
    void OnOptionsClick();
    void OnCarsClick();
    void OnPaintClick();
    void OnBoosterShopClose();
    void OnDecorShopClose();

    HintType CurrentHint() const { return currentHint; }
    void SetCurrentHint(HintType hint);
    bool BoosterShopOpened() const { return boosterShopOpened; }
    bool DecorShopOpened() const { return decorShopOpened; }
    bool IsFirstMainScreen() const { return isFirstMainScreen; }
    bool DodgeHintOn() const { return dodgeHint; }
    bool HintRoutineRunning() const { return static_cast<bool>(hintRoutine); }
    TutorialHint* TutorHint() const { return tutorHintInst; }
    // The banner entry of a type, or null (the scene is expected to hold one per type).
    const PerfectTexts* FindPerfectTexts(PerfectType type) const;

    static bool IsDodgeOn();
    static bool IsNewTutorialEnabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelStarted();
    void CancelFaceTweens();
    void SetBarFill(UIProgress& bar, float fill);
    Routine HintLoop();
    static void Click();

    bool boosterShopOpened = false;
    bool decorShopOpened = false;
    bool isFirstMainScreen = true;
    HintType currentHint = HintType::None;
    bool dodgeHint = false;
    RoutineHandle hintRoutine;
    TutorialHint* tutorHintInst = nullptr;

    Subscription levelStart;
    Subscription carDamaged;
    Subscription perfect;
    Subscription hpChanged;
    Subscription addedCoins;
    Subscription baseDamaged;
    Subscription moveStarted;
    Subscription newGunAdded;
    Subscription gunSelected;
    Subscription newDecor;
    Subscription shopState;
    Subscription displayBoosterShop;
    Subscription boosterTaken;
    std::vector<Subscription> buttons;
};

}  // namespace lf
