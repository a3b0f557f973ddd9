#pragma once
#include "road/FakeDropCollectorBox.h"

namespace lf {

// A cash box on an enemy base: it pays like the car's, but its planks and notes fly with the base
// setting of the part-drop tables and stay attached, and a gas can blast nearby bursts it too.
class FakeDropEnemyBaseCollectorBox : public FakeDropCollectorBox {
public:
    void DropPartBlowBase(glm::vec3 center) override;
    void DropPart(glm::vec3 carCenter, bool onFinish) override;
};

}  // namespace lf
