#pragma once

namespace lf {

class AudioBackend;
class Haptics;

// The device back ends the app picked (real ones in a window, recorders headless). The game's
// sound and haptics managers reach them here; null before the app has set them.
class AppServices {
public:
    static AudioBackend* Audio() { return audio; }
    static Haptics* Vibration() { return haptics; }
    static void Set(AudioBackend* a, Haptics* h) {
        audio = a;
        haptics = h;
    }

private:
    static inline AudioBackend* audio = nullptr;
    static inline Haptics* haptics = nullptr;
};

}  // namespace lf
