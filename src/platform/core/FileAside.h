#pragma once
#include <filesystem>
#include <string>

namespace lf {

// Damaged files the game can't use are kept beside the original as <name>.bad-<unix time>, never
// deleted, so a player's data can still be looked at after the game started over without it.
class FileAside {
public:
    // <file>.bad-<unix time>, or with -2, -3... when that name is taken: never an earlier bad file.
    static std::filesystem::path FreeName(const std::filesystem::path& file);
    // Renames the file to FreeName(file). `result` gets the new path, or why it failed.
    static bool Move(const std::filesystem::path& file, std::string& result);
};

}  // namespace lf
