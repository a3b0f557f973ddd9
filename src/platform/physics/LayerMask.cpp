/*
 * Keeps layer names and the collision table as compile-time data and answers lookups from them.
 * Entry i of both arrays describes layer i, so their order must follow the constants in the
 * header.
 */
#include "platform/physics/LayerMask.h"

#include <string>

#include "platform/core/Log.h"

namespace lf {
namespace {

constexpr std::string_view kNames[LayerMask::NamedCount] = {
    "Default", "CarParts", "CarPartsPlayer", "CarPartsDroped", "BaseParts", "CarDriver", "Floor",
};

// Rows of the table in the header, bit n = column n. Unnamed layers act as Default, so every
// row that has Default has them too.
constexpr int kAll = ~0;
// Clearing the seven low bits leaves 7 to 31, and the second term takes out 31.
constexpr int kUnnamed = ~((1 << LayerMask::NamedCount) - 1) & ~(1 << LayerMask::QueryLayer);
constexpr int kCars = LayerMask::Bit(LayerMask::Default) | LayerMask::Bit(LayerMask::CarParts) |
                      LayerMask::Bit(LayerMask::CarPartsPlayer) | LayerMask::Bit(LayerMask::BaseParts) |
                      LayerMask::Bit(LayerMask::Floor) | kUnnamed;
// Has no bit for either layer that uses it, so these pass through themselves and each other.
constexpr int kLoose = LayerMask::Bit(LayerMask::Default) | LayerMask::Bit(LayerMask::Floor) | kUnnamed;
constexpr int kNamedRows[LayerMask::NamedCount] = {kAll, kCars, kCars, kLoose, kCars, kLoose, kAll};

// Bit b of row a must equal bit a of row b. Adding CarDriver to kCars alone would set bit 5 in row
// 1 but leave bit 1 clear in row 5, and the build would stop.
constexpr bool RowsAreSymmetric() {
    for (int a = 0; a < LayerMask::NamedCount; ++a)
        for (int b = 0; b < LayerMask::NamedCount; ++b)
            if (((kNamedRows[a] >> b) & 1) != ((kNamedRows[b] >> a) & 1)) return false;
    return true;
}
static_assert(RowsAreSymmetric(), "the layer collision table must be symmetric");

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (int i = 0; i < NamedCount; ++i)
        if (kNames[i] == name) return i;
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < NamedCount ? kNames[layer] : std::string_view{};
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Error("Unknown physics layer: " + std::string(n));
            continue;
        }
        // "Default" and "Floor" give 1 | 64 = 65; a list with no known name gives 0.
        mask |= Bit(layer);
    }
    return mask;
}

int LayerMask::DefaultCollisionMask(int layer) {
    // The query layer, 31, also falls out here and collides with nothing.
    if (layer < 0 || layer >= LayerCount) return 0;
    return layer < NamedCount ? kNamedRows[layer] : kAll;
}

}  // namespace lf
