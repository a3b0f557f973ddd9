#pragma once
#include <memory>
#include <vector>

#include "core/GameEnums.h"
#include "garage/CarDecorSetup.h"
#include "platform/core/BaseBehaviour.h"
#include "platform/core/Event.h"

namespace lf {

class Mesh;
class MeshRenderer;

// Dresses a player car model (on the road, in the garage, on the new-car offer) as the unlock
// store says: that car's paint and the part installed in each decor slot, live while the player
// repaints or swaps parts.
class PlayerCarConfig : public BaseBehaviour {
public:
    // Set on the model.
    std::vector<CarDecorSetup> _decorSetup;
    // The renderers whose paint material is swapped (the car view's list on a road car).
    std::vector<MeshRenderer*> paintRenderers;

    PlayerCarType CurrentType() const { return currentType; }
    // A new value dresses the car once; the same value does nothing.
    void SetCurrentType(PlayerCarType type);
    void SetDefaults();
    void UpdateColorShopUI();
    void UpdateDecor();

    void OnCarColorUpdated(PlayerCarType car, int colorIndex);
    void OnChangeDecorPart(PlayerCarType car, CarDecorType type, const std::shared_ptr<Mesh>& mesh);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void ShowPart(const CarDecorSetup& slot, const std::shared_ptr<Mesh>& mesh);

    PlayerCarType currentType = PlayerCarType::None;
    Subscription colorSubscription;
    Subscription partSubscription;
};

}  // namespace lf
