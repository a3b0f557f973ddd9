#pragma once
#include "road/FakeDrop.h"

namespace lf {

// A gas can on an enemy car: shot, it goes off 0.14 s later and takes damageHp of the car's full
// health (all that is left, by default) from the car it rides on.
class FakeDropGasCan : public FakeDrop {
public:
    static constexpr float BlowDelay = 0.14f;

    // Set in the scene.
    float damageHp = 1.f;
    GameObject* blowFxRoot = nullptr;  // the blast, hidden until the can goes off

    // Nothing when the can has no car or its car is destroyed already; otherwise (re)starts the fuse.
    void DropPart(glm::vec3 carCenter, bool onFinish) override;
    // Puts a blast that was left behind back under the can.
    void CleanDrop() override;

    bool IsBlowing() const { return blowTimer >= 0.f; }
    bool Blown() const { return blown; }

protected:
    void Start() override;
    void Update() override;

private:
    void Blow();

    float blowTimer = -1.f;  // < 0: no fuse burning
    bool blown = false;
};

}  // namespace lf
