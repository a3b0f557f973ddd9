/*
 * Builds each listed model name in the scene and checks that names are unique and give enough
 * meshes, then spot-checks the lookups that turn a look name into an enum value, and last that
 * unknown names build nothing and are logged.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SceneFixture.h"
#include "content/models/ModelLookup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshFilter.h"

namespace lf {
namespace {

class ModelLookupTest : public SceneFixture {};

// Tuning data names models; each name must build a model, and only one model.
TEST_F(ModelLookupTest, EveryNameBuildsItsModel) {
    std::set<std::string> seen;
    for (const std::string& name : AllModelNames()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(seen.insert(name).second) << "two models answer to one name";
        GameObject* root = scene->CreateObject(name);
        ASSERT_TRUE(BuildModelByName(name, root));
        std::vector<MeshFilter*> meshes;
        root->GetComponentsInChildren(meshes, true);
        EXPECT_GE(meshes.size(), 4u);
        // Removed at once so that the models do not pile up in the scene.
        GameObject::DestroyImmediate(root);
    }
    EXPECT_EQ(PlayerCarByLook("Rover"), PlayerCarType::Car_9);
    EXPECT_EQ(BossByLook("WarRig"), CarType::BossTwo);
    EXPECT_EQ(BaseTemplateByName("Snow_Camp"), (std::pair{LocationType::Location4, 1}));
    EXPECT_EQ(DecorShopByName("DecorShop_City"), RoadTheme::CityHighway);
}

TEST_F(ModelLookupTest, UnknownNamesBuildNothingAndSaySo) {
    // Created before the builds so that it sees their messages. The five names together must log
    // five lines; the two lookups at the end come after the count.
    LogCapture log;
    for (const char* name : {"", "muscle", "DecorShop_", "DecorShop_Moon", "Desert_Castle"}) {
        GameObject* root = scene->CreateObject("X");
        EXPECT_FALSE(BuildModelByName(name, root)) << name;
        EXPECT_EQ(root->ChildCount(), 0u) << name;
    }
    EXPECT_EQ(log.Count("no model named "), 5);
    EXPECT_FALSE(PlayerCarByLook("").has_value());
    EXPECT_FALSE(BossByLook("Muscle").has_value());
}

}  // namespace
}  // namespace lf
