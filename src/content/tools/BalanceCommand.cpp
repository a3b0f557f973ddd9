/*
 * Plays planned levels in child processes of the game, gathers their reports into one table and
 * writes it as JSON, plots and text; it can also merge saved tables or set two against each other.
 * Main parses the arguments, answers help and bad arguments itself and hands the rest to Run,
 * which picks the work by mode. A batch goes from plan to job list, through a pool of worker slots
 * and into the table; the jobs point into the plan, so the plan has to outlive them. Run does not
 * check the options again, so a caller that skips Parse must keep to the same ranges.
 */
#include "content/tools/BalanceCommand.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "content/LevelPlanner.h"
#include "content/autoplay/AutoplayBot.h"
#include "content/tools/BalancePlot.h"
#include "content/tools/BalanceTable.h"
#include "content/tools/TuningDigest.h"
#include "platform/app/CommandLine.h"
#include "platform/core/AssetFolder.h"
#include "platform/sdk/LocalSdk.h"
#include "platform/sdk/ScriptedSdk.h"

// Handed to posix_spawn so the workers inherit this process's environment. POSIX leaves it to the
// program to declare this variable.
extern char** environ;

namespace lf {

namespace fs = std::filesystem;

namespace {

bool ToInt(const std::string& s, int& out, int min, int max) {
    return ParseIntArgument(s, out, min, max);
}

// Splits at the first separator: "3-7" gives 3 and 7, while "-3-7" leaves an empty first half. The
// first output may already be set when the second half is refused, so use both only on true.
bool ToPair(const std::string& s, char sep, int& a, int& b, int min, int max) {
    const size_t at = s.find(sep);
    if (at == std::string::npos) return false;
    return ToInt(s.substr(0, at), a, min, max) && ToInt(s.substr(at + 1), b, min, max);
}

// A file that cannot be opened reads as an empty string, with no error raised; ReadResult relies
// on that for a report that was never written.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder holds balance.json; a file is the table itself.
fs::path TablePath(const std::string& where) {
    // With an error_code a missing path does not throw. It counts as no folder and comes back
    // unchanged, and the caller's own check or load then deals with it.
    std::error_code ec;
    return fs::is_directory(where, ec) ? fs::path(where) / "balance.json" : fs::path(where);
}

// One level played once by one skill. A worker slot keeps a copy, so the result can be labelled
// even when the worker left nothing behind.
struct Job {
    int level = 0;
    std::string skill;
    int run = 0;
    uint32_t seed = 0;
    // Points into RunBatch's planned levels; that vector must not grow or go away while jobs are
    // still to be started.
    const PlannedLevel* plan = nullptr;
};

// What the worker's report says of its one level; "failed" when it gave none.
BalanceTable::Run ReadResult(const Job& job, const fs::path& reportPath) {
    // The identity comes from the job and not from the report, so a failed run still fills its own
    // row in the table.
    BalanceTable::Run r;
    r.level = job.level;
    r.skill = job.skill;
    r.run = job.run;
    r.seed = job.seed;
    r.result = "failed";
    // The last argument turns parse exceptions off. A missing, empty or cut-off report becomes a
    // discarded value and the run stays "failed", instead of an exception ending the whole batch.
    const nlohmann::json j = nlohmann::json::parse(ReadText(reportPath), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("levels") || !j["levels"].is_array() || j["levels"].empty())
        return r;
    // Start passes "--levels 1", so the first entry is the one that counts.
    const nlohmann::json& l = j["levels"][0];
    if (!l.is_object()) return r;
    // A missing key takes its default, so an entry without "result" still counts as failed, with
    // zero coins, health and seconds if those are absent too.
    r.result = l.value("result", std::string("failed"));
    r.healthLeft = l.value("healthLeft", 0.f);
    r.coins = l.value("coins", 0);
    r.seconds = l.value("simSeconds", 0.0);
    // One "EnemyBase" among the encounters is enough to set base, and |= keeps it set for the
    // rest. The string test comes first because get<std::string> throws on other JSON types.
    if (const auto it = l.find("encounterTypes"); it != l.end() && it->is_array())
        for (const auto& e : *it) r.base |= e.is_string() && e.get<std::string>() == "EnemyBase";
    return r;
}

// A slot that is used again for one run after another. A pid above 0 means a child is running in
// it, -1 means it is free; RunBatch decides by this alone what to fill, kill or reap.
struct Worker {
    pid_t pid = -1;
    Job job;
    fs::path dir;
    // Taken from the steady clock, so a change of the system time cannot make a worker look hung.
    std::chrono::steady_clock::time_point started;
};

// Prepares a worker's folder and starts the process. Which workers are running is kept in
// RunBatch's slots, not here. The options are held by reference and must outlive the pool.
class Pool {
public:
    Pool(std::string exe, const BalanceOptions& o, fs::path scratch) : exe(std::move(exe)), o(o), scratch(std::move(scratch)) {}

    // False when the worker could not be started.
    bool Start(Worker& w, const Job& job, int slot, std::string& error) {
        w.job = job;
        // The folder is named after the slot and not the run, so four workers share worker0 to
        // worker3 for the whole batch. It has to be emptied first, or an old report.json could be
        // taken for the result of a run that wrote none.
        w.dir = scratch / ("worker" + std::to_string(slot));
        std::error_code ec;
        fs::remove_all(w.dir, ec);
        fs::create_directories(w.dir, ec);
        // The planned progress must be on disk before the process starts. The temporary stream
        // closes at the end of its statement, which flushes the file. An empty store writes no
        // prefs.json at all.
        if (!job.plan->store.empty()) {
            std::ofstream(w.dir / "prefs.json", std::ios::binary) << job.plan->store;
        }
        std::vector<std::string> args = {exe,         "--headless", "--autoplay", "--levels",   "1",
                                         "--seed",    std::to_string(job.seed),   "--bot-skill", job.skill,
                                         "--data-dir", w.dir.string(),            "--report",   (w.dir / "report.json").string()};
        if (!o.remoteConfig.empty()) {
            args.push_back("--remote-config");
            // An absolute path means the same file whatever folder the worker resolves paths
            // against.
            args.push_back(fs::absolute(o.remoteConfig, ec).string());
        }
        // These pointers lead into the strings of args, so args must be complete before this loop
        // and stay alive until the spawn. The closing null marks the end of the list.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        const std::string out = (w.dir / "out.txt").string();
        // The order matters: descriptor 1 is opened on the file first and then copied to 2, so
        // both streams land in out.txt. Copied earlier, stderr would go to this process's stdout.
        posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        // Gives the worker an empty input, so it cannot wait for or take what is typed at the
        // terminal.
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        // posix_spawn returns the error number itself, hence rc and not errno in the message. It
        // takes exe as a path and does not search PATH.
        const int rc = posix_spawn(&w.pid, exe.c_str(), &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        if (rc != 0) {
            error = "cannot start a worker (" + exe + "): " + std::error_code(rc, std::generic_category()).message();
            // After a failed spawn the pid has no defined value. Setting it to -1 keeps the final
            // clean-up from sending a kill to some other process.
            w.pid = -1;
            return false;
        }
        w.started = std::chrono::steady_clock::now();
        return true;
    }

private:
    std::string exe;
    const BalanceOptions& o;
    fs::path scratch;
};

// A run that takes this long on the wall clock has hung: even a novice's slowest level plays in
// well under a minute headless.
constexpr auto WorkerLimit = std::chrono::minutes(10);

// Returns 2 when the output folder cannot be made and 1 when planning, starting a worker or
// writing fails. Runs without a report also end in 1, but only after the table and plots are
// written, with those runs marked as failed.
int RunBatch(const BalanceOptions& o, const std::string& exe) {
    std::error_code ec;
    fs::create_directories(o.out, ec);
    // Looks at the folder itself, because create_directories also returns false when the folder
    // was already there.
    if (!fs::is_directory(o.out, ec)) {
        std::fprintf(stderr, "lanefire balance: cannot make the output folder %s\n", o.out.c_str());
        return 2;
    }

    // The tuning the workers will read: the given remote config, or none (each plays in a fresh
    // folder of its own).
    LocalSdkOptions game;
    game.RemoteConfigFile = o.remoteConfig;
    // The same text feeds the planning and the tuning digest below, so the digest describes the
    // tuning the plan was made with.
    const std::string remote = LocalSdk::RemoteConfigText(game);
    std::vector<PlannedLevel> plan;
    {
        // Planning reads its tuning through the installed SDK, so a scripted one stands in for the
        // call. The previous one must be put back before this block ends, or the global pointer
        // would lead to a destroyed object.
        ScriptedSdk sdk;
        sdk.SetRemoteConfigJson(remote);
        PublisherSdk* previous = PublisherSdk::Installed();
        PublisherSdk::Set(&sdk);
        plan = PlanLevels(o.firstLevel, o.lastLevel, o.seed);
        PublisherSdk::Set(previous);
    }
    if (plan.empty()) {
        std::fprintf(stderr, "lanefire balance: the levels could not be planned\n");
        return 1;
    }

    BalanceTable table;
    table.seed = o.seed;
    table.firstLevel = o.firstLevel;
    table.lastLevel = o.lastLevel;
    table.runsPerLevel = o.runs;
    table.skills = o.skills;
    table.tuning = TuningDigest::Of(AssetFolder::Root() / "tuning", remote);
    // Names the part of the batch this table holds: "2/4" for the second of four shards, "1/1" for
    // a whole batch.
    table.shards = {std::to_string(o.shard) + "/" + std::to_string(o.shards)};
    for (const PlannedLevel& p : plan) table.levels.push_back({p.level, p.type, p.location, p.lineUp, p.hasBase});

    // Runs are dealt out in turn. Shards count from 1 and runs from 0, so shard 2/3 of 8 runs
    // plays runs 1, 4 and 7. The seed is made from batch seed, level and run but not the skill, so
    // all skills meet the same seed in the same run. A shard number above the run count gives no
    // jobs.
    std::vector<Job> jobs;
    for (const PlannedLevel& p : plan)
        for (int run = o.shard - 1; run < o.runs; run += o.shards)
            for (const std::string& skill : o.skills)
                jobs.push_back({p.level, skill, run, BalanceTable::RunSeed(o.seed, p.level, run), &p});

    // hardware_concurrency may return 0 when the count is unknown. At least one slot is needed, as
    // the loop below could start nothing without it.
    const int jobCount = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::fprintf(stderr, "balance: %zu runs (levels %d-%d, %d runs each, shard %d/%d, %zu skills) on %d workers\n",
                 jobs.size(), o.firstLevel, o.lastLevel, o.runs, o.shard, o.shards, o.skills.size(), jobCount);
    // The process id keeps two batches on the same machine out of each other's folders.
    const fs::path scratch = fs::temp_directory_path(ec) / ("lanefire-balance-" + std::to_string(::getpid()));
    Pool pool(exe, o, scratch);
    std::vector<Worker> workers(static_cast<size_t>(jobCount));
    // next is the first job not yet started and done counts the finished ones, so their difference
    // is the number of workers running.
    size_t next = 0, done = 0;
    int failed = 0;
    int lastPercent = -1;
    const auto wallStart = std::chrono::steady_clock::now();
    std::string error;
    bool startFailed = false;
    // Each pass fills the free slots and then collects at most one finished child. After a success
    // it goes straight round again without sleeping, so a freed slot is refilled at once.
    while (done < jobs.size() && !startFailed) {
        for (size_t slot = 0; slot < workers.size() && next < jobs.size(); ++slot) {
            if (workers[slot].pid > 0) continue;
            if (!pool.Start(workers[slot], jobs[next], static_cast<int>(slot), error)) {
                startFailed = true;
                break;
            }
            ++next;
        }
        int status = 0;
        // Does not block: 0 means children are running but none has ended, a negative value that
        // there was nothing to wait for or the call failed. It accepts any child of this process,
        // so the slot is looked up by pid below.
        const pid_t pid = ::waitpid(-1, &status, WNOHANG);
        if (pid <= 0) {
            // Nobody finished: look for a hung worker, then wait a little.
            const auto now = std::chrono::steady_clock::now();
            // The kill does not free the slot. A later waitpid collects the process, and its run
            // then takes the normal path and counts as failed if it left no report.
            for (Worker& w : workers)
                if (w.pid > 0 && now - w.started > WorkerLimit) ::kill(w.pid, SIGKILL);
            // The short sleep keeps the polling from using up a core that the workers need.
            std::this_thread::sleep_for(std::chrono::milliseconds(pid < 0 ? 0 : 5));
            if (pid < 0 && std::none_of(workers.begin(), workers.end(), [](const Worker& w) { return w.pid > 0; }))
                break;
            continue;
        }
        for (Worker& w : workers) {
            if (w.pid != pid) continue;
            // The slot is free from here on, but its folder stays until Start empties it on the
            // next pass, so the report and output can still be read.
            w.pid = -1;
            BalanceTable::Run r = ReadResult(w.job, w.dir / "report.json");
            // The report decides, not the exit status: a worker that ends with an error code but
            // left a usable result counts by that result.
            if (r.result == "failed") {
                ++failed;
                std::string last;
                for (std::istringstream in(ReadText(w.dir / "out.txt")); std::getline(in, last);) {
                }
                // A worker stopped for running too long shows up here as "signal 9", which tells
                // it apart from one that ended by itself.
                std::fprintf(stderr, "balance: level %d %s run %d (seed %u) gave no report (%s %d): %s\n", r.level,
                             r.skill.c_str(), r.run, r.seed, WIFSIGNALED(status) ? "signal" : "exit",
                             WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status), last.c_str());
            }
            // The move empties r, so the message above has to be printed first. Failed runs are
            // stored too and count towards done, otherwise the loop would not end.
            table.runs.push_back(std::move(r));
            ++done;
        }
        // Prints once per ten percent crossed. With 40 runs, 4 done is 10 percent and prints, 5 is
        // 12 and does not, 8 is 20 and prints. The start value -1 divided by 10 is 0, so nothing
        // appears below ten percent.
        const int percent = static_cast<int>(done * 100 / jobs.size());
        if (percent / 10 != lastPercent / 10) {
            lastPercent = percent;
            const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
            std::fprintf(stderr, "balance: %zu of %zu runs done (%.0f s)\n", done, jobs.size(), wall.count());
        }
    }
    // After a failed start other workers may still be running. They are killed and waited for
    // before the scratch folder goes, so none is left as a zombie or still writing there.
    for (Worker& w : workers)
        if (w.pid > 0) {
            ::kill(w.pid, SIGKILL);
            ::waitpid(w.pid, nullptr, 0);
        }
    fs::remove_all(scratch, ec);
    // Gives up before writing any table or plot, so results already in the output folder stay as
    // they were.
    if (startFailed) {
        std::fprintf(stderr, "lanefire balance: %s\n", error.c_str());
        return 1;
    }

    // Read back from its own text, so the runs are sorted and rounded as a merged table's are and a
    // whole batch and its merged shards give the same file.
    if (!BalanceTable::FromJson(table.ToJson(), table, error) ||
        !BalanceTable::WriteFile((fs::path(o.out) / "balance.json").string(), table.ToJson(), error) ||
        !BalancePlot::WriteAll(table, o.out, error)) {
        std::fprintf(stderr, "lanefire balance: %s\n", error.c_str());
        return 1;
    }
    // The table goes to stdout and the progress to stderr, so the table can be piped on its own.
    std::fputs(table.TextTable().c_str(), stdout);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    std::fprintf(stderr, "balance: %zu runs in %.1f s; table and plots in %s\n", jobs.size(), wall.count(),
                 o.out.c_str());
    if (failed > 0) {
        std::fprintf(stderr, "lanefire balance: %d runs gave no report\n", failed);
        return 1;
    }
    return 0;
}

// Returns 2 for a table that cannot be read or merged and 1 for output that cannot be written. All
// inputs are loaded and merged before the output folder is touched.
int RunMerge(const BalanceOptions& o) {
    std::vector<BalanceTable> parts;
    std::string error;
    for (const std::string& in : o.inputs) {
        BalanceTable t;
        if (!BalanceTable::Load(TablePath(in).string(), t, error)) {
            std::fprintf(stderr, "lanefire balance: %s\n", error.c_str());
            return 2;
        }
        parts.push_back(std::move(t));
    }
    BalanceTable merged;
    if (!BalanceTable::Merge(parts, merged, error)) {
        std::fprintf(stderr, "lanefire balance: cannot merge: %s\n", error.c_str());
        return 2;
    }
    std::error_code ec;
    // The error code is not looked at: if the folder could not be made, writing into it fails just
    // below and gives the message.
    fs::create_directories(o.out, ec);
    if (!BalanceTable::WriteFile((fs::path(o.out) / "balance.json").string(), merged.ToJson(), error) ||
        !BalancePlot::WriteAll(merged, o.out, error)) {
        std::fprintf(stderr, "lanefire balance: %s\n", error.c_str());
        return 1;
    }
    std::fputs(merged.TextTable().c_str(), stdout);
    return 0;
}

// Uses the first two inputs without checking that they exist, so a caller that does not go through
// Parse must supply both.
int RunCompare(const BalanceOptions& o) {
    BalanceTable a, b;
    std::string error;
    if (!BalanceTable::Load(TablePath(o.inputs[0]).string(), a, error) ||
        !BalanceTable::Load(TablePath(o.inputs[1]).string(), b, error)) {
        std::fprintf(stderr, "lanefire balance: %s\n", error.c_str());
        return 2;
    }
    std::error_code ec;
    fs::create_directories(o.out, ec);
    // The plots carry these short labels; the paths they stand for appear only in the printed
    // heading.
    const std::string la = "A", lb = "B";
    if (!BalancePlot::WriteCompare(a, la, b, lb, o.out, error)) {
        std::fprintf(stderr, "lanefire balance: %s\n", error.c_str());
        // The start of the message picks the exit code: "cannot write" gives 1, anything else,
        // such as tables with no common level, gives 2. Rewording that message changes the code.
        return error.find("cannot write") == 0 ? 1 : 2;
    }
    // The pass rates side by side, for a quick look without the plots.
    std::printf("A = %s\nB = %s\n%-5s", o.inputs[0].c_str(), o.inputs[1].c_str(), "level");
    // The columns follow A's skills, so a skill that only B has is not printed.
    for (const std::string& s : a.skills) std::printf(" | %-8s %5s %5s %6s", s.c_str(), "A", "B", "B-A");
    std::printf("\n");
    // Covers the levels both tables span: 1-20 against 11-40 prints 11 to 20. WriteCompare has
    // already refused ranges that do not overlap.
    for (int n = std::max(a.firstLevel, b.firstLevel); n <= std::min(a.lastLevel, b.lastLevel); ++n) {
        std::printf("%-5d", n);
        for (const std::string& s : a.skills) {
            // The last column is B minus A, with its sign: 0.50 against 0.62 prints +0.12.
            const double pa = a.Sum(n, s).PassRate(), pb = b.Sum(n, s).PassRate();
            std::printf(" | %-8s %5.2f %5.2f %+6.2f", "", pa, pb, pb - pa);
        }
        std::printf("\n");
    }
    return 0;
}

}  // namespace

std::string BalanceCommand::Help() {
    return "usage: lanefire balance --levels A-B --runs N --seed S --out DIR [--jobs N] [--shard K/N]\n"
           "                        [--skills novice,average,expert] [--remote-config FILE]\n"
           "       lanefire balance --merge DIR... --out DIR\n"
           "       lanefire balance --compare A B --out DIR\n"
           "Plays each level N times per bot skill in worker processes and writes DIR/balance.json and\n"
           "DIR/{pass_rate,health_left,coins,duration}.svg. --shard K/N plays runs K-1, K-1+N, ... only;\n"
           "--merge joins the shards' tables; --compare plots two tables against each other.\n";
}

// Checks single values while reading and the rules between options only after the loop, so options
// may come in any order. The options are reset first; when this returns false they may be half
// filled.
bool BalanceCommand::Parse(const std::vector<std::string>& args, BalanceOptions& o, std::string& error) {
    o = BalanceOptions{};
    bool merge = false, compare = false, levelsGiven = false, runsGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it. One that starts with "--" is refused, so
        // "--out --jobs 4" reports a missing value for --out. A single dash gets through and is
        // left to the number check.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = "missing value for " + a;
                return false;
            }
            v = args[++i];
            return true;
        };
        auto bad = [&](const std::string& v) {
            error = "bad value for " + a + ": '" + v + "'";
            return false;
        };
        std::string v;
        if (a == "--help") {
            o.help = true;
        } else if (a == "--levels") {
            if (!value(v)) return false;
            // A lone number means one level: "7" plays 7 to 7. "7-9" is a range and "9-7" is
            // refused.
            if (v.find('-') == std::string::npos) {
                if (!ToInt(v, o.firstLevel, 1, 10000)) return bad(v);
                o.lastLevel = o.firstLevel;
            } else if (!ToPair(v, '-', o.firstLevel, o.lastLevel, 1, 10000) || o.firstLevel > o.lastLevel) {
                return bad(v);
            }
            levelsGiven = true;
        } else if (a == "--runs") {
            if (!value(v)) return false;
            if (!ToInt(v, o.runs, 1, 1000000)) return bad(v);
            runsGiven = true;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // Read as a signed int, hence the upper limit of 2147483647, and only then stored as
            // unsigned.
            int s = 0;
            if (!ToInt(v, s, 0, 2147483647)) return bad(v);
            o.seed = static_cast<uint32_t>(s);
            o.seedGiven = true;
        } else if (a == "--jobs") {
            if (!value(v)) return false;
            if (!ToInt(v, o.jobs, 1, 1024)) return bad(v);
        } else if (a == "--shard") {
            if (!value(v)) return false;
            // Shards count from 1, so "3/3" is the last of three and "4/3" is refused.
            if (!ToPair(v, '/', o.shard, o.shards, 1, 1000000) || o.shard > o.shards) return bad(v);
        } else if (a == "--skills") {
            if (!value(v)) return false;
            std::istringstream in(v);
            // Repeated names are dropped and the order kept: "expert,novice,expert" gives expert,
            // novice. One unknown name refuses the whole list.
            for (std::string s; std::getline(in, s, ',');) {
                AutoplayBot::Skill skill;
                if (!AutoplayBot::SkillFromName(s, skill)) return bad(v);
                if (std::find(o.skills.begin(), o.skills.end(), s) == o.skills.end()) o.skills.push_back(s);
            }
            if (o.skills.empty()) return bad(v);
        } else if (a == "--remote-config") {
            if (!value(o.remoteConfig)) return false;
            std::error_code ec;
            // Folders are tested separately, since opening one as a stream can succeed on some
            // platforms.
            if (fs::is_directory(o.remoteConfig, ec) || !std::ifstream(o.remoteConfig)) {
                error = "cannot read the remote config file: " + o.remoteConfig;
                return false;
            }
        } else if (a == "--out") {
            if (!value(o.out)) return false;
        } else if (a == "--merge") {
            // Takes all arguments up to the next one that starts with "--", so --out may stand
            // before or after the folders.
            merge = true;
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.inputs.push_back(args[++i]);
            if (o.inputs.empty()) {
                error = "--merge needs the folders of the shards' tables";
                return false;
            }
        } else if (a == "--compare") {
            compare = true;
            for (int k = 0; k < 2; ++k) {
                if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                    error = "--compare needs two tables (folders or balance.json files)";
                    return false;
                }
                o.inputs.push_back(args[++i]);
            }
        } else {
            error = "unknown option for balance: " + a + " (try lanefire balance --help)";
            return false;
        }
    }
    // Help needs none of the required options, but a bad argument anywhere on the line has already
    // been refused above.
    if (o.help) return true;
    if (merge && compare) {
        error = "--merge and --compare do not go together";
        return false;
    }
    if (o.out.empty()) {
        error = "balance needs --out DIR";
        return false;
    }
    if (merge || compare) {
        o.mode = merge ? BalanceOptions::Mode::Merge : BalanceOptions::Mode::Compare;
        // Most of these are judged by value and not by whether they were typed, so "--shard 1/1",
        // equal to the default, passes.
        if (levelsGiven || runsGiven || o.seedGiven || o.shards > 1 || !o.skills.empty() || o.jobs > 0 ||
            !o.remoteConfig.empty()) {
            error = std::string(merge ? "--merge" : "--compare") + " takes only tables and --out";
            return false;
        }
        for (const std::string& in : o.inputs) {
            std::error_code ec;
            if (!fs::exists(TablePath(in), ec)) {
                error = "no balance table at " + TablePath(in).string();
                return false;
            }
        }
        return true;
    }
    // The seed needs its own flag because 0 is a valid seed.
    if (!levelsGiven || !runsGiven || !o.seedGiven) {
        error = "balance needs --levels A-B, --runs N and --seed S";
        return false;
    }
    // Filled in only here, so the check for --merge and --compare above can still tell whether
    // skills were given.
    if (o.skills.empty())
        for (AutoplayBot::Skill s : AutoplayBot::AllSkills) o.skills.emplace_back(AutoplayBot::SkillName(s));
    return true;
}

int BalanceCommand::Run(const BalanceOptions& o, const std::string& exe) {
    switch (o.mode) {
        case BalanceOptions::Mode::Run:
            return RunBatch(o, exe);
        case BalanceOptions::Mode::Merge:
            return RunMerge(o);
        case BalanceOptions::Mode::Compare:
            return RunCompare(o);
    }
    // Reached only when mode holds a value outside the enum; it then counts as a bad argument.
    return 2;
}

int BalanceCommand::Main(const std::vector<std::string>& args, const std::string& exe) {
    BalanceOptions o;
    std::string error;
    if (!Parse(args, o, error)) {
        std::fprintf(stderr, "lanefire balance: %s\n", error.c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(Help().c_str(), stdout);
        return 0;
    }
    return Run(o, exe);
}

}  // namespace lf
