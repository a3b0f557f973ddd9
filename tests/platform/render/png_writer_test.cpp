/*
 * Writes RGBA images with PngWriter and reads them back with stb_image, so the result is judged by
 * a separate decoder. One test round-trips images chosen to exercise different sizes and contents,
 * and the other checks that bad input gives false. All output goes to a temporary folder.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/render/PngWriter.h"

namespace lf {
namespace {

// Asks for four channels whatever the file holds, so the buffer is w * h * 4 bytes. A failed load
// gives an empty vector, which cannot equal the written pixels, so the comparison fails cleanly.
std::vector<uint8_t> Decode(const std::string& path, int& w, int& h) {
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return {};
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return pixels;
}

// value is called once per byte, so i / 4 is the pixel and i % 4 the channel. In the small image
// byte 5 is 5 * 37 + 11 = 196.
struct Case {
    const char* name;
    int width, height;
    // The image, from its pixel index.
    uint8_t (*value)(size_t i, std::mt19937& random);
};

TEST(PngWriterTest, WhatIsWrittenDecodesToTheSamePixels) {
    const Case cases[] = {
        {"one pixel", 1, 1, [](size_t, std::mt19937&) -> uint8_t { return 200; }},
        // Every channel differs, so a swapped channel, row or column shows.
        {"small, odd width", 3, 2, [](size_t i, std::mt19937&) { return static_cast<uint8_t>(i * 37 + 11); }},
        // Smooth rows and columns: the left and up filters are the ones taken.
        {"gradient", 200, 120, [](size_t i, std::mt19937&) { return static_cast<uint8_t>((i / 4) % 200 + i % 4); }},
        // Noise barely compresses: the data spans many chunks.
        {"noise, many chunks", 320, 240, [](size_t, std::mt19937& r) { return static_cast<uint8_t>(r()); }},
    };
    TempDir dir("png");
    for (const Case& c : cases) {
        // A fixed seed, renewed for each case, keeps the noise the same in every run.
        std::mt19937 random(7);
        std::vector<uint8_t> pixels(static_cast<size_t>(c.width) * c.height * 4);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = c.value(i, random);
        const std::string path = (dir / "out.png").string();
        ASSERT_TRUE(PngWriter::Write(path, c.width, c.height, pixels.data())) << c.name;
        int w = 0, h = 0;
        const std::vector<uint8_t> back = Decode(path, w, h);
        EXPECT_EQ(w, c.width) << c.name;
        EXPECT_EQ(h, c.height) << c.name;
        EXPECT_TRUE(back == pixels) << c.name;
    }
}

TEST(PngWriterTest, RefusesWhatItCannotWrite) {
    TempDir dir("png");
    const std::vector<uint8_t> pixel(4, 255);
    // The parent folder does not exist, so the file cannot be opened.
    EXPECT_FALSE(PngWriter::Write((dir / "missing" / "out.png").string(), 1, 1, pixel.data()));
    EXPECT_FALSE(PngWriter::Write((dir / "empty.png").string(), 0, 1, pixel.data()));
    EXPECT_FALSE(PngWriter::Write((dir / "none.png").string(), 1, 1, nullptr));
    // The refusal has to come before the file is created, or an empty one would be left behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
}

}  // namespace
}  // namespace lf
