/*
 * Stands in for a device: Play stores the first patterns in order, keeps counting once the record
 * is full, and reports success.
 */
#include "platform/haptics/NullHaptics.h"

namespace lf {

bool NullHaptics::Play(HapticPattern pattern) {
    if (played.size() < MaxRecords) played.push_back(pattern);
    const auto i = static_cast<std::size_t>(pattern);
    if (i < counts.size()) ++counts[i];
    return true;
}

int NullHaptics::Count(HapticPattern pattern) const {
    const auto i = static_cast<std::size_t>(pattern);
    return i < counts.size() ? counts[i] : 0;
}

}  // namespace lf
