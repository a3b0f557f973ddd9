#pragma once
#include <vector>

namespace lf {

class Image;
class Label;

// A set of images and labels faded together. FadeIn hides them (alpha 0), FadeOut shows them
// again (images at 0.5 when halfAlpha); colours keep their rgb.
struct UIElementsFading {
    float timer = 0.3f;
    std::vector<Image*> images;
    std::vector<Label*> texts;
    bool isFaded = false;

    void FadeIn(bool immediately);
    void FadeOut(bool immediately, bool halfAlpha);

private:
    void FadeTo(bool immediately, float imageAlpha, float textAlpha);
};

}  // namespace lf
