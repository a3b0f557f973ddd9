#pragma once

#include "platform/haptics/Haptics.h"

namespace lf {

// The haptics switch and the impact patterns of the app's haptics back end.
class VibroController {
public:
    static constexpr const char* VibroKey = "IS_VIBRO_ON";

    // On unless "IS_VIBRO_ON" holds 0.
    static bool IsVibroOn();
    // Written, not flushed: the settings popup saves with the other switches.
    static void SetVibroOn(bool on);
    // Plays only while haptics are on; never falls back to a plain vibration.
    static void PlayVibro(HapticPattern pattern);
};

}  // namespace lf
