#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "platform/haptics/Haptics.h"

namespace lf {

// For headless runs and tests: records every pattern asked for.
class NullHaptics final : public Haptics {
public:
    // The first MaxRecords patterns since the last clear are kept in order; later ones are only
    // counted, so a long headless run neither grows nor allocates.
    static constexpr std::size_t MaxRecords = 4096;

    NullHaptics() { played.reserve(MaxRecords); }
    bool Play(HapticPattern pattern) override;

    const std::vector<HapticPattern>& Played() const { return played; }
    int Count(HapticPattern pattern) const;
    void Clear() {
        played.clear();
        counts.fill(0);
    }

private:
    std::vector<HapticPattern> played;
    std::array<int, 3> counts{};  // per HapticPattern
};

}  // namespace lf
