#pragma once
#include <functional>
#include <vector>

#include "core/ProgressHelper.h"

namespace lf {

struct LevelConfig;
struct RemoteGameConfig;

// What winning a level does to the player's progress, in the order the congratulations screen
// does it. The screen and the level planner both call these, so a plan is what the game plays.
class LevelWin {
public:
    // The coins a won level pays: what it gathered plus ten, bounded by its kind.
    static int Reward(const LevelConfig& config, const RemoteGameConfig& remote);

    // What the congratulations screen does in between: draw the world strip from the progress
    // (before the location moves on), and start the rating prompt once the level is raised.
    struct Hooks {
        std::function<void(const std::vector<ProgressHelper>&)> progressTaken;
        std::function<void(int newLevel)> levelRaised;
    };

    // Closes the current level as won: the world strip's progress (taking it marks whether the
    // next level opens with the booster car), the level reported completed, the next location
    // after every eighth level, the player's level + 1, one more level complete. Pays nothing.
    static void Advance(const Hooks& hooks = {});

    // Adds a won level's coins to the player's (nothing for zero or less).
    static void Pay(int coins);
};

}  // namespace lf
