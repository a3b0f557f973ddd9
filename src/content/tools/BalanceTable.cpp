/*
 * Keeps the results of simulated batches, writes them as JSON or plain text, reads them back and
 * joins the tables of several shards. The runs are the measured data; cells, base shares and the
 * count of missing runs are worked out from them on demand, so no stored total can fall out of
 * step. FromJson and Merge both fill a local table, sort its runs and move it to the caller at the
 * very end, so a failed call leaves the caller's table as it was. SortRuns reads the table's skill
 * list, which therefore has to be filled before sorting.
 */
#include "content/tools/BalanceTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>
#include <tuple>

#include <nlohmann/json.hpp>

namespace lf {

namespace {

using Json = nlohmann::ordered_json;

// Halves round away from zero. Round(0.12345, 3) scales to 123.45, rounds to 123 and gives 0.123.
double Round(double v, int places) {
    const double k = std::pow(10.0, places);
    return std::round(v * k) / k;
}

// A skill missing from the list gets the list's size as its index, so its runs sort after those of
// every listed skill.
int SkillIndex(const std::vector<std::string>& skills, const std::string& s) {
    const auto it = std::find(skills.begin(), skills.end(), s);
    return it == skills.end() ? static_cast<int>(skills.size()) : static_cast<int>(it - skills.begin());
}

// Skills compare by their place in t.skills, not by the alphabet, so the runs follow the same
// order as the columns of the text table.
void SortRuns(BalanceTable& t) {
    std::sort(t.runs.begin(), t.runs.end(), [&t](const BalanceTable::Run& a, const BalanceTable::Run& b) {
        return std::make_tuple(a.level, SkillIndex(t.skills, a.skill), a.run) <
               std::make_tuple(b.level, SkillIndex(t.skills, b.skill), b.run);
    });
}

// False when the member is absent or does not convert. The conversion ends before the assignment,
// so on failure `out` keeps its earlier value; optional members rely on that and ignore the
// result. Numbers convert among themselves: 2.7 read into an int becomes 2.
template <class T>
bool Get(const Json& j, const char* name, T& out) {
    const auto it = j.find(name);
    if (it == j.end()) return false;
    try {
        out = it->get<T>();
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

}  // namespace

// The batch seed fills the high 32 bits, the level starts at bit 20 and the run sits below it.
// Level 3, run 5 gives 3 * 1048576 + 5 = 3145733 in the low half. Runs below 2^20 and levels below
// 4096 therefore never overlap before mixing.
uint32_t BalanceTable::RunSeed(uint32_t batchSeed, int level, int run) {
    // splitmix64 over the three numbers; the game's --seed takes 0 .. 2^31-1.
    uint64_t z = (static_cast<uint64_t>(batchSeed) << 32) ^ (static_cast<uint64_t>(level) << 20) ^
                 static_cast<uint64_t>(run);
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // Keeps the low 31 bits, so the value also fits a signed int. Two runs can end up with the
    // same seed, so a seed does not identify a run.
    return static_cast<uint32_t>(z & 0x7fffffffu);
}

// Scans all runs on each call. The comparisons add 0 or 1, so a result outside the four names
// raises `runs` and no other tally. Failed runs count in `runs` too, which lowers the pass rate
// and pulls the means down.
BalanceTable::Cell BalanceTable::Sum(int level, const std::string& skill) const {
    Cell c;
    for (const Run& r : runs) {
        if (r.level != level || r.skill != skill) continue;
        ++c.runs;
        c.won += r.result == "won";
        c.lost += r.result == "lost";
        c.timeout += r.result == "timeout";
        c.failed += r.result == "failed";
        c.withBase += r.base;
        c.healthLeft += r.healthLeft;
        c.coins += r.coins;
        c.seconds += r.seconds;
    }
    return c;
}

// The pointer looks into `levels` and holds until that vector changes. With duplicate entries the
// first one wins.
const BalanceTable::Level* BalanceTable::FindLevel(int level) const {
    for (const Level& l : levels)
        if (l.level == level) return &l;
    return nullptr;
}

// Pools the runs of all skills: 3 runs with a base out of 12 give 0.25.
double BalanceTable::BaseShare(int level) const {
    int n = 0, withBase = 0;
    for (const Run& r : runs) {
        if (r.level != level) continue;
        ++n;
        withBase += r.base;
    }
    if (n > 0) return static_cast<double>(withBase) / n;
    // No runs: the plan's line-up, which is one draw of a random level's.
    const Level* l = FindLevel(level);
    return l && l->base ? 1.0 : 0.0;
}

// Compares counts, not the runs themselves. Levels 1 to 10 with 20 runs and 3 skills make 600; a
// table holding 450 lacks 150. A table with more runs than planned gives 0, not a negative number.
int BalanceTable::MissingRuns() const {
    const long long whole =
        static_cast<long long>(lastLevel - firstLevel + 1) * runsPerLevel * static_cast<long long>(skills.size());
    return static_cast<int>(std::max<long long>(0, whole - static_cast<long long>(runs.size())));
}

// "levels" and "missingRuns" are derived for readers of the file; FromJson takes "plan" and "runs"
// instead and works the sums out again. The means here come from unrounded runs while the runs are
// stored rounded, so a table loaded and written again may differ in a last digit.
std::string BalanceTable::ToJson() const {
    // An ordered_json keeps members in the order they are added, so the order of these statements
    // is the order in the file.
    Json root;
    root["seed"] = seed;
    root["firstLevel"] = firstLevel;
    root["lastLevel"] = lastLevel;
    root["runsPerLevel"] = runsPerLevel;
    root["skills"] = skills;
    root["tuning"] = tuning;
    root["shards"] = shards;
    root["missingRuns"] = MissingRuns();
    Json list = Json::array();
    for (int n = firstLevel; n <= lastLevel; ++n) {
        Json j;
        j["level"] = n;
        // Null when the plan has no such level. The level is still written, with empty texts and
        // with boss and bonus false.
        const Level* l = FindLevel(n);
        j["type"] = l ? l->type : "";
        j["location"] = l ? l->location : "";
        j["lineUp"] = l ? l->lineUp : "";
        j["boss"] = l && l->type == "BossLevel";
        j["bonus"] = l && l->type == "BonusLevel";
        j["base"] = IsBaseLevel(n);
        j["baseShare"] = Round(BaseShare(n), 3);
        Json bySkill = Json::object();
        for (const std::string& s : skills) {
            const Cell c = Sum(n, s);
            Json k;
            k["runs"] = c.runs;
            k["won"] = c.won;
            k["lost"] = c.lost;
            k["timeout"] = c.timeout;
            k["failed"] = c.failed;
            k["withBase"] = c.withBase;
            k["passRate"] = Round(c.PassRate(), 4);
            k["healthLeft"] = Round(c.Mean(c.healthLeft), 4);
            k["coins"] = Round(c.Mean(c.coins), 2);
            k["seconds"] = Round(c.Mean(c.seconds), 2);
            bySkill[s] = std::move(k);
        }
        j["skills"] = std::move(bySkill);
        list.push_back(std::move(j));
    }
    root["levels"] = std::move(list);
    // The plan's levels, so a merge keeps them.
    Json plan = Json::array();
    for (const Level& l : levels)
        plan.push_back({{"level", l.level}, {"type", l.type}, {"location", l.location}, {"lineUp", l.lineUp},
                        {"base", l.base}});
    root["plan"] = std::move(plan);
    // In one order whatever order the runs finished in, so equal tables are equal files.
    BalanceTable sorted;
    // SortRuns needs the skill list for its order. The sorting happens on a copy because this
    // method is const.
    sorted.skills = skills;
    sorted.runs = runs;
    SortRuns(sorted);
    Json rs = Json::array();
    for (const Run& r : sorted.runs) {
        Json j;
        j["level"] = r.level;
        j["skill"] = r.skill;
        j["run"] = r.run;
        j["seed"] = r.seed;
        j["result"] = r.result;
        j["healthLeft"] = Round(r.healthLeft, 3);
        j["coins"] = r.coins;
        j["seconds"] = Round(r.seconds, 2);
        j["base"] = r.base;
        rs.push_back(std::move(j));
    }
    root["runs"] = std::move(rs);
    return root.dump(1);
}

bool BalanceTable::FromJson(const std::string& text, BalanceTable& out, std::string& error) {
    // With exceptions off, a text that does not parse comes back as a discarded value, which the
    // next line catches.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not JSON";
        return false;
    }
    BalanceTable t;
    if (!Get(root, "seed", t.seed) || !Get(root, "firstLevel", t.firstLevel) || !Get(root, "lastLevel", t.lastLevel) ||
        !Get(root, "runsPerLevel", t.runsPerLevel) || !Get(root, "skills", t.skills) || !Get(root, "tuning", t.tuning) ||
        !Get(root, "shards", t.shards)) {
        error = "no balance table (seed, firstLevel, lastLevel, runsPerLevel, skills, tuning, shards)";
        return false;
    }
    // Past this point the table spans at least one level, one run and one skill.
    if (t.firstLevel < 1 || t.lastLevel < t.firstLevel || t.runsPerLevel < 1 || t.skills.empty()) {
        error = "a balance table with no levels, runs or skills";
        return false;
    }
    const auto plan = root.find("plan");
    // The plan is optional, and an entry without a level number is skipped. The other members keep
    // their defaults when absent.
    if (plan != root.end() && plan->is_array()) {
        for (const Json& j : *plan) {
            Level l;
            if (!j.is_object() || !Get(j, "level", l.level)) continue;
            Get(j, "type", l.type);
            Get(j, "location", l.location);
            Get(j, "lineUp", l.lineUp);
            Get(j, "base", l.base);
            t.levels.push_back(std::move(l));
        }
    }
    const auto rs = root.find("runs");
    if (rs == root.end() || !rs->is_array()) {
        error = "a balance table without its runs";
        return false;
    }
    // Stricter than the plan: one incomplete run refuses the whole table, since dropping it would
    // quietly change the sums. The index in the message counts from 0.
    for (size_t i = 0; i < rs->size(); ++i) {
        const Json& j = (*rs)[i];
        Run r;
        if (!j.is_object() || !Get(j, "level", r.level) || !Get(j, "skill", r.skill) || !Get(j, "run", r.run) ||
            !Get(j, "seed", r.seed) || !Get(j, "result", r.result) || !Get(j, "healthLeft", r.healthLeft) ||
            !Get(j, "coins", r.coins) || !Get(j, "seconds", r.seconds)) {
            error = "runs[" + std::to_string(i) + "] is not a whole run";
            return false;
        }
        // May be absent, which leaves it false.
        Get(j, "base", r.base);
        t.runs.push_back(std::move(r));
    }
    SortRuns(t);
    out = std::move(t);
    return true;
}

bool BalanceTable::Load(const std::string& path, BalanceTable& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!FromJson(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Writes beside the target and then renames over it, so `path` holds either the old text or the
// whole new one.
bool BalanceTable::WriteFile(const std::string& path, const std::string& text, std::string& error) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffer, so a full disk may show only here. The stream is tested
        // after the close for that reason.
        out.close();
        if (!out) {
            error = "cannot write " + path;
            return false;
        }
    }
    std::error_code ec;
    // The error_code form reports failure through `ec` and does not throw.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        return false;
    }
    return true;
}

// The first table supplies the settings the others must match. `error` has to be empty on entry,
// because the loop takes any text in it as a mismatch.
bool BalanceTable::Merge(const std::vector<BalanceTable>& parts, BalanceTable& out, std::string& error) {
    if (parts.empty()) {
        error = "nothing to merge";
        return false;
    }
    BalanceTable m = parts.front();
    // The first table's runs and shards are cleared because the loop adds them again along with
    // the others'; kept, they would be doubled.
    m.runs.clear();
    m.shards.clear();
    // Level, skill and run number identify a run across shards.
    std::set<std::tuple<int, std::string, int>> seen;
    for (size_t i = 0; i < parts.size(); ++i) {
        const BalanceTable& p = parts[i];
        const std::string which = "table " + std::to_string(i + 1);
        if (p.seed != m.seed) error = which + " has seed " + std::to_string(p.seed) + ", not " + std::to_string(m.seed);
        else if (p.firstLevel != m.firstLevel || p.lastLevel != m.lastLevel)
            error = which + " has levels " + std::to_string(p.firstLevel) + "-" + std::to_string(p.lastLevel);
        else if (p.runsPerLevel != m.runsPerLevel)
            error = which + " has " + std::to_string(p.runsPerLevel) + " runs per level, not " +
                    std::to_string(m.runsPerLevel);
        else if (p.skills != m.skills) error = which + " has other bot skills";
        else if (p.tuning != m.tuning) error = which + " was played against other tuning (" + p.tuning + ")";
        if (!error.empty()) return false;
        for (const Run& r : p.runs) {
            // insert reports false for a key already present, so an overlap stops the merge before
            // the run is counted twice.
            if (!seen.insert({r.level, r.skill, r.run}).second) {
                error = which + " repeats level " + std::to_string(r.level) + " " + r.skill + " run " +
                        std::to_string(r.run) + " (the same shard twice?)";
                return false;
            }
            m.runs.push_back(r);
        }
        m.shards.insert(m.shards.end(), p.shards.begin(), p.shards.end());
        // A shard that planned no level (all its runs failed early) still lends the others' plan.
        if (m.levels.empty()) m.levels = p.levels;
    }
    SortRuns(m);
    out = std::move(m);
    return true;
}

namespace {

// "yes" for a level whose plan or most runs meet a base, "12%" for one where some runs do.
std::string BaseLabel(double share) {
    // "yes" needs a full share of 1.0. Anything between 0 and 1 is a rounded percentage: 0.125
    // becomes 12.5 + 0.5, cut to "13%". A share of 0 leaves the column blank.
    if (share >= 0.5) return share >= 1.0 ? "yes" : std::to_string(static_cast<int>(share * 100 + 0.5)) + "%";
    return share > 0.0 ? std::to_string(static_cast<int>(share * 100 + 0.5)) + "%" : "";
}

}  // namespace

// The header's "%-8s" and the rows' "%4d run" both take eight columns, and the widths after them
// match as well, so header and row formats must change together. snprintf cuts a piece that would
// overrun the buffer.
std::string BalanceTable::TextTable() const {
    std::string s;
    char buf[160];
    std::snprintf(buf, sizeof buf, "%-5s %-11s %-4s", "level", "type", "base");
    s += buf;
    for (const std::string& k : skills) {
        std::snprintf(buf, sizeof buf, " | %-8s %5s %5s %6s %6s", k.c_str(), "pass", "hp", "coins", "s");
        s += buf;
    }
    s += '\n';
    for (int n = firstLevel; n <= lastLevel; ++n) {
        const Level* l = FindLevel(n);
        // The temporary label lives until the call ends, so its c_str() is valid here. "?" marks a
        // level the plan does not hold.
        std::snprintf(buf, sizeof buf, "%-5d %-11s %-4s", n, l ? l->type.c_str() : "?", BaseLabel(BaseShare(n)).c_str());
        s += buf;
        for (const std::string& k : skills) {
            const Cell c = Sum(n, k);
            std::snprintf(buf, sizeof buf, " | %4d run %5.2f %5.2f %6.1f %6.1f", c.runs, c.PassRate(),
                          c.Mean(c.healthLeft), c.Mean(c.coins), c.Mean(c.seconds));
            s += buf;
        }
        s += '\n';
    }
    // Added only for an incomplete table, naming the shards that are in it.
    if (const int missing = MissingRuns(); missing > 0)
        s += std::to_string(missing) + " runs of the batch are not in this table (shards " +
             [this] {
                 std::string joined;
                 for (const std::string& sh : shards) joined += (joined.empty() ? "" : ", ") + sh;
                 return joined;
             }() +
             ")\n";
    return s;
}

}  // namespace lf
