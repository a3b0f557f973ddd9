#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SceneFixture.h"
#include "content/models/CarModels.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace lf {
namespace {

void CollectNames(const GameObject* g, std::multiset<std::string>& out) {
    for (size_t i = 0; i < g->ChildCount(); ++i) {
        out.insert(g->Child(i)->Name());
        CollectNames(g->Child(i), out);
    }
}

class CarModelsTest : public SceneFixture {};

TEST_F(CarModelsTest, EveryCarHasItsAnchors) {
    for (CarModelKind kind : AllCarModelKinds()) {
        SCOPED_TRACE(std::string(CarModelName(kind)));
        GameObject* root = scene->CreateObject("Car");
        CarModel m = BuildCarModel(kind, root, DefaultCarPaint(kind));
        EXPECT_EQ(m.Kind, kind);
        ASSERT_NE(m.Body, nullptr);
        ASSERT_NE(m.PartsRoot, nullptr);
        EXPECT_GE(m.CountParts(PartSide::Left), 2);
        EXPECT_GE(m.CountParts(PartSide::Right), 2);
        EXPECT_GE(m.CountParts(PartSide::Centre), 1);
        ASSERT_NE(m.FindSlot(CharSlotKind::Driver), nullptr);
        EXPECT_EQ(m.Wheels.size(), 4u);
        EXPECT_NE(m.SmokePoint, nullptr);
        EXPECT_NE(m.SparksPoint, nullptr);
        EXPECT_FALSE(m.PaintRenderers.empty());
        for (const CarPartModel& p : m.Parts) {
            ASSERT_NE(p.Object, nullptr);
            EXPECT_TRUE(p.Object->GetTransform().IsChildOf(&root->GetTransform()));
        }
        std::multiset<std::string> names;
        CollectNames(root, names);
        for (const std::string& n : names) EXPECT_EQ(names.count(n), 1u) << n;
        GameObject::DestroyImmediate(root);
    }
}

}  // namespace
}  // namespace lf
