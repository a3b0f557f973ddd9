#pragma once
#include <vector>

#include "platform/haptics/Haptics.h"

namespace lf {

// For headless runs and tests: records every pattern asked for.
class NullHaptics final : public Haptics {
public:
    bool Play(HapticPattern pattern) override;

    const std::vector<HapticPattern>& Played() const { return played; }
    int Count(HapticPattern pattern) const;
    void Clear() { played.clear(); }

private:
    std::vector<HapticPattern> played;
};

}  // namespace lf
