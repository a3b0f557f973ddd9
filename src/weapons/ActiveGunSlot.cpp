/*
 * Draws one gun of the strip and, while enabled, reacts to shots, reload progress and taps on its
 * button. SetGunData stores the two configs, and the event handlers compare the stored gun's type
 * with the event's, so a slot ignores news of other guns. Whether the slot counts as empty is a
 * separate flag that ShowRoot sets and SetGunData leaves alone, so filling an empty slot takes
 * both calls. A tap ends in OnGunSelected unless the slot is empty or its gun is reloading.
 */
#include "weapons/ActiveGunSlot.h"

#include <string>

#include "core/ExtensionMethods.h"
#include "crews/CarViewPlayer.h"
#include "feedback/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "weapons/BoosterConfig.h"
#include "weapons/BoostersManager.h"
#include "weapons/GunConfig.h"
#include "weapons/GunsManager.h"

namespace lf {

namespace {

void SetActive(GameObject* go, bool value) {
    if (go) go->SetActive(value);
}

// The count's parent is switched rather than the label, so what is drawn around the number goes
// with it. Null at either step is passed on, and SetActive ignores it.
GameObject* ParentOf(const Label* label) {
    if (!label) return nullptr;
    Transform* parent = label->GetTransform().Parent();
    return parent ? parent->GetGameObject() : nullptr;
}

}  // namespace

void ActiveGunSlot::OnEnable() {
    shotFired = CarViewPlayer::OnShotFired.Subscribe(
        [this](int clipSize, int clipLeft, GunType type) { OnShotFired(clipSize, clipLeft, type); });
    cooldown = GunsManager::OnCooldownProgress.Subscribe(
        [this](GunType type, bool complete, float progress) { OnCooldownProgress(type, complete, progress); });
    if (button) click = button->OnClick.Subscribe([this] { OnSlotSelect(); });
}

void ActiveGunSlot::OnDisable() {
    shotFired.Reset();
    cooldown.Reset();
    click.Reset();
}

BoosterType ActiveGunSlot::HeldBooster() const {
    return currentBoosterConfig ? currentBoosterConfig->type : BoosterType::None;
}

GunType ActiveGunSlot::HeldGun() const {
    return currentGunConfig ? currentGunConfig->type : GunType::None;
}

void ActiveGunSlot::ShowCount(int count) {
    // Shot counts fit a short string: no heap allocation per shot.
    if (boosterValue) boosterValue->SetText(std::to_string(count));
}

void ActiveGunSlot::SetGunData(const BoosterConfig& cfg, const GunConfig& gunCfg, int count) {
    // Both configs are kept by address, not copied, so they must outlive their stay in the slot.
    currentBoosterConfig = &cfg;
    currentGunConfig = &gunCfg;
    boosterAmount = count;
    const BoostersManager* boosters = BoostersManager::Instance();
    const BoosterUIColor* preset = boosters ? boosters->GetColorPresetByType(cfg.type) : nullptr;
    if (preset) {
        if (boosterImage) boosterImage->SetSprite(preset->boosterImage);
        if (backImage) backImage->Color = preset->backColor;
    }
    if (boosterName) {
        boosterName->SetText(Translate(cfg.boosterName, cfg.boosterLocKey));
        if (preset) boosterName->Color = preset->textColor;
    }
    GameObject* valueRoot = ParentOf(boosterValue);
    // A count of 30 shows the parent and "30"; 0 hides the parent, though ShowCount still writes
    // the text.
    if (count != 0) {
        SetActive(valueRoot, true);
        if (boosterValue && preset) boosterValue->Color = preset->textColor;
    } else {
        SetActive(valueRoot, false);
    }
    ShowCount(count);
    if (cooldownProgress) cooldownProgress->FillAmount = 0.f;
}

void ActiveGunSlot::ShowRoot(bool show) {
    SetActive(slotRoot, show);
    SetActive(emptyRoot, !show);
    // The mark goes off when showing as well as hiding; CheckSelection or a tap brings it back.
    if (selection) selection->GetGameObject()->SetActive(false);
    isSocketEmpty = !show;
}

// Clears the data only: the picture stays on screen until ShowRoot is called.
void ActiveGunSlot::CleanSocket() {
    isSocketEmpty = true;
    currentBoosterConfig = nullptr;
    currentGunConfig = nullptr;
    boosterAmount = 0;
}

bool ActiveGunSlot::CheckSelection(GunType gunType) {
    const bool selected = !isSocketEmpty && currentGunConfig && currentGunConfig->type == gunType;
    if (selection) selection->GetGameObject()->SetActive(selected);
    return selected;
}

void ActiveGunSlot::OnShotFired(int /*clipSize*/, int clipLeft, GunType type) {
    // Only the label follows the shots. With boosterAmount 30 and 18 left it reads 18, and the end
    // of a reload puts 30 back.
    if (currentGunConfig && currentGunConfig->type == type) ShowCount(clipLeft);
}

void ActiveGunSlot::OnCooldownProgress(GunType type, bool complete, float progress) {
    if (!currentGunConfig || currentGunConfig->type != type) return;
    if (!complete) {
        if (cooldownProgress) cooldownProgress->FillAmount = progress;
        return;
    }
    if (cooldownProgress) cooldownProgress->FillAmount = 0.f;
    ShowCount(boosterAmount);
    Bounce();
}

void ActiveGunSlot::Bounce() {
    if (RectTransform* rect = GetRectTransform())
        BounceOnce(rect, 0.f);
    else
        BounceOnce(GetGameObject(), 0.f);
}

void ActiveGunSlot::OnSlotSelect() {
    if (isSocketEmpty || !currentGunConfig) return;
    const GunsManager* guns = GunsManager::Instance();
    // A reloading gun just bounces, with no event and no change of the mark. Without a GunsManager
    // the gun counts as ready.
    if (guns && guns->IsGunOnCd(currentGunConfig->type)) {
        Bounce();
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    // Marks this slot at once; the marks of other slots go off through their own CheckSelection.
    if (selection) selection->GetGameObject()->SetActive(true);
    OnGunSelected.Invoke(HeldBooster(), currentGunConfig->type, boosterAmount);
}

}  // namespace lf
