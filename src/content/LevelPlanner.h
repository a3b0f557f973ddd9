#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace lf {

struct AppOptions;

// Prints the line-ups of levels first..last, one line per level, as the level manager chooses
// them for a fresh player who wins every level:
//   <level> slot=<n> world=<w> worldLevel=<l> type=<LevelType> location=<LocationType> encounters=<A,B*3,...>
// It drives the real managers on a throw-away prefs store, so no stored progress changes. Call it
// before the game scene exists. Returns 0, or 2 for a bad range or when managers already exist.
int RunLevelPlan(int first, int last, uint32_t seed, std::ostream& out);

// One level of a plan, and the stored progress a player has when it begins (prefs.json's text).
struct PlannedLevel {
    int level = 0;
    int slot = 0;
    int world = 0, worldLevel = 0;  // as the world strip shows them
    std::string type;      // LevelType name
    std::string location;  // LocationType name
    std::string lineUp;  // "BoostersCar,CarSix*2,JeepOne"
    bool hasBase = false;
    std::string store;
};

// The same plan as data, for the current publisher service's tuning; empty for a bad range or
// when the game's managers already exist (with a log line).
std::vector<PlannedLevel> PlanLevels(int first, int last, uint32_t seed);

// --plan-levels: the plan of options.planFirst..planLast (seed --seed, else 1) with the tuning the
// game reads with the same options (the --remote-config file, else the data folder's
// remote_config.json), on an in-memory publisher service that keeps no analytics.
int RunLevelPlan(const AppOptions& options, std::ostream& out);

}  // namespace lf
