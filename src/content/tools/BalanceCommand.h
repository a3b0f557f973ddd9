#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace lf {

// `lanefire balance`: plays every level of a range many times with the bot at each skill, in
// worker processes of this game, and writes balance.json and SVG plots into the output folder.
//   lanefire balance --levels 1-40 --runs 200 --seed 7 --out DIR [--jobs N] [--shard K/N]
//                    [--skills novice,expert] [--remote-config FILE]
//   lanefire balance --merge DIR... --out DIR
//   lanefire balance --compare A B --out DIR
// Each run starts its level with the progress of a player who won every level before it, at
// full health, and plays it once; a run's seed depends on the batch seed, the level and the run
// number only, so a shard plays exactly the runs the whole batch would.
struct BalanceOptions {
    enum class Mode { Run, Merge, Compare };
    Mode mode = Mode::Run;
    int firstLevel = 0, lastLevel = 0;
    int runs = 0;
    uint32_t seed = 0;
    bool seedGiven = false;
    int jobs = 0;  // 0: the core count
    int shard = 1, shards = 1;
    std::vector<std::string> skills;  // empty: all three
    std::string remoteConfig;
    std::string out;
    std::vector<std::string> inputs;  // --merge folders, or the two --compare tables
    bool help = false;
};

class BalanceCommand {
public:
    // Arguments after "balance". False with `error` set (one line) on bad arguments.
    static bool Parse(const std::vector<std::string>& args, BalanceOptions& out, std::string& error);
    static std::string Help();

    // The exit code: 0, 1 when runs failed or a file could not be written, 2 for bad arguments.
    static int Main(const std::vector<std::string>& args, const std::string& gameExecutable);
    static int Run(const BalanceOptions& options, const std::string& gameExecutable);
};

}  // namespace lf
