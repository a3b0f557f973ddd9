#pragma once
#include <string>

#include "core/GameEnums.h"

namespace lf {

// A part of one decor type, by its mesh name: an installed part, or a new-part mark.
// Member names are part of the stored form.
struct DecorTypeAndValue {
    CarDecorType type = CarDecorType::None;
    std::string val;

    bool operator==(const DecorTypeAndValue&) const = default;
};

template <class V>
void Describe(DecorTypeAndValue& r, V& v) {
    v("type", r.type);
    v("val", r.val);
}

}  // namespace lf
