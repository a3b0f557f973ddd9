#pragma once

namespace lf {

class Button;
class Image;

// One star of the rating popup.
struct StarsAndButtons {
    Button* btn = nullptr;
    Image* star = nullptr;
};

}  // namespace lf
