#pragma once
#include <optional>
#include <string>

#include "platform/render/Screenshot.h"

namespace lf {

// Reference images against fresh renders: a pixel differs when one of its channels is off by
// more than `tolerance` of the full range; an image matches when at most `maxFraction` of its
// pixels differ. Small leeway for the rasteriser rounding an edge the other way, none for a
// moved panel, a changed colour or a missing label.
class ImageCompare {
public:
    static constexpr float Tolerance = 0.1f;
    static constexpr double MaxFraction = 0.003;

    struct Result {
        bool sameSize = false;
        long differing = 0;
        long total = 0;
        double Fraction() const {
            return total > 0 ? static_cast<double>(differing) / static_cast<double>(total) : 1.0;
        }
        bool Matches(double maxFraction = MaxFraction) const { return sameSize && Fraction() <= maxFraction; }
    };

    static std::optional<PixelImage> LoadPng(const std::string& path);
    static Result Compare(const PixelImage& expected, const PixelImage& actual, float tolerance = Tolerance);
    // The actual image greyed and darkened, with its differing pixels in magenta: where to look.
    static PixelImage Diff(const PixelImage& expected, const PixelImage& actual, float tolerance = Tolerance);
};

}  // namespace lf
