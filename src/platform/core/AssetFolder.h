#pragma once
#include <filesystem>

namespace lf {

// The folder of the game's data files (settings, texts, tuning), wherever the game is run from:
//  1. $LF_ASSETS when it names a folder;
//  2. beside the executable: assets/ or ../assets/ (a build), or the install's data folder
//     (../share/lanefire/assets from bin/);
//  3. the source tree the program was built from;
//  4. ./assets in the working folder.
// Apart from $LF_ASSETS, a folder counts only when it holds settings.json, so an unrelated assets/
// folder is passed over. When none is found the answer is ./assets, and reading from it logs
// what is missing.
class AssetFolder {
public:
    static std::filesystem::path Root();
};

}  // namespace lf
