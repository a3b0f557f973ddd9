// Renders the content models to PNG sheets for a human to look at:
//   lanefire_gallery [--size WxH] OUT_FOLDER [SHEET ...]   (all sheets when none is named)
//   lanefire_gallery --list
// Offscreen: SDL_VIDEODRIVER=offscreen (the default when the variable is unset).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gallery/GallerySheets.h"
#include "gallery/GalleryStage.h"

namespace {

// Returns the exit code for bad arguments, so a caller can print the usage and leave in one
// statement.
int Usage() {
    std::fprintf(stderr, "usage: lanefire_gallery [--size WxH] OUT_FOLDER [SHEET ...] | --list\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace lf;
    int width = 540, height = 960;
    int arg = 1;
    // The option is only recognised in first place; after it, the folder is argument 3 instead of
    // 1.
    if (argc > 2 && std::string(argv[1]) == "--size") {
        // Both numbers must parse and lie in range: 540x960 passes, 32x960 is refused.
        if (std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width < 64 || height < 64 ||
            width > 4096 || height > 4096) {
            std::fprintf(stderr, "gallery: --size wants WIDTHxHEIGHT between 64 and 4096, not %s\n", argv[2]);
            return 2;
        }
        arg = 3;
    }
    if (argc <= arg) return Usage();
    const std::string first = argv[arg];
    if (first == "--list") {
        // The names are string views, which need not end in a zero, so printf gets their length as
        // well.
        for (const GallerySheet& s : GallerySheets())
            std::printf("%-14.*s %.*s\n", static_cast<int>(s.Name.size()), s.Name.data(),
                        static_cast<int>(s.What.size()), s.What.data());
        return 0;
    }
    std::error_code ec;
    // The form with an error code returns false for an unreadable path instead of throwing.
    if (!std::filesystem::is_directory(first, ec)) {
        std::fprintf(stderr, "gallery: %s is not a folder\n", first.c_str());
        return 2;
    }
    // Pointers into the static table stay valid for the whole run. All names are looked up before
    // anything is drawn, so a typo costs no rendering.
    std::vector<const GallerySheet*> chosen;
    for (int i = arg + 1; i < argc; ++i) {
        const GallerySheet* found = nullptr;
        for (const GallerySheet& s : GallerySheets())
            if (s.Name == argv[i]) found = &s;
        if (!found) {
            std::fprintf(stderr, "gallery: no sheet named %s (see --list)\n", argv[i]);
            return 2;
        }
        chosen.push_back(found);
    }
    if (chosen.empty())
        for (const GallerySheet& s : GallerySheets()) chosen.push_back(&s);

    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    int failed = 0;
    {
        // The inner block destroys the stage before SDL_Quit. A sheet that fails is counted and
        // the remaining ones are still drawn.
        GalleryStage stage(first, width, height);
        if (!stage.Open()) return 1;
        for (const GallerySheet* s : chosen)
            if (!s->Render(stage)) ++failed;
    }
    SDL_Quit();
    return failed ? 1 : 0;
}
