/*
 * Turns the command line into an AppOptions and explains in one sentence what is wrong when it
 * can't. One static table drives both directions: ParseCommandLine finds each argument's row and
 * lets the row store its value, and CommandLineHelp prints the same rows. Parsing looks only at
 * the text and at which options go together. CheckPaths then takes the filled options and asks the
 * file system about the files and folders they name, so it belongs after a parse that left no
 * error.
 */
#include "platform/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "platform/core/AssetFolder.h"
#include "platform/sdk/RemoteConfigLoader.h"

namespace lf {
namespace {

// One row of the table. A null arg does two jobs: the parser then refuses a value, and the help
// prints the name alone.
struct Option {
    const char* name;
    const char* arg;  // nullptr for a flag
    const char* help;
    // Stores the value and returns whether it was acceptable; false becomes the "bad value" error.
    // Many rows return the assignment itself: the flags yield true, and the text options yield
    // "not empty", so "--report=" is refused. A row may write its field before it rejects the
    // value, so the options mean nothing once an error is set.
    std::function<bool(AppOptions&, const std::string&)> apply;
};

bool ToInt(const std::string& s, int& out, int min, int max) {
    return ParseIntArgument(s, out, min, max);
}

// The whole text, nothing around it: " 0.01" and "0.01s" are not numbers.
bool ToFloat(const std::string& s, float& out) {
    // from_chars also accepts "inf" and "nan", hence the isfinite test. The result goes to a local
    // first, so a refused text leaves out as it was.
    float v = 0.f;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Built on the first call and kept for the whole run, which is why ParseCommandLine may hold a
// pointer to a row. The help lists the rows in this order.
const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        {"--help", nullptr, "show this help and exit", [](AppOptions& o, auto&) { return o.help = true; }},
        {"--headless", nullptr, "run without a window, sound device or GL",
         [](AppOptions& o, auto&) { return o.headless = true; }},
        {"--frames", "N", "stop after N frames",
         [](AppOptions& o, const std::string& v) { return ToInt(v, o.frames, 1, 100000000); }},
        {"--seed", "S", "seed the random source (a whole run repeats)",
         [](AppOptions& o, const std::string& v) {
             // Parsed as a signed int, so the largest seed is 2147483647. seedGiven is set
             // separately because 0 is a valid seed and could not stand for "none given".
             int s = 0;
             if (!ToInt(v, s, 0, 2147483647)) return false;
             o.seed = static_cast<uint32_t>(s);
             return o.seedGiven = true;
         }},
        {"--fixed-dt", "SECONDS", "advance every frame by this step instead of the real frame time",
         [](AppOptions& o, const std::string& v) { return ToFloat(v, o.fixedDt) && o.fixedDt > 0.f && o.fixedDt <= 0.1f; }},
        {"--data-dir", "DIR", "keep the saved progress in DIR",
         [](AppOptions& o, const std::string& v) { return !(o.dataDir = v).empty(); }},
        {"--window", "WxH", "window size in pixels (default 540x960)",
         [](AppOptions& o, const std::string& v) {
             // "540x960" splits at index 3 into "540" and "960". "540x960x2" fails because its
             // second half, "960x2", is not wholly a number, and "x960" fails on its empty first
             // half.
             auto x = v.find('x');
             return x != std::string::npos && ToInt(v.substr(0, x), o.windowWidth, 90, 8192) &&
                    ToInt(v.substr(x + 1), o.windowHeight, 160, 8192);
         }},
        {"--fps", "N", "frame cap; 0 uses vsync only",
         [](AppOptions& o, const std::string& v) { return ToInt(v, o.fps, 0, 1000); }},
        {"--no-vsync", nullptr, "do not wait for the display", [](AppOptions& o, auto&) { return !(o.vsync = false); }},
        {"--screenshot", "FILE.png", "render the frames, save the last one as a PNG and exit",
         [](AppOptions& o, const std::string& v) { return !(o.screenshot = v).empty(); }},
        {"--remote-config", "FILE", "read the remote tuning from a JSON file",
         [](AppOptions& o, const std::string& v) { return !(o.remoteConfig = v).empty(); }},
        {"--lang", "CODE", "language of the texts (default en)",
         [](AppOptions& o, const std::string& v) {
             // A language code names a file under assets/locale: letters and '-' only.
             if (v.empty() || v.size() > 8) return false;
             // CheckPaths joins this text into a file name, so dots and slashes are refused here.
             // The cast matters: isalpha is undefined for a negative char, which a non-ASCII byte
             // can be.
             for (char c : v)
                 if (!std::isalpha(static_cast<unsigned char>(c)) && c != '-') return false;
             o.lang = v;
             return true;
         }},
        {"--scene", "NAME", "start in this scene (Loading, Main, Test)",
         [](AppOptions& o, const std::string& v) { return !(o.scene = v).empty(); }},
        {"--plan-levels", "A-B", "print the line-ups of levels A..B for a fresh player and exit",
         [](AppOptions& o, const std::string& v) {
             // A single number stands for both ends: "5" plans level 5 only, "3-7" plans 3 to 7,
             // and "7-3" is refused by the final comparison. "-5" splits at index 0, leaving an
             // empty first number, and fails too.
             auto d = v.find('-');
             if (d == std::string::npos) return ToInt(v, o.planFirst, 1, 100000) && ToInt(v, o.planLast, 1, 100000);
             return ToInt(v.substr(0, d), o.planFirst, 1, 100000) && ToInt(v.substr(d + 1), o.planLast, 1, 100000) &&
                    o.planFirst <= o.planLast;
         }},
        {"--autoplay", nullptr, "let the bot play", [](AppOptions& o, auto&) { return o.autoplay = true; }},
        {"--levels", "N", "autoplay: levels to play in a row",
         [](AppOptions& o, const std::string& v) { return ToInt(v, o.levels, 1, 100000); }},
        {"--report", "FILE", "autoplay: write a JSON report",
         [](AppOptions& o, const std::string& v) { return !(o.report = v).empty(); }},
        {"--bot-skill", "NAME", "autoplay: novice, average or expert (aim, reaction time, dodging)",
         [](AppOptions& o, const std::string& v) {
             // Exact, lower-case names only. Since an empty name can't get through, an empty
             // botSkill later means that the option was not given.
             if (v != "novice" && v != "average" && v != "expert") return false;
             o.botSkill = v;
             return true;
         }},
        {"--record", "FILE", "record the run's inputs, with a state hash every 60 frames (a fixed step of 1/60 s "
                             "unless --fixed-dt says otherwise)",
         [](AppOptions& o, const std::string& v) { return !(o.record = v).empty(); }},
        {"--replay", "FILE", "play a recorded run back, windowed or headless, and compare its state hashes",
         [](AppOptions& o, const std::string& v) { return !(o.replay = v).empty(); }},
        {"--instant-ads", nullptr, "simulated videos complete at once",
         [](AppOptions& o, auto&) { return o.instantAds = true; }},
        {"--quit-after-first-menu-frame", nullptr, "print the start-up time and exit once the menu is drawn",
         [](AppOptions& o, auto&) { return o.quitAfterFirstMenuFrame = true; }},
        {"--ui-showcase", "NAME",
         "for screenshots: settings, rate, pause, banner, damage, coins, failed, ad (the failed screen's video), "
         "booster-shop, the congratulations screen: complete (the first level's), claim, claim-x3, chest, gun-slots, "
         "new-car; garage-cars, garage-paint, garage-upgrade, car1 ... car9 (that car on the road), decor-before, "
         "decor-after (the road car before and after new parts) or decorshop (a stop at the decor shop); "
         "settings-keys and failed-keys step the menu focus with the arrow keys",
         [](AppOptions& o, const std::string& v) {
             // The accepted names, kept apart from the help text above: a new screen has to be
             // added to both, or it is refused as a bad value although the help offers it.
             static const char* const names[] = {"settings",     "rate",         "pause",          "banner",
                                                 "damage",       "coins",        "failed",         "ad",
                                                 "complete",     "claim",        "claim-x3",       "chest",
                                                 "gun-slots",    "new-car",      "booster-shop",   "garage-cars",
                                                 "garage-paint", "garage-upgrade", "car1",         "car2",
                                                 "car3",         "car4",         "car5",           "car6",
                                                 "car7",         "car8",         "car9",           "decor-before",
                                                 "decor-after",  "decorshop",    "settings-keys",  "failed-keys"};
             for (const char* n : names)
                 if (v == n) return !(o.uiShowcase = v).empty();
             return false;
         }},
    };
    return options;
}

namespace fs = std::filesystem;

// Why a file can't be written at `path`, or empty.
std::string CheckOutputFile(const char* option, const std::string& path) {
    // The error_code overloads report failure through ec instead of throwing, so a path that can't
    // be examined simply counts as no folder.
    std::error_code ec;
    if (fs::is_directory(path, ec)) return std::string(option) + " names a folder, not a file: " + path;
    fs::path folder = fs::path(path).parent_path();
    // A bare name such as "run.json" has an empty parent path, which means the current folder.
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec))
        return std::string("no folder ") + folder.string() + " for " + option + " " + path;
    return {};
}

}  // namespace

// Returns the first problem found, or an empty string. Options left empty are skipped, and nothing
// is created or written here.
std::string CheckPaths(const AppOptions& o) {
    std::error_code ec;
    if (!o.report.empty())
        if (std::string why = CheckOutputFile("--report", o.report); !why.empty()) return why;
    if (!o.screenshot.empty())
        if (std::string why = CheckOutputFile("--screenshot", o.screenshot); !why.empty()) return why;
    if (!o.record.empty())
        if (std::string why = CheckOutputFile("--record", o.record); !why.empty()) return why;
    if (!o.replay.empty()) {
        // Tested before opening, because on some systems a folder opens for reading without an
        // error.
        if (fs::is_directory(o.replay, ec)) return "--replay names a folder, not a file: " + o.replay;
        if (!std::ifstream(o.replay)) return "cannot read the replay file: " + o.replay;
    }
    if (!o.dataDir.empty()) {
        // The folder, or the nearest part of it that exists, must be a folder.
        const fs::path full = fs::absolute(o.dataDir, ec);
        fs::path p = full;
        // Climbs while the path doesn't exist. With a file at /a/save, "/a/save/x" climbs one step
        // and stops at /a/save, which gives the "cannot make" message; naming /a/save itself stops
        // at once and gives the other one. has_relative_path ends the climb at the root.
        while (fs::symlink_status(p, ec).type() == fs::file_type::not_found && p.has_relative_path())
            p = p.parent_path();
        if (const fs::file_status st = fs::status(p, ec); fs::exists(st) && !fs::is_directory(st)) {
            if (p == full) return "--data-dir is a file, not a folder: " + o.dataDir;
            return "cannot make the data folder " + o.dataDir + ": " + p.string() + " is a file";
        }
    }
    if (!o.remoteConfig.empty()) {
        if (fs::is_directory(o.remoteConfig, ec))
            return "--remote-config names a folder, not a file: " + o.remoteConfig;
        std::ifstream in(o.remoteConfig, std::ios::binary);
        if (!in) return "cannot read the remote config file: " + o.remoteConfig;
        // Stream buffer iterators copy every character, white space included. Problem returns the
        // rest of a sentence that starts with the file's name, or nothing when the text is usable.
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (const std::string why = RemoteConfigLoader::Problem(text); !why.empty())
            return "the remote config file " + o.remoteConfig + " " + why;
    }
    // Only a language other than the default is looked up, so a plain run does not depend on this
    // check.
    if (o.lang != AppOptions{}.lang) {
        const fs::path texts = AssetFolder::Root() / "locale" / (o.lang + ".json");
        if (!fs::is_regular_file(texts, ec)) return "no texts for --lang " + o.lang + ": " + texts.string() + " is missing";
    }
    return {};
}

// The whole text must be a number within min..max, both included. "12x" stops early, "+5" and " 5"
// don't start as numbers, and an overflowing value sets ec; in each case out keeps its old value.
bool ParseIntArgument(const std::string& s, int& out, int min, int max) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < min || v > max) return false;
    out = v;
    return true;
}

// Expects the arguments without the program name, since every element is taken as an option or its
// value. Stops at the first bad one. A repeated option overwrites the earlier value: "--seed 1
// --seed 2" leaves 2.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Splits at the first '=', so "--data-dir=a=b" gives the value "a=b".
        if (auto eq = name.find('='); eq != std::string::npos && name.rfind("--", 0) == 0) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const Option* opt = nullptr;
        for (auto& o : Options())
            if (name == o.name) opt = &o;
        if (!opt) {
            r.error = "unknown option: " + args[i] + " (try --help)";
            return r;
        }
        if (opt->arg && !inlineValue) {
            if (i + 1 >= args.size()) {
                r.error = std::string("missing value for ") + opt->name;
                return r;
            }
            // The next argument is taken whatever it looks like, and the index moves past it:
            // "--seed -5" hands "-5" to the row, whose range refuses it.
            value = args[++i];
        }
        if (!opt->arg && inlineValue) {
            r.error = std::string(opt->name) + " takes no value";
            return r;
        }
        if (!opt->apply(r.options, value)) {
            r.error = std::string("bad value for ") + opt->name + ": '" + value + "'";
            return r;
        }
    }
    // Combinations are checked after the loop so that the order of the options doesn't matter.
    // Each test overwrites the error, so with several conflicts the last one is reported.
    const AppOptions& o = r.options;
    if (!o.record.empty() && !o.replay.empty()) r.error = "--record and --replay do not go together";
    // A replay's inputs are the recorded ones; the bot would add its own.
    if (!o.replay.empty() && o.autoplay) r.error = "--replay and --autoplay do not go together";
    if (!o.botSkill.empty() && !o.autoplay) r.error = "--bot-skill is for --autoplay";
    if (!o.report.empty() && !o.autoplay) r.error = "--report is for --autoplay";
    // There is no "given" mark for levels, so a value equal to the default counts as not given.
    if (o.levels != AppOptions{}.levels && !o.autoplay) r.error = "--levels is for --autoplay";
    if (!o.screenshot.empty() && o.headless) r.error = "--screenshot needs a window; --headless draws nothing";
    return r;
}

std::string CommandLineHelp() {
    std::ostringstream s;
    s << "usage: lanefire [options]\n\n";
    for (auto& o : Options()) {
        std::string head = std::string("  ") + o.name + (o.arg ? std::string(" ") + o.arg : "");
        // Descriptions start at column 28: "  --frames N" is 12 characters and gets 16 spaces. A
        // head of 28 or more, such as the 31 of --quit-after-first-menu-frame, gets a single
        // space; without that case the unsigned subtraction would wrap round to a huge count.
        s << head << std::string(head.size() < 28 ? 28 - head.size() : 1, ' ') << o.help << "\n";
    }
    s << "\ntools (each with --help):\n"
         "  lanefire balance ...        play levels many times with the bot and plot the results\n"
         "  lanefire check-config FILE  check a remote config or a locale file\n"
         "  lanefire analytics [FILE]   sum up analytics.jsonl\n";
    return s.str();
}

}  // namespace lf
