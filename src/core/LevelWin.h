#pragma once

namespace lf {

struct LevelConfig;
struct RemoteGameConfig;

// What winning a level does to the player's progress, in the order the congratulations screen
// does it. The screen and the level planner both call these, so a plan is what the game plays.
class LevelWin {
public:
    // The coins a won level pays: what it gathered plus ten, bounded by its kind.
    static int Reward(const LevelConfig& config, const RemoteGameConfig& remote);

    // Closes the current level as won: the world strip's progress (which marks whether the next
    // level opens with the booster car), the next location after every eighth level, the
    // player's level + 1, one more level complete. Pays nothing.
    static void Advance();

    // Adds a won level's coins to the player's (nothing for zero or less).
    static void Pay(int coins);
};

}  // namespace lf
