#pragma once
#include <cstdint>
#include <string>

namespace lf {

// Writes 8-bit RGBA pixels (rows top-down) as a PNG, a row at a time: besides the image it needs
// only a few rows and the compressor's state, where a whole-image encoder holds a filtered copy,
// its match tables and the compressed file at once (several MB for one frame).
class PngWriter {
public:
    static bool Write(const std::string& path, int width, int height, const uint8_t* rgba);
};

}  // namespace lf
