#include "platform/haptics/NullHaptics.h"

#include <algorithm>

namespace lf {

bool NullHaptics::Play(HapticPattern pattern) {
    played.push_back(pattern);
    return true;
}

int NullHaptics::Count(HapticPattern pattern) const {
    return static_cast<int>(std::count(played.begin(), played.end(), pattern));
}

}  // namespace lf
