/*
 * Builds the list of boosters on offer and deals it out to the slots. Guns are drawn first, in a
 * limited number of passes and under a limit on guns held; the remaining non-gun boosters follow
 * in random order. Each slot then gets the entry at its own index or is cleared. Slots with a
 * video offer call back into ShowContinue while they are being filled, so the displayed flag must
 * be reset before that.
 */
#include "ui/BoosterShopSlotRoot.h"

#include <algorithm>

#include "core/PlayerManager.h"
#include "core/RemoteGameConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/tween/TweenService.h"
#include "ui/BoosterShopSlot.h"
#include "ui/UiMotion.h"
#include "weapons/BoostersManager.h"
#include "weapons/GunsManager.h"

namespace lf {

namespace {

// Points at a config owned elsewhere and serves only during one fill; the slot makes its own copy.
struct Candidate {
    const BoosterConfig* config;
    int amount;
};

// The count must be above zero, as the result is used directly as an index. Both callers check for
// an empty list first.
size_t PickIndex(size_t count) {
    return static_cast<size_t>(Random::Range(0, static_cast<int>(count)));
}

}  // namespace

void BoosterShopSlotRoot::SetSlotsData() {
    // Left at true from an earlier fill, this would make ShowContinue return without popping the
    // button in.
    boosterContinueDisplayed = false;
    BoostersManager* boosters = BoostersManager::Instance();
    GunsManager* guns = GunsManager::Instance();
    PlayerManager* player = PlayerManager::Instance();
    if (!boosters || !player) {
        Log::Error("booster shop: no booster or player manager, the shop stays empty");
        for (BoosterShopSlot* slot : _boosterShopSlots) {
            if (!slot) continue;
            slot->Clear();
            slot->ShowRoot(false);
        }
        ShowContinue();
        return;
    }

    // Gun boosters already carried (the machine gun's entry among them).
    int held = 0;
    // Each gun entry counts once, whatever its count.
    for (const auto& [type, count] : player->CurrentData().currentBoosters)
        if (boosters->IsGunBooster(type)) ++held;

    std::vector<Candidate> candidates;
    for (const auto& [config, amount] : boosters->GetRandomBoosters()) candidates.push_back({config, amount});

    std::vector<Candidate> offer;
    std::vector<GunType> noForced;
    // A reference, so the erase below also removes the gun from the manager's own list.
    std::vector<GunType>& forced = guns ? guns->GetForcedGuns() : noForced;
    const int passes = RemoteGameConfig::Current().MaxGunsInShop;
    for (int pass = 0; pass < passes; ++pass) {
        // Guns placed in this fill count too. With 2 held and 3 passes, the first two passes place
        // guns and bring held to 4, and the third is skipped.
        if (held > MaxHeldGuns) continue;
        std::vector<size_t> eligible;
        if (forced.empty()) {
            for (size_t i = 0; i < candidates.size(); ++i)
                if (candidates[i].config->gunType != GunType::None) eligible.push_back(i);
        } else {
            // A freshly unlocked gun goes first, one per pass.
            for (size_t i = 0; i < candidates.size(); ++i) {
                const auto it = std::find(forced.begin(), forced.end(), candidates[i].config->gunType);
                if (it == forced.end()) continue;
                forced.erase(it);
                eligible.push_back(i);
                // Stopping here is also needed because the erase has just invalidated the
                // iterators into forced.
                break;
            }
        }
        if (eligible.empty()) continue;
        const size_t chosen = eligible[PickIndex(eligible.size())];
        offer.push_back(candidates[chosen]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(chosen));
        ++held;
    }
    // Guns left over from the passes are dropped, otherwise the random fill below could offer them
    // past the limit.
    std::erase_if(candidates, [boosters](const Candidate& c) { return boosters->IsGunBooster(c.config->type); });
    while (!candidates.empty()) {
        const size_t i = PickIndex(candidates.size());
        offer.push_back(candidates[i]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // Entries beyond the last slot are not shown. Guns stand at the front of the offer, so they
    // are the last to be cut.
    for (size_t i = 0; i < _boosterShopSlots.size(); ++i) {
        BoosterShopSlot* slot = _boosterShopSlots[i];
        if (!slot) continue;
        if (i < offer.size()) {
            slot->ShowRoot(true);
            slot->SetBoosterData(*offer[i].config, offer[i].amount, this);
        } else {
            slot->Clear();
            slot->ShowRoot(false);
        }
    }
    if (guns) guns->CleanForcedGuns();
}

void BoosterShopSlotRoot::ShowContinue() {
    if (boosterContinueDisplayed || !continueRoot) return;
    boosterContinueDisplayed = true;
    // Scaled to zero before it is switched on, so the button does not flash at full size;
    // cancelling older motion keeps it from fighting the new one.
    UiMotion::SetScale(continueRoot, 0.f);
    continueRoot->SetActive(true);
    UiMotion::Cancel(continueRoot);
    UiMotion::Scale(continueRoot, 1.f, ContinueSeconds).SetEase(Ease::InBack);
}

void BoosterShopSlotRoot::HideContinue() {
    boosterContinueDisplayed = false;
    if (continueRoot) continueRoot->SetActive(false);
}

}  // namespace lf
