#pragma once
#include <memory>
#include <vector>

namespace lf {

class Mesh;
class MeshFilter;

// One outfit slot of a character: the mesh holder and the meshes it may wear.
struct OutfitConfig {
    bool canBeEmpty = false;  // the slot may keep its current mesh
    MeshFilter* renderer = nullptr;
    std::vector<std::shared_ptr<Mesh>> availableOutfits;
};

}  // namespace lf
