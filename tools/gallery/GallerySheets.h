#pragma once
#include <string_view>
#include <vector>

namespace lf {

class GalleryStage;

// One family of models laid out on a sheet (or a few sheets), framed for a phone-sized look.
struct GallerySheet {
    std::string_view Name;
    std::string_view What;
    bool (*Render)(GalleryStage& stage);
};

const std::vector<GallerySheet>& GallerySheets();

}  // namespace lf
