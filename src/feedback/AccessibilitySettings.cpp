/*
 * Reads and writes the accessibility choices directly in the preferences store, with no cached
 * copy here. Reads share one range check that deletes a bad entry and falls back to the default;
 * setters save at once. The text size is also pushed into the label scale, and it and the palette
 * raise OnChanged, while the shake and slow-motion switches raise nothing and take effect at the
 * next read.
 */
#include "feedback/AccessibilitySettings.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Label.h"

namespace lf {

namespace {

int ReadChecked(const char* key, int def, int lo, int hi) {
    PrefsStore& prefs = PrefsStore::Instance();
    if (!prefs.HasKey(key)) return def;
    // A value of another kind reads as the sentinel, which is out of every range.
    const int v = prefs.GetInt(key, std::numeric_limits<int>::min());
    if (v >= lo && v <= hi) return v;
    const std::string held = v == std::numeric_limits<int>::min() ? "no whole number" : std::to_string(v);
    Log::Warning(std::string("Setting ") + key + " holds " + held + ", not " + std::to_string(lo) + ".." +
                 std::to_string(hi) + "; using " + std::to_string(def));
    // Dropped, so the warning comes once and the default holds from now on.
    prefs.DeleteKey(key);
    return def;
}

void Store(const char* key, int value) {
    PrefsStore& prefs = PrefsStore::Instance();
    prefs.SetInt(key, value);
    prefs.Save();
}

bool ReadSwitch(const char* key) {
    return ReadChecked(key, 0, 0, 1) == 1;
}

}  // namespace

int AccessibilitySettings::TextSize() {
    return ReadChecked(TextSizeKey, 0, 0, TextSizeCount - 1);
}

void AccessibilitySettings::SetTextSize(int step) {
    Store(TextSizeKey, std::clamp(step, 0, TextSizeCount - 1));
    // The size must be stored first, because this reads it back from the preferences; OnChanged
    // comes last so its listeners find both the store and the label scale updated.
    ApplyTextSize();
    OnChanged.Invoke();
}

void AccessibilitySettings::ApplyTextSize() {
    Label::TextScale = TextScale();
}

bool AccessibilitySettings::IsColorSafeOn() {
    return ReadSwitch(ColorSafeKey);
}

void AccessibilitySettings::SetColorSafeOn(bool on) {
    Store(ColorSafeKey, on ? 1 : 0);
    OnChanged.Invoke();
}

bool AccessibilitySettings::IsShakeReduced() {
    return ReadSwitch(ReduceShakeKey);
}

void AccessibilitySettings::SetShakeReduced(bool on) {
    Store(ReduceShakeKey, on ? 1 : 0);
}

bool AccessibilitySettings::IsSlowMoReduced() {
    return ReadSwitch(ReduceSlowMoKey);
}

void AccessibilitySettings::SetSlowMoReduced(bool on) {
    Store(ReduceSlowMoKey, on ? 1 : 0);
}

float AccessibilitySettings::SlowTimeScale(float target) {
    if (!IsSlowMoReduced() || target >= 1.f) return target;
    // Only the dip below 1 shrinks: a target of 0.2 dips by 0.8, of which 0.24 is kept, giving
    // 0.76.
    return 1.f - (1.f - target) * ReducedSlowMo;
}

}  // namespace lf
