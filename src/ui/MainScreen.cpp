/*
 * Runs the menu and the in-level HUD as two faces of one screen, switched by ShowPreGameScreen:
 * Show brings up the menu face, and the level-start event swaps it for the HUD. While enabled, the
 * screen listens to game events and turns them into bar fills, skull icons, banners, hints and
 * shop panels. Most HUD parts appear from the completion of a tween that removes a menu part, so
 * cancelling or reordering those tweens changes what becomes visible. Callbacks that outlive a
 * call hold Ref handles and check them, and OnDisable drops the subscriptions.
 */
#include "ui/MainScreen.h"

#include <algorithm>
#include <string>

#include "core/ExtensionMethods.h"
#include "core/LevelManager.h"
#include "core/PlayerManager.h"
#include "core/RemoteGameConfig.h"
#include "crews/CarViewBase.h"
#include "feedback/AtlasManager.h"
#include "feedback/SoundManager.h"
#include "garage/UnlocksManager.h"
#include "road/DecorShopPlacer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "road/EnemyBase.h"
#include "road/FakeDropCollectorBox.h"
#include "road/PresetManager.h"
#include "ui/GUIPopupManager.h"
#include "ui/GUIScreenManager.h"
#include "ui/BoosterShopSlot.h"
#include "ui/ShopPanelHost.h"
#include "ui/TutorialHint.h"
#include "ui/UiMotion.h"
#include "vehicles/CameraController.h"
#include "vehicles/CarBoosterShop.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarManager.h"
#include "weapons/ActiveGuns.h"
#include "weapons/GunsManager.h"
#include "vehicles/PlayerInputManager.h"

namespace lf {

namespace {

// The helpers here accept null, so a scene link left unset just drops that part of the screen.
void SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

GameObject* ObjectOf(Component* c) {
    return c ? c->GetGameObject() : nullptr;
}

const Sprite* UiSprite(std::string_view name) {
    const AtlasManager* atlas = AtlasManager::Instance();
    return atlas ? atlas->GetUISprite(name) : nullptr;
}

void SetSprite(Image* image, std::string_view name) {
    if (!image) return;
    // An unknown sprite name leaves the image as it was.
    if (const Sprite* s = UiSprite(name)) image->SetSprite(s);
}

int PlayerLevel() {
    return PlayerManager::PlayerLevel();
}

// False when no level is loaded, so callers then treat the opponent as an ordinary enemy.
bool CurrentCarIsBooster() {
    const LevelManager* levels = LevelManager::Instance();
    const LevelConfig* cfg = levels ? levels->CurrentLevelConfig() : nullptr;
    return cfg && cfg->CurrentCarType == CarType::BoostersCar;
}

}  // namespace

// Null also when the screen registered under the Main id is of another type.
MainScreen* MainScreen::Find() {
    const GUIScreenManager* screens = GUIScreenManager::Instance();
    return screens ? dynamic_cast<MainScreen*>(screens->GetScreenById(ScreenId::Main)) : nullptr;
}

bool MainScreen::IsDodgeOn() {
    return RemoteGameConfig::Current().IsDodgeOn == 1;
}

bool MainScreen::IsNewTutorialEnabled() {
    return RemoteGameConfig::Current().NewTutorialHintOn == 1;
}

void MainScreen::Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

void MainScreen::OnEnable() {
    levelStart = LevelManager::OnLevelStart.Subscribe([this] { OnLevelStarted(); });
    // A bot's event carries the fill to draw, whereas for the player the event is only a signal
    // and health and armor are read afresh from the player data.
    carDamaged = CarViewBase::OnCarDamaged.Subscribe([this](bool isBot, float fill) {
        if (isBot)
            SetBarFill(botProgress, fill);
        else
            UpdatePlayerHP();
    });
    perfect = LevelManager::OnPerfect.Subscribe([this](PerfectType type) { ShowPerfect(type); });
    hpChanged = PlayerManager::OnPlayerHpChanged.Subscribe([this] { UpdatePlayerHP(); });
    addedCoins = FakeDropCollectorBox::OnAddedCoins.Subscribe([this] { OnAddedCoins(); });
    baseDamaged = EnemyBase::OnBaseDamaged.Subscribe([this](float fill) { OnBaseDamaged(fill); });
    // The first move needs nothing from this screen; the subscription goes with it.
    moveStarted = PlayerInputManager::OnMoveStarted.Subscribe([this] { moveStarted.Reset(); });
    newGunAdded = PlayerManager::OnNewGunAdded.Subscribe([this](BoosterType type, int clipSize) {
        if (_activeGuns) _activeGuns->OnNewGunAdded(type, clipSize);
    });
    gunSelected = GunsManager::OnPlayerSelectActiveGun.Subscribe([this](GunType type) {
        if (_activeGuns) _activeGuns->NewGunSelected(type);
    });
    newDecor = UnlocksManager::OnNewDecorAvailable.Subscribe([this](bool available) { OnNewDecorAvailable(available); });
    shopState = DecorShopPlacer::OnShopStateChanged.Subscribe([this](ShopState state) { OnShopStateChanged(state); });
    displayBoosterShop = CarBoosterShop::OnDisplayBoosterShop.Subscribe([this] { OnDisplayBoosterShop(); });
    boosterTaken = BoosterShopSlot::OnBoosterTaken.Subscribe([this](BoosterType type, int count) {
        OnBoosterTaken(type, count);
    });
    buttons.clear();
    // Buttons missing from the scene are skipped; the handles of the others sit in one vector, so
    // a single clear unbinds them.
    auto bind = [this](Button* b, void (MainScreen::*fn)()) {
        if (b) buttons.push_back(b->OnClick.Subscribe([this, fn] { (this->*fn)(); }));
    };
    bind(optionsButton, &MainScreen::OnOptionsClick);
    bind(carsButton, &MainScreen::OnCarsClick);
    bind(paintButton, &MainScreen::OnPaintClick);
    bind(boosterShopCloseButton, &MainScreen::OnBoosterShopClose);
    bind(decorShopCloseButton, &MainScreen::OnDecorShopClose);
}

void MainScreen::OnDisable() {
    levelStart.Reset();
    carDamaged.Reset();
    perfect.Reset();
    addedCoins.Reset();
    baseDamaged.Reset();
    hpChanged.Reset();
    moveStarted.Reset();
    newGunAdded.Reset();
    gunSelected.Reset();
    newDecor.Reset();
    shopState.Reset();
    displayBoosterShop.Reset();
    boosterTaken.Reset();
    buttons.clear();
}

void MainScreen::Show(bool immediately, std::function<void()> action) {
    // Forgets the hint of the last showing so that the first one of this showing counts as a
    // change.
    currentHint = HintType::None;
    GUIScreen::Show(immediately, std::move(action));
    const UnlocksManager* unlocks = UnlocksManager::Instance();
    SetActive(newDecorNotice, unlocks && unlocks->IsNewDecorAvailable());
    if (_activeGuns) _activeGuns->UpdateCurrentGuns();
    ShowPreGameScreen(true);
    boosterShopOpened = false;
    if (fakeFade) {
        GameObject* cover = fakeFade->GetGameObject();
        cover->SetActive(true);
        // An older fade still running on the cover is dropped before the new one starts from
        // opaque.
        UiMotion::Cancel(cover);
        Ref<GameObject> ref(cover);
        UiMotion::Alpha(fakeFade, 1.f, 0.f, fadeTime).SetEase(fadeCurve).SetUpdate(true).OnComplete([ref] {
            if (ref) ref->SetActive(false);
        });
    }
    if (collectorCoins) collectorCoins->SetText("0");
    if (perfectRoot) {
        UiMotion::Cancel(perfectRoot->GetGameObject());
        perfectRoot->GetGameObject()->SetActive(false);
    }
    if (levelText) {
        levelText->GetGameObject()->SetActive(false);
        // The text is prepared while the label is hidden; it appears once the logo has slid away
        // at level start.
        const LevelManager* levels = LevelManager::Instance();
        const int w = levels ? levels->GetCurrentWorld(true) : 1;
        levelText->SetText(Translate("WORLD " + std::to_string(w), "txt_world", w));
    }
    UpdateWorldProgress();
}

void MainScreen::Hide(bool immediately, std::function<void()> action) {
    StopTutor();
    Ref<Image> cover(fakeFade);
    // The caller's action runs first, then the cover is made opaque and active again, so the next
    // Show has something to fade out from. The cover is held by Ref because the hide may end after
    // it is destroyed.
    GUIScreen::Hide(immediately, [action = std::move(action), cover] {
        if (action) action();
        if (Image* img = cover.Get()) {
            img->Color.a = 1.f;
            img->GetGameObject()->SetActive(true);
        }
    });
    if (tutorHintInst) {
        GameObject::Destroy(tutorHintInst->GetGameObject());
        // Cleared as well as destroyed, because CheckNewTutor builds a new panel only while this
        // is null.
        tutorHintInst = nullptr;
    }
    PublisherSdk::Get().HideCrossPromo();
}

void MainScreen::OnLevelStarted() {
    // Drops its own subscription, so the switch to the HUD happens once per enable; OnEnable
    // subscribes again.
    levelStart.Reset();
    ShowPreGameScreen(false);
    UpdateSkullsCount();
    UpdateColors();
}

// Both faces animate the same objects, and some of the completions activate or hide things.
// Cancelling them all before a switch keeps a half-finished change in one direction from acting on
// the other face.
void MainScreen::CancelFaceTweens() {
    for (GameObject* go : {hintShoot, hintDodge, hintRoot, ObjectOf(logoRoot), ObjectOf(vsRoot),
                           ObjectOf(playerProgress.moveRoot), ObjectOf(botProgress.moveRoot), skullsRoot,
                           ObjectOf(btnsRoot), collectorsRoot, worldProgressRoot})
        UiMotion::Cancel(go);
}

void MainScreen::ShowPreGameScreen(bool show) {
    CancelFaceTweens();
    SoundManager* sound = SoundManager::Instance();
    if (show) {
        // The first menu shown never carries the promo, and neither does one below level 4. The
        // flag is cleared in either case: a first menu at level 2 uses it up, so the first menu at
        // level 4 shows the promo at once.
        if (PlayerLevel() < 4 || isFirstMainScreen)
            isFirstMainScreen = false;
        else
            PublisherSdk::Get().ShowCrossPromo();
        if (sound) sound->SetLowPassValue(true);
        SetActive(optRoot, true);
        SetActive(ObjectOf(levelText), false);
        UiMotion::SetScale(hintRoot, 1.f);
        SetActive(hintRoot, true);
        SetActive(mainView, true);
        SetActive(ObjectOf(boostersShopView), false);
        SetActive(boostersView, false);
        SetActive(ObjectOf(decorShopView), false);
        if (boostersShopView) boostersShopView->HideContinue();
        if (decorShopView) decorShopView->HideContinue();
        SetActive(hintShoot, false);
        SetActive(hintDodge, false);
        // Scaled to zero while hidden, ready for the pop-in that the HUD face or DisplayMoneyRoot
        // plays.
        UiMotion::SetScale(skullsRoot, 0.f);
        SetActive(skullsRoot, false);
        UiMotion::SetScale(collectorsRoot, 0.f);
        SetActive(collectorsRoot, false);
        if (logoRoot) {
            // Undoes the slide to y = 600 that level start plays, then lets the logo grow from
            // nothing.
            logoRoot->SetAnchoredPosition3D({0.f, 0.f, 0.f});
            UiMotion::SetScale(logoRoot->GetGameObject(), 0.f);
            logoRoot->GetGameObject()->SetActive(true);
            UiMotion::Scale(logoRoot->GetGameObject(), 1.f, 0.3f).SetEase(Ease::InBack);
        }
        SetActive(worldProgressRoot, PlayerLevel() > 1);
        UiMotion::SetScale(ObjectOf(vsRoot), 0.f);
        SetActive(ObjectOf(vsRoot), false);
        if (playerProgress.moveRoot) {
            // Parks the player's bar 400 units to the left and the bot's 400 to the right, each
            // keeping its own y. Level start slides both back to x = 0.
            playerProgress.moveRoot->SetAnchoredPosition3D({-400.f, playerProgress.moveRoot->AnchoredPosition().y, 0.f});
            playerProgress.moveRoot->GetGameObject()->SetActive(false);
        }
        UpdatePlayerHP();
        if (botProgress.moveRoot) {
            botProgress.moveRoot->SetAnchoredPosition3D({400.f, botProgress.moveRoot->AnchoredPosition().y, 0.f});
            botProgress.moveRoot->GetGameObject()->SetActive(false);
        }
        // A fresh opponent starts full; the last level may have left this bar empty.
        SetBarFill(botProgress, 1.f);
        if (btnsRoot) {
            btnsRoot->GetGameObject()->SetActive(true);
            // Returns the buttons from x = -400, where level start leaves them.
            UiMotion::AnchoredX(btnsRoot, 0.f, 0.15f).SetEase(Ease::InCubic);
        }
        return;
    }

    // From here on is the HUD face. Parts slide or shrink away first, and what replaces them is
    // switched on in the completions below.
    PublisherSdk::Get().HideCrossPromo();
    SetActive(mainView, true);
    SetActive(ObjectOf(boostersShopView), false);
    SetActive(ObjectOf(decorShopView), false);
    SetActive(worldProgressRoot, false);
    if (sound) sound->SetLowPassValue(false);
    SetActive(optRoot, false);
    if (hintRoot) {
        Ref<MainScreen> self(this);
        UiMotion::Scale(hintRoot, 0.f, 0.3f).SetEase(Ease::InBack).OnComplete([self] {
            MainScreen* s = self.Get();
            if (!s) return;
            SetActive(s->hintRoot, false);
            // Boosters need a level above 1, while ShowHint and CheckNewTutor act only at level 1,
            // so a player sees either the booster row or the hints. Waiting for the old hint to
            // shrink keeps them from overlapping it.
            if (PlayerLevel() > 1 && !CurrentCarIsBooster()) SetActive(s->boostersView, true);
            s->ShowHint();
            s->CheckNewTutor();
        });
    }
    if (logoRoot) {
        Ref<MainScreen> self(this);
        // The VS badge, level text and skulls take the logo's place, so they wait for its 0.15 s
        // slide to end. They are revealed only here, which makes logoRoot necessary for them to
        // appear.
        UiMotion::AnchoredY(logoRoot, 600.f, 0.15f).SetEase(Ease::InCubic).OnComplete([self] {
            MainScreen* s = self.Get();
            if (!s) return;
            SetActive(ObjectOf(s->logoRoot), false);
            if (s->vsRoot) {
                GameObject* vs = s->vsRoot->GetGameObject();
                // The friendly booster car is no opponent, so its level shows no VS badge.
                vs->SetActive(!CurrentCarIsBooster());
                UiMotion::Scale(vs, 1.f, 1.f).SetEase(Ease::OutBack);
            }
            SetActive(ObjectOf(s->levelText), true);
            if (s->skullsRoot) {
                s->skullsRoot->SetActive(true);
                UiMotion::Scale(s->skullsRoot, 1.f, 1.f).SetEase(Ease::OutBack);
            }
        });
    }
    for (UIProgress* bar : {&playerProgress, &botProgress}) {
        if (!bar->moveRoot) continue;
        bar->moveRoot->GetGameObject()->SetActive(true);
        UiMotion::AnchoredX(bar->moveRoot, 0.f, 0.15f).SetEase(Ease::InCubic);
    }
    // The buttons are switched off only after they have left, so the slide stays visible.
    if (btnsRoot) {
        Ref<RectTransform> ref(btnsRoot);
        UiMotion::AnchoredX(btnsRoot, -400.f, 0.15f).SetEase(Ease::InCubic).OnComplete([ref] {
            if (ref) ref->GetGameObject()->SetActive(false);
        });
    }
}

void MainScreen::SetBarFill(UIProgress& bar, float fill) {
    if (bar.hpProgress) bar.hpProgress->FillAmount = std::clamp(fill, 0.f, 1.f);
}

// Serves both the damage event and the health-change event, and the menu face calls it too. Both
// fills are clamped to the 0 to 1 range of an image.
void MainScreen::UpdatePlayerHP() {
    PlayerManager* player = PlayerManager::Instance();
    if (!player) return;
    const PlayerData& d = player->CurrentData();
    if (playerProgress.hpProgress) playerProgress.hpProgress->FillAmount = std::clamp(d.HpProgress(), 0.f, 1.f);
    if (playerProgress.armorProgress)
        playerProgress.armorProgress->FillAmount = std::clamp(d.ArmorProgress(), 0.f, 1.f);
}

// With onFinish the bar is emptied and nextName is ignored, so the old name stays up; otherwise
// the new name comes with a full bar. The skulls are redrawn either way, as the count of destroyed
// cars may have changed.
void MainScreen::SetBotName(const std::string& nextName, bool onFinish) {
    if (onFinish) {
        SetBarFill(botProgress, 0.f);
    } else {
        if (botProgress.nameField) botProgress.nameField->SetText(nextName);
        SetBarFill(botProgress, 1.f);
        // The friendly booster car has a name but no health to lose.
        if (botProgress.hpProgressBack) botProgress.hpProgressBack->GetGameObject()->SetActive(!CurrentCarIsBooster());
    }
    UpdateSkullsCount();
}

void MainScreen::UpdateSkullsCount() {
    const LevelManager* levels = LevelManager::Instance();
    const LevelConfig* cfg = levels ? levels->CurrentLevelConfig() : nullptr;
    if (!cfg) return;
    // With enemyCarsCount 3 and destroyedCars 1, slot 0 gets the destroyed icon, slots 1 and 2 the
    // living one, and later slots are hidden. The icons count kills from the left.
    for (size_t i = 0; i < _skulls.size(); ++i) {
        const SkullsConfig& skull = _skulls[i];
        const bool used = static_cast<int>(i) < cfg->enemyCarsCount;
        SetActive(ObjectOf(skull.skullRoot), used);
        SetActive(ObjectOf(skull.skullEmptyField), used);
        if (!used) continue;
        // The index is checked because the enemy list may be shorter than the count. A booster car
        // keeps its own icon, whatever the number of destroyed cars.
        const bool booster = i < cfg->flow.enemies.size() && cfg->flow.enemies[i].type == CarType::BoostersCar;
        if (booster)
            SetSprite(skull.skullImage, emmaSocket);
        else
            SetSprite(skull.skullImage, static_cast<int>(i) < cfg->destroyedCars ? botDeathSocket : botSocket);
    }
}

// Boss levels get black bar backs and their own VS sprite. The ordinary values are set again in
// every other case, so nothing of a boss level carries over into the next.
void MainScreen::UpdateColors() {
    const LevelManager* levels = LevelManager::Instance();
    const LevelConfig* cfg = levels ? levels->CurrentLevelConfig() : nullptr;
    const bool boss = cfg && cfg->flow.type == LevelType::BossLevel;
    const glm::vec4 back = boss ? glm::vec4(0.f, 0.f, 0.f, 1.f) : glm::vec4(1.f);
    for (UIProgress* bar : {&playerProgress, &botProgress})
        if (bar->hpProgressBack) bar->hpProgressBack->Color = back;
    SetSprite(vsRoot, boss ? VsBossSprite : VsSprite);
}

void MainScreen::UpdateWorldProgress() {
    if (LevelManager* levels = LevelManager::Instance()) worldProgress.Draw(levels->GetUiFlowProgress(false));
}

// The coin counter borrows the skulls' place: it grows in over 0.3 s, stays for 1.5 s, then the
// skulls return.
void MainScreen::DisplayMoneyRoot() {
    if (!collectorsRoot) return;
    UiMotion::Cancel(collectorsRoot);
    SetActive(skullsRoot, false);
    UiMotion::SetScale(collectorsRoot, 0.f);
    collectorsRoot->SetActive(true);
    Ref<MainScreen> self(this);
    GameObject* counter = collectorsRoot;
    UiMotion::Scale(counter, 1.f, 0.3f).SetEase(Ease::OutBack).OnComplete([self, counter] {
        if (!self) return;
        // The delayed call has the counter as its target, the same object that CancelFaceTweens
        // and a repeated call cancel.
        TweenService::Get()
            .DelayedCall(1.5f,
                         [self] {
                             MainScreen* s = self.Get();
                             if (!s) return;
                             SetActive(s->skullsRoot, true);
                             SetActive(s->collectorsRoot, false);
                         })
            .SetTarget(counter);
    });
}

const PerfectTexts* MainScreen::FindPerfectTexts(PerfectType type) const {
    for (const PerfectTexts& t : perfectTexts)
        if (t.type == type) return &t;
    return nullptr;
}

void MainScreen::ShowPerfect(PerfectType type) {
    const RemoteGameConfig& config = RemoteGameConfig::Current();
    // The banner is never shown on level 1, whatever the config says.
    if (config.PerfectDisplayOn != 1 || PlayerLevel() <= 1 || !perfectRoot) return;
    const PerfectTexts* entry = FindPerfectTexts(type);
    if (!entry || entry->texts.empty()) {
        Log::Warning(std::string("No banner texts for ") + EnumName(type));
        return;
    }
    const GUIScreenManager* screens = GUIScreenManager::Instance();
    const float w = screens && screens->GuiCanvasRect() ? screens->GuiCanvasRect()->Size().x : 1080.f;
    const bool fromLeft = Random::Range(0.f, 100.f) < 50.f;
    GameObject* root = perfectRoot->GetGameObject();
    // Placed a full canvas width to one side, so the banner starts outside the view.
    perfectRoot->SetAnchoredPosition3D({fromLeft ? -w : w, 0.f, 0.f});
    root->SetActive(true);
    // The pick is used directly as an index, so Range must leave out its upper bound; an empty
    // list was turned away above.
    const int pick = Random::Range(0, static_cast<int>(entry->texts.size()));
    // All variants of an entry share one key; only the English default differs between them.
    const std::string text = Translate(entry->texts[static_cast<size_t>(pick)], entry->localizeKey);
    for (Label* field : perfectFields)
        if (field) field->SetText(text);
    if (config.PerfectSoundOn == 1 && !entry->soundKey.empty())
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(entry->soundKey, false);

    // Stops a banner still crossing, so that its later steps do not move or hide the new one.
    UiMotion::Cancel(root);
    const float side = fromLeft ? 1.f : -1.f;
    Ref<RectTransform> ref(perfectRoot);
    // Copied to locals so that the nested completions depend on the banner's own Ref and not on
    // this screen.
    const float hideDelay = perfectHideDelay, hide = perfectHide;
    // Three legs: with a canvas 1080 wide and a start on the left, x runs from -1080 to -100,
    // drifts on to 100, then leaves at 1080. A start on the right mirrors the signs.
    // perfectHideDelay is the length of the middle drift, during which the text can be read.
    UiMotion::AnchoredX(perfectRoot, -100.f * side, perfectShow)
        .SetEase(Ease::InQuart)
        .SetUpdate(true)
        .OnComplete([ref, side, w, hideDelay, hide] {
            RectTransform* rt = ref.Get();
            if (!rt) return;
            UiMotion::AnchoredX(rt, 100.f * side, hideDelay).SetUpdate(true).OnComplete([ref, side, w, hide] {
                RectTransform* r = ref.Get();
                if (!r) return;
                UiMotion::AnchoredX(r, w * side, hide)
                    .SetEase(Ease::OutQuart)
                    .SetUpdate(true)
                    .OnComplete([ref] {
                        if (ref) ref->GetGameObject()->SetActive(false);
                    });
            });
        });
}

void MainScreen::SetCurrentHint(HintType hint) {
    // A repeated request must not restart an animation that is already playing.
    if (hint == currentHint) return;
    currentHint = hint;
    if (!tutorHintInst) return;
    if (hint == HintType::Shoot) tutorHintInst->PlayShoot();
    if (hint == HintType::Dodge) tutorHintInst->PlayDodge();
}

void MainScreen::ShowHint() {
    if (!IsDodgeOn() || PlayerLevel() != 1) return;
    // Any earlier loop is stopped first, since two of them would both switch the same hint
    // objects.
    StopRoutine(hintRoutine);
    hintRoutine = StartRoutine(HintLoop());
}

Routine MainScreen::HintLoop() {
    for (;;) {
        const LevelManager* levels = LevelManager::Instance();
        const LevelConfig* cfg = levels ? levels->CurrentLevelConfig() : nullptr;
        const PlayerInputManager* input = PlayerInputManager::Instance();
        const bool pressed = input && input->ShootPressed();
        // Until the first kill the shoot hint shows whenever the button is up. After that, holding
        // the button shows the dodge hint if dodgeHint is set, and letting go brings back the
        // shoot hint.
        if (cfg && cfg->destroyedCars == 0) {
            SetActive(hintDodge, false);
            SetActive(hintShoot, !pressed);
        } else if (pressed) {
            SetActive(hintShoot, false);
            SetActive(hintDodge, dodgeHint);
        } else {
            SetActive(hintDodge, false);
            SetActive(hintShoot, true);
        }
        co_await Seconds(0.3f);
        // Read again after the wait because the level may have changed or ended meanwhile. The
        // loop finishes when no level is left or every enemy car is destroyed, and takes both
        // hints down with it.
        cfg = levels ? levels->CurrentLevelConfig() : nullptr;
        if (!cfg || cfg->destroyedCars == cfg->enemyCarsCount) {
            SetActive(hintShoot, false);
            SetActive(hintDodge, false);
            hintRoutine = {};
            co_return;
        }
    }
}

// Hides the hints itself, since a routine stopped from outside does not reach its own clean-up.
void MainScreen::StopTutor() {
    SetActive(hintShoot, false);
    SetActive(hintDodge, false);
    StopRoutine(hintRoutine);
}

void MainScreen::ShowDodgeHint() {
    if (!IsDodgeOn() || PlayerLevel() != 1) return;
    // Only a flag here: HintLoop reads it on its next pass, at most about 0.3 s later.
    // CheckNewTutor reads it as well, when the panel is created after this call.
    dodgeHint = true;
    if (bounceRoot) {
        UiMotion::SetScale(bounceRoot, 1.f);
        UiMotion::Cancel(bounceRoot);
        // Pulses between 1 and 1.15 without end, 0.2 s each way, until HideDodgeHint cancels it.
        UiMotion::Scale(bounceRoot, 1.15f, 0.2f).SetLoops(-1, LoopType::Yoyo);
    }
    if (IsNewTutorialEnabled() && tutorHintInst) SetCurrentHint(HintType::Dodge);
}

// Has no level or config test around the reset, so the pulse and the flag are cleared even if the
// conditions for showing them no longer hold.
void MainScreen::HideDodgeHint() {
    if (bounceRoot) {
        UiMotion::Cancel(bounceRoot);
        UiMotion::SetScale(bounceRoot, 1.f);
    }
    dodgeHint = false;
    if (IsNewTutorialEnabled() && tutorHintInst) SetCurrentHint(HintType::Shoot);
}

void MainScreen::CheckNewTutor() {
    if (!IsNewTutorialEnabled() || PlayerLevel() != 1 || tutorHintInst) return;
    tutorHintInst = _tutorHintLink.Instantiate(GetGameObject());
    if (!tutorHintInst) return;
    if (auto* rt = tutorHintInst->GetGameObject()->GetComponent<RectTransform>()) rt->SetAnchoredPosition({0.f, 0.f});
    // A value left by an earlier panel could equal the new hint, and SetCurrentHint would then
    // return without playing anything on this panel.
    currentHint = HintType::None;
    SetCurrentHint(dodgeHint ? HintType::Dodge : HintType::Shoot);
}

// An enemy base uses the same bar as an enemy car.
void MainScreen::OnBaseDamaged(float fill) {
    SetBarFill(botProgress, fill);
}

void MainScreen::OnAddedCoins() {
    const LevelManager* levels = LevelManager::Instance();
    const LevelConfig* cfg = levels ? levels->CurrentLevelConfig() : nullptr;
    // Shows the level's running total, not the amount just added, so a missed event corrects
    // itself with the next one.
    if (collectorCoins && cfg) collectorCoins->SetText(std::to_string(cfg->addCoins));
}

// The main view stays on behind this shop, unlike the decor shop, which hides it. The flag set at
// the end is what lets the close button work.
void MainScreen::OnDisplayBoosterShop() {
    SetActive(mainView, true);
    SetActive(ObjectOf(boostersShopView), true);
    SetActive(boostersView, false);
    SetActive(ObjectOf(decorShopView), false);
    if (boostersShopView) boostersShopView->SetSlotsData();
    SetActive(ObjectOf(vsRoot), false);
    boosterShopOpened = true;
}

// Taking any booster is enough to offer the continue button, so type and count are not looked at.
void MainScreen::OnBoosterTaken(BoosterType, int) {
    if (boostersShopView) boostersShopView->ShowContinue();
}

void MainScreen::OnShopStateChanged(ShopState state) {
    // Other states of the shop need no change on this screen.
    if (state != ShopState::Entered) return;
    SetActive(mainView, false);
    SetActive(ObjectOf(boostersShopView), false);
    SetActive(boostersView, false);
    SetActive(ObjectOf(decorShopView), true);
    if (decorShopView) decorShopView->SetSlotsData();
    decorShopOpened = true;
}

void MainScreen::OnNewDecorAvailable(bool available) {
    SetActive(newDecorNotice, available);
}

void MainScreen::OnOptionsClick() {
    Click();
    if (GUIPopupManager* popups = GUIPopupManager::Instance()) popups->ShowPopupWithId(PopupId::Settings);
}

void MainScreen::OnCarsClick() {
    Click();
    if (GUIPopupManager* popups = GUIPopupManager::Instance()) popups->ShowPopupWithId(PopupId::CarsGarage);
}

// Opens the same popup as the cars button and passes no tab.
void MainScreen::OnPaintClick() {
    Click();
    if (GUIPopupManager* popups = GUIPopupManager::Instance()) popups->ShowPopupWithId(PopupId::CarsGarage);
}

void MainScreen::OnBoosterShopClose() {
    Click();
    // A second click during the same opening stops here, so OnBoosterShopClosed is raised once per
    // opening, after the views are back in place.
    if (!boosterShopOpened) return;
    boosterShopOpened = false;
    SetActive(ObjectOf(vsRoot), true);
    SetActive(mainView, true);
    SetActive(ObjectOf(boostersShopView), false);
    SetActive(boostersView, true);
    SetActive(ObjectOf(decorShopView), false);
    OnBoosterShopClosed.Invoke();
}

// Closing the decor shop also ends the run: the screen is hidden, the car gets its finish call,
// the camera moves to its end-of-battle state and the car is told to stop. The flag keeps a second
// click from starting that sequence again.
void MainScreen::OnDecorShopClose() {
    Click();
    if (!decorShopOpened) return;
    decorShopOpened = false;
    SetActive(mainView, false);
    SetActive(ObjectOf(boostersShopView), false);
    SetActive(boostersView, false);
    SetActive(ObjectOf(decorShopView), false);
    if (GUIScreenManager* screens = GUIScreenManager::Instance()) screens->HideCurrentScreen();
    CarManager* cars = CarManager::Instance();
    if (cars && cars->CurrentCarPlayer()) cars->CurrentCarPlayer()->OnPlayerCarFinish();
    if (CameraController* camera = CameraController::Instance()) camera->SetCameraState(CameraState::BattleEnds, false);
    // Needs only the manager, so it is called even when there is no current player car to receive
    // the finish call.
    if (cars) cars->StopPlayerCar(false, 1.5f);
}

}  // namespace lf
