#pragma once
#include <functional>
#include <string_view>
#include <utility>

#include <glm/vec3.hpp>

#include "core/InstalledHook.h"
#include "platform/core/Event.h"
#include "vehicles/CarPlayer.h"

namespace lf {

// What characters and hit listeners ask of services that live elsewhere: the sound manager and the
// floating feedback. The scene installs one adapter that forwards to them; until then the calls go
// nowhere, so crews run headless and in tests.
class CrewHooks : public InstalledHook<CrewHooks> {
public:
    virtual ~CrewHooks() = default;
    // A one-shot sound by key ("KZappart", "KZheadshot", ...).
    virtual void PlaySound(std::string_view /*key*/) {}
    // The enemy gun shot; the sound manager keeps its own cooldown for it.
    virtual void PlayEnemyGun() {}
    virtual void PlayExplosion() {}
    // A floating damage number in the world.
    virtual void SpawnTextInWorld(glm::vec3 /*position*/, float /*value*/) {}
    // Calls `handler` when the player car is wrecked: the player car's OnPlayedDead.
    [[nodiscard]] virtual Subscription SubscribePlayerDead(std::function<void()> handler) {
        return CarPlayer::OnPlayedDead.Subscribe(std::move(handler));
    }
};

}  // namespace lf
