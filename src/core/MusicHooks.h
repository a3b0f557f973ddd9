#pragma once
#include <string>

#include "core/InstalledHook.h"

namespace lf {

// What the game core asks of the sound manager.
class MusicHooks : public InstalledHook<MusicHooks> {
public:
    virtual ~MusicHooks() = default;
    // 1 is normal; slow motion and enemy-base slowdowns follow the time scale.
    virtual void SetMusicPitch(float /*pitch*/) {}
    // Boss music, or the location's own track.
    virtual void SelectMusic(bool /*bossLevel*/, const std::string& /*locationMusicKey*/) {}
};

}  // namespace lf
