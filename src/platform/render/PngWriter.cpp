/*
 * Writes an 8-bit RGBA image as a PNG file. Write emits the signature and header, filters each
 * row, feeds it through one zlib stream and stores the compressed output as a run of IDAT chunks
 * before the closing IEND. Failed writes make the result false.
 */
#include "platform/render/PngWriter.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace lf {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

void PutBigEndian(uint8_t* at, uint32_t v) {
    at[0] = static_cast<uint8_t>(v >> 24);
    at[1] = static_cast<uint8_t>(v >> 16);
    at[2] = static_cast<uint8_t>(v >> 8);
    at[3] = static_cast<uint8_t>(v);
}

bool WriteChunk(std::FILE* f, const char type[4], const uint8_t* data, uint32_t size) {
    uint8_t head[8];
    PutBigEndian(head, size);
    for (int i = 0; i < 4; ++i) head[4 + i] = static_cast<uint8_t>(type[i]);
    // The checksum covers the type and the data but not the length, which is why it starts at head
    // + 4.
    uLong crc = crc32(0L, head + 4, 4);
    if (size > 0) crc = crc32(crc, data, size);
    uint8_t tail[4];
    PutBigEndian(tail, static_cast<uint32_t>(crc));
    return std::fwrite(head, 1, 8, f) == 8 && (size == 0 || std::fwrite(data, 1, size, f) == size) &&
           std::fwrite(tail, 1, 4, f) == 4;
}

uint32_t Cost(const std::vector<uint8_t>& row) {
    // Residuals read as signed bytes: small magnitudes compress best.
    uint32_t sum = 0;
    // Starts at 1 to skip the filter byte. A residual of 255 counts as 1, because it stands for
    // -1.
    for (size_t i = 1; i < row.size(); ++i) sum += static_cast<uint32_t>(std::abs(static_cast<int8_t>(row[i])));
    return sum;
}

}  // namespace

bool PngWriter::Write(const std::string& path, int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    std::FILE* f = file.get();

    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    uint8_t header[13] = {};
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header + 4, static_cast<uint32_t>(height));
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    if (std::fwrite(kSignature, 1, 8, f) != 8 || !WriteChunk(f, "IHDR", header, sizeof header)) return false;

    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
    // Calls deflateEnd on every way out of the function, including a failed write.
    std::unique_ptr<z_stream, int (*)(z_stream*)> stream(&z, deflateEnd);

    // Each row goes with the filter that leaves the smallest residuals: none, left, up.
    const size_t stride = static_cast<size_t>(width) * 4;
    std::array<std::vector<uint8_t>, 3> candidates;
    for (auto& c : candidates) c.resize(stride + 1);
    std::vector<uint8_t> out(64 * 1024);
    bool ok = true;
    // Runs deflate until it leaves room in the output buffer. A full buffer may mean more output
    // is pending, so returning then could leave part of the row unread when next_in moves on.
    const auto drain = [&](int flush) {
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            if (deflate(&z, flush) == Z_STREAM_ERROR) return false;
            const auto have = static_cast<uint32_t>(out.size() - z.avail_out);
            if (have > 0 && !WriteChunk(f, "IDAT", out.data(), have)) return false;
        } while (z.avail_out == 0);
        return true;
    };
    for (int y = 0; y < height && ok; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * stride;
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        for (size_t filter = 0; filter < candidates.size(); ++filter) {
            std::vector<uint8_t>& c = candidates[filter];
            c[0] = static_cast<uint8_t>(filter);
            for (size_t i = 0; i < stride; ++i) {
                // Left is the same channel of the previous pixel, four bytes back, and counts as 0
                // for the first pixel. Differences wrap modulo 256: 10 after 12 is stored as 254,
                // which Cost rates as 2.
                const uint8_t left = i >= 4 ? row[i - 4] : 0;
                const uint8_t above = up ? up[i] : 0;
                c[i + 1] = static_cast<uint8_t>(row[i] - (filter == 1 ? left : filter == 2 ? above : 0));
            }
        }
        // Ties keep the lower filter number. On the first row "up" subtracts nothing, so it never
        // beats "none".
        size_t best = 0;
        for (size_t filter = 1; filter < candidates.size(); ++filter)
            if (Cost(candidates[filter]) < Cost(candidates[best])) best = filter;
        z.next_in = candidates[best].data();
        z.avail_in = static_cast<uInt>(stride + 1);
        ok = drain(Z_NO_FLUSH);
    }
    ok = ok && drain(Z_FINISH) && WriteChunk(f, "IEND", nullptr, 0);
    // The flush runs even after a failure, and brings out write errors that buffering had held
    // back.
    return std::fflush(f) == 0 && ok;
}

}  // namespace lf
