#include "crews/ShootCarPartListener.h"

#include "core/RemoteGameConfig.h"
#include "feedback/SoundManager.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace lf {

void ShootCarPartListener::Start() {
    const RemoteGameConfig& cfg = RemoteGameConfig::Current();
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    displayOutline = cfg.HitOutline == 1 && renderer != nullptr;
    if (displayOutline && canBeDroped) {
        outline = renderer;
        outline->SetOutlineWidth(static_cast<float>(cfg.OutlineSize));
        outline->SetOutline(false);
    }
}

void ShootCarPartListener::SetListenerHP(float partHp) {
    CurrentHp = isRoof ? RemoteGameConfig::Current().CarRoofHP : partHp;
}

void ShootCarPartListener::OnShotHitted(float damage) {
    CurrentHp -= damage;
    // The sound manager plays it at most once per remote "AppartSoundCd" real seconds across all
    // parts of its game, so a burst of hits does not stack the clip.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayHitSound(GetTransform().Position());
    if (canBeDroped && displayOutline) SetHitted(true);
}

void ShootCarPartListener::SetHitted(bool value) {
    if (hitted == value) return;
    hitted = value;
    if (outline) outline->SetOutline(value);
}

void ShootCarPartListener::Update() {
    if (!displayOutline || !hitted) return;
    // Real time: the flash must not stretch in slow motion, and a second hit does not extend it.
    if (HitCurrentCd < HitMaxCd) {
        HitCurrentCd += Time::UnscaledDeltaTime();
    } else {
        HitCurrentCd = 0.f;
        SetHitted(false);
    }
}

}  // namespace lf
