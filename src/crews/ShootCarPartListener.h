#pragma once
#include <glm/vec3.hpp>

#include "crews/ShootListener.h"

namespace lf {

class MeshRenderer;

// A detachable part of a car or base. Hits flash its outline for HitMaxCd seconds of real time.
class ShootCarPartListener : public ShootListener {
public:
    // Set in the scene.
    bool canBeDroped = true;  // false: hits only damage the car
    bool isRoof = false;      // roof parts get the remote roof health

    // Set by the owner once the part's drop has been launched.
    bool IsPartDroped = false;
    float HitMaxCd = 0.1f;
    float HitCurrentCd = 0.f;

    void SetListenerHP(float partHp) override;
    void OnShotHitted(float damage) override;

    // Whether a hit now takes health off the part (it can be shot off and is not yet gone).
    bool AcceptsHit() const { return canBeDroped && CurrentHp > 0.f; }
    // The factor on gun damage the vehicle takes for a hit now, asked before OnShotHitted:
    // HitMPPart for a part that accepts it, else 1.
    float CarDamageFactor() const { return AcceptsHit() ? HitMPPart() : 1.f; }

    bool Hitted() const { return hitted; }
    void SetHitted(bool value);
    bool DisplayOutline() const { return displayOutline; }
    // The renderer whose outline flashes; null when the part never flashes.
    MeshRenderer* OutlineRenderer() const { return outline; }

protected:
    void Start() override;
    void Update() override;

private:
    MeshRenderer* outline = nullptr;
    bool displayOutline = false;
    bool hitted = false;
};

}  // namespace lf
