#pragma once
#include <memory>
#include <vector>

namespace lf {

class Mesh;

// One page of parts of one decor type; the page's index sets the parts' buying price.
struct DecorPage {
    std::vector<std::shared_ptr<Mesh>> meshes;
};

}  // namespace lf
