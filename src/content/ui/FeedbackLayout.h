#pragma once

namespace lf {

class GameObject;
class GemsCollect;
class RectTransform;

// The layer of flying coins and damage numbers with their templates.
class FeedbackLayout {
public:
    static GemsCollect* Build(GameObject* canvasRoot, GameObject* managers, RectTransform* playerCoins,
                              RectTransform* levelCoins);
};

}  // namespace lf
