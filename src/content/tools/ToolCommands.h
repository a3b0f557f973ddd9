#pragma once
#include <string>
#include <vector>

namespace lf {

// The game's tools, run as `lanefire <tool> ...` instead of the game: balance, check-config,
// analytics. Each takes its own arguments, prints to the terminal and exits.
class ToolCommands {
public:
    // True when args[0] names a tool; `code` is then its exit code. `executable` is how this game
    // was started (the balance simulator starts it again for its workers).
    static bool Run(const std::vector<std::string>& args, const std::string& executable, int& code);
};

}  // namespace lf
