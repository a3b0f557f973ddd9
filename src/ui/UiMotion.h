#pragma once
#include <glm/glm.hpp>

#include "platform/tween/Tween.h"

namespace lf {

class GameObject;
class Graphic;
class RectTransform;

// Tweens of a UI element's anchored position and of a graphic's alpha. Rect positions are not
// the transform's, so the plain move tweens do not reach them. Every tween is tied to the
// element's object: cancelling that object's tweens cancels these.
namespace UiMotion {
Tween AnchoredX(RectTransform* rect, float to, float duration);
Tween AnchoredY(RectTransform* rect, float to, float duration);
Tween Anchored(RectTransform* rect, glm::vec3 to, float duration);
// Alpha of the graphic from -> to, colour kept.
Tween Alpha(Graphic* graphic, float from, float to, float duration);
// Scale of the object to `to` (x and y), tied to the object.
Tween Scale(GameObject* object, float to, float duration);
void SetScale(GameObject* object, float scale);
void Cancel(GameObject* object);
}  // namespace UiMotion

}  // namespace lf
