#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lf {

// Everything the command line can ask for. Defaults are the windowed game.
struct AppOptions {
    bool help = false;
    bool headless = false;
    int frames = -1;          // -1: run until quit (windowed) / 600 frames (headless)
    uint32_t seed = 0;
    bool seedGiven = false;
    float fixedDt = 0.f;      // 0: real frame time
    std::string dataDir;      // empty: the user's data folder
    int windowWidth = 540;
    int windowHeight = 960;
    int fps = 60;
    bool vsync = true;
    std::string screenshot;   // write the last frame here and exit
    std::string remoteConfig;
    std::string lang = "en";
    std::string scene = "Loading";  // the scene the app starts in
    int planFirst = 0, planLast = 0;  // --plan-levels A-B
    bool autoplay = false;
    int levels = 1;
    std::string report;
    bool instantAds = false;
    bool quitAfterFirstMenuFrame = false;  // start-up timing
    std::string uiShowcase;  // a screen state forced for a screenshot; empty: none
    std::string record;      // write every input of the run here
    std::string replay;      // play a recorded run back
    std::string botSkill;    // autoplay: novice, average or expert; empty: the bot's own defaults
};

struct ParseResult {
    AppOptions options;
    std::string error;  // one line; empty on success
    bool Ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// A whole decimal number in min..max and nothing else ("12", not "12x" or " 12"); the tools' own
// command lines read their numbers with it too.
bool ParseIntArgument(const std::string& text, int& out, int min, int max);
// The paths the options name that can't work, found before anything runs: one line saying which, or
// empty. A report or screenshot goes into a folder that exists; the data folder may still have to be
// made, but not under or over a file; a remote config is a readable file, not a folder.
// A remote config file must hold a JSON object, and a --lang other than the default needs its texts.
std::string CheckPaths(const AppOptions& options);
std::string CommandLineHelp();

}  // namespace lf
