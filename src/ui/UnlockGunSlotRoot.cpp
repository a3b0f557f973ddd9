/*
 * Fills the slots and decides when the continue button appears. SetSlotsData links and hides the
 * slots, then shows those that get an offer. Afterwards the slots report coin takes and tutorial
 * taps by direct calls, and gun unlocks arrive as an event; these lead to ShowContinue, which acts
 * once until HideContinue rearms it.
 */
#include "ui/UnlockGunSlotRoot.h"

#include "core/RemoteGameConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "ui/UiMotion.h"
#include "ui/UnlockGunSlot.h"
#include "weapons/GunConfig.h"
#include "weapons/GunsManager.h"

namespace lf {

void UnlockGunSlotRoot::Start() {
    for (UnlockGunSlot* slot : _gunSlots)
        if (slot) slot->SlotsRoot = this;
}

void UnlockGunSlotRoot::OnEnable() {
    unlocked = GunsManager::OnNewGunUnlocked.Subscribe([this](GunType) { ShowContinue(); });
}

void UnlockGunSlotRoot::OnDisable() {
    unlocked.Reset();
}

void UnlockGunSlotRoot::SetSlotsData(CongratStates state) {
    // The slots may be filled before the scene's first frame has linked them.
    for (UnlockGunSlot* slot : _gunSlots)
        if (slot) slot->SlotsRoot = this;
    GunsManager* guns = GunsManager::Instance();
    for (UnlockGunSlot* slot : _gunSlots)
        if (slot) slot->GetGameObject()->SetActive(false);
    if (!guns) {
        Log::Error("gun slots: no GunsManager, nothing to offer");
        ShowContinue();
        return;
    }

    if (state == CongratStates::TutorComplete) {
        std::vector<GunType> owned;
        for (GunType g : guns->UnlockedGuns())
            if (g != GunType::MachineGun) owned.push_back(g);
        tutorSlotsShown = 0;
        // Slots beyond the number of owned guns stay hidden, as all were switched off above.
        for (size_t i = 0; i < _gunSlots.size() && i < owned.size(); ++i) {
            UnlockGunSlot* slot = _gunSlots[i];
            if (!slot) continue;
            slot->SetGunData(owned[i], true);
            slot->GetGameObject()->SetActive(true);
            ++tutorSlotsShown;
        }
        if (tutorSlotsShown == 0) ShowContinue();  // nothing to tap
        return;
    }

    std::vector<GunConfig*> locked = guns->GetAllLockedGuns();
    int k = RemoteGameConfig::Current().BossGunsCount;
    for (UnlockGunSlot* slot : _gunSlots) {
        if (!slot) continue;
        slot->GetGameObject()->SetActive(true);
        // Guns go first, up to the configured count or until none is left, then coins: four slots,
        // a count of 3 and two locked guns give two guns and two coin slots.
        if (k <= 0 || locked.empty()) {
            slot->SetMoneyData();
            continue;
        }
        const auto i = static_cast<size_t>(Random::Range(0, static_cast<int>(locked.size())));
        slot->SetGunData(locked[i]->type, false);
        // Removing the drawn gun from this local list keeps it from being offered twice.
        locked.erase(locked.begin() + static_cast<std::ptrdiff_t>(i));
        --k;
    }
}

void UnlockGunSlotRoot::ShowContinue() {
    if (continueDisplayed || !continueRoot) return;
    continueDisplayed = true;
    // Shrunk before it is activated, so the button does not flash at its old size.
    UiMotion::SetScale(continueRoot, 0.f);
    continueRoot->SetActive(true);
    UiMotion::Cancel(continueRoot);
    UiMotion::Scale(continueRoot, 1.f, ContinueSeconds).SetEase(Ease::OutBack);
}

void UnlockGunSlotRoot::HideContinue() {
    continueDisplayed = false;
    if (continueRoot) continueRoot->SetActive(false);
    // Restarts the tap count, which OnTuturSlotClicked compares for equality.
    tutorClicksCount = 0;
}

void UnlockGunSlotRoot::OnMoneyTaken() {
    ShowContinue();
    for (UnlockGunSlot* slot : _gunSlots)
        if (slot) slot->RecheckCoinSlots();
}

void UnlockGunSlotRoot::OnTuturSlotClicked() {
    ++tutorClicksCount;
    // Three slots and two guns need two taps. The slot count is the fallback when no tutorial slot
    // was filled.
    const int needed = tutorSlotsShown > 0 ? tutorSlotsShown : static_cast<int>(_gunSlots.size());
    if (tutorClicksCount == needed) ShowContinue();
}

}  // namespace lf
