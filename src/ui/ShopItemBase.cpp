/*
 * Gives garage items a shared release step that stops their animations.
 */
#include "ui/ShopItemBase.h"

#include "platform/tween/TweenService.h"

namespace lf {

void ShopItemBase::OnRemove() {
    TweenService::Get().KillTweensOf(GetGameObject());
}

}  // namespace lf
