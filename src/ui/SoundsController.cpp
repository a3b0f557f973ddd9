/*
 * Reads and flips the sound setting directly in SoundManager, holding no copy of it.
 */
#include "ui/SoundsController.h"

#include "feedback/SoundManager.h"

namespace lf {

bool SoundsController::Value() const {
    return SoundManager::IsSoundOn();
}

void SoundsController::Flip() {
    SoundManager::SetSoundOn(!SoundManager::IsSoundOn());
}

}  // namespace lf
