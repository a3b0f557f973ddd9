/*
 * Reads and inverts the music switch held by SoundManager, keeping no copy.
 */
#include "ui/MusicController.h"

#include "feedback/SoundManager.h"

namespace lf {

bool MusicController::Value() const {
    return SoundManager::IsMusicOn();
}

void MusicController::Flip() {
    SoundManager::SetMusicOn(!SoundManager::IsMusicOn());
}

}  // namespace lf
