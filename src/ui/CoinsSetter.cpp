/*
 * Keeps a label in step with the player's coins. The change event sets up a count that Update
 * plays out in small steps, and the last step reads the real total from the player manager again.
 * Disabling drops the count, and enabling shows the total at once.
 */
#include "ui/CoinsSetter.h"

#include <string>

#include "core/PlayerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Label.h"

namespace lf {

Label* CoinsSetter::TextField() {
    // Looked up on first use and then remembered.
    if (!textField) textField = GetGameObject()->GetComponent<Label>();
    return textField;
}

void CoinsSetter::ShowCurrent() {
    const PlayerManager* player = PlayerManager::Instance();
    if (player && TextField()) TextField()->SetText(std::to_string(player->Coins()));
}

void CoinsSetter::OnEnable() {
    ShowCurrent();
    coinsChanged = PlayerManager::OnCoinsChanged.Subscribe([this](int p, int c) { OnCoinsChanged(p, c); });
}

void CoinsSetter::OnDisable() {
    coinsChanged.Reset();
    counting = false;
}

void CoinsSetter::OnCoinsChanged(int previous, int coins) {
    if (!TextField()) return;
    counting = false;
    shown = previous;
    left = coins - previous;
    timer = 0.f;
    if (left <= 0) {
        ShowCurrent();
        return;
    }
    counting = true;
}

void CoinsSetter::Update() {
    if (!counting) return;
    if (timer < StepSeconds) {
        timer += Time::DeltaTime();
        return;
    }
    // Going from 100 to 105 shows 102, then 104, then the final total. Two or fewer left are added
    // in one step, so left ends at exactly zero.
    if (left >= 3) {
        shown += 2;
        left -= 2;
    } else {
        shown += left;
        left = 0;
    }
    timer = 0.f;
    if (left == 0) {
        counting = false;
        ShowCurrent();
        return;
    }
    if (TextField()) TextField()->SetText(std::to_string(shown));
}

}  // namespace lf
