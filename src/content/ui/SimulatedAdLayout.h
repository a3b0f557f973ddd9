#pragma once

namespace lf {

class GameObject;
class SimulatedAdView;

// The stand-in service's ad overlay and cross-promotion card, over everything else.
class SimulatedAdLayout {
public:
    static SimulatedAdView* Build(GameObject* canvasRoot);
};

}  // namespace lf
