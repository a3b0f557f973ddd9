#pragma once
#include <vector>

#include "road/FakeDrop.h"

namespace lf {

class CarDriverBase;
class Collider;

// A gas can on an enemy base: set off by a shot or by another can's blast, it goes off 0.14 s later
// and wrecks everything within 2 units: base pieces fly, their health is drained, the boss loses
// half its health and every other character dies. It goes off once only.
class FakeDropEnemyBaseGasCan : public FakeDrop {
public:
    static constexpr float BlowDelay = 0.14f;
    static constexpr float BlastRadius = 2.f;
    static constexpr float ThrowForce = 10.f;

    // Set in the scene.
    GameObject* blowFxRoot = nullptr;

    void DropPart(glm::vec3 carCenter, bool onFinish) override;
    // Caught in another can's blast: it goes off too.
    void DropPartBlowBase(glm::vec3 center) override;
    void CleanDrop() override;

    bool Blowed() const { return blowed; }
    bool IsBlowing() const { return blowTimer >= 0.f; }
    // Set off by another can's blast rather than by a shot.
    bool Chained() const { return chained; }
    // Characters its blast killed.
    int BlastKills() const { return blastKills; }

protected:
    void Start() override;
    void Update() override;

private:
    void Blow();
    void Blast(glm::vec3 center);

    std::vector<Collider*> touched;
    std::vector<CarDriverBase*> handled;
    float blowTimer = -1.f;
    bool blowed = false;
    bool chained = false;
    int blastKills = 0;
};

}  // namespace lf
