#pragma once
#include <cstdint>
#include <iosfwd>

namespace lf {

// Prints the line-ups of levels first..last, one line per level, as the level manager chooses
// them for a fresh player who wins every level:
//   <level> slot=<n> world=<w> worldLevel=<l> type=<LevelType> location=<LocationType> encounters=<A,B*3,...>
// It drives the real managers on a throw-away prefs store, so no stored progress changes. Call it
// before the game scene exists. Returns 0, or 2 for a bad range or when managers already exist.
int RunLevelPlan(int first, int last, uint32_t seed, std::ostream& out);

}  // namespace lf
