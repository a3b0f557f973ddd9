#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/GameObject.h"

namespace lf {

// Parts, slots and holders are found by name: every name under a model's root must be unique.
inline void CountNames(const GameObject* g, std::map<std::string, int>& out) {
    for (size_t i = 0; i < g->ChildCount(); ++i) {
        ++out[g->Child(i)->Name()];
        CountNames(g->Child(i), out);
    }
}

inline void ExpectUniqueNames(const GameObject* root) {
    std::map<std::string, int> names;
    CountNames(root, names);
    for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name;
}

}  // namespace lf
