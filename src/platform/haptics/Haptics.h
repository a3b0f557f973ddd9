#pragma once
#include <cstdint>

namespace lf {

enum class HapticPattern { LightImpact, MediumImpact, HeavyImpact };

// Short impact vibrations. Callers decide whether haptics are switched on; a back end only plays.
class Haptics {
public:
    struct Rumble {
        uint16_t lowMotor;  // 0..65535
        uint16_t highMotor;
        uint32_t milliseconds;
    };

    virtual ~Haptics() = default;
    // True when a device took the pattern.
    virtual bool Play(HapticPattern pattern) = 0;

    // How each pattern feels on a two-motor controller: light is a tick, heavy a thump.
    static constexpr Rumble RumbleOf(HapticPattern pattern) {
        switch (pattern) {
            case HapticPattern::LightImpact:
                return {0x1800, 0x5000, 25};
            case HapticPattern::MediumImpact:
                return {0x6000, 0x9000, 45};
            case HapticPattern::HeavyImpact:
                return {0xC000, 0xFFFF, 90};
        }
        return {0, 0, 0};
    }
};

}  // namespace lf
