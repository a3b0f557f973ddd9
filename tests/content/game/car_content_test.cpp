/*
 * Builds car views from tuning records in a bare scene and checks that the record's values show up
 * in the result, then checks the encounter list against the game's full tuning table. The first
 * test feeds a hand-made record through the fixture's Build, changes its crew list and builds
 * again; the second reads only shared tuning data and builds no view.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "content/core/GameTuning.h"
#include "content/game/CarContent.h"
#include "crews/CarViewBase.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenService.h"

namespace lf {
namespace {

class CarContentTest : public SceneFixture {
protected:
    // The base set-up goes first because both installs dereference scene.
    void SetUp() override {
        SceneFixture::SetUp();
        TweenService::Install(*scene);
        PhysicsWorld::Install(*scene);
    }
    // The cast gives null when the view is not a CarViewBase, so callers check the result before
    // using it.
    CarViewBase* Build(const CarTuning& car, size_t variant) {
        VehicleView* v = CarContent::EnemyView(car, variant).Instantiate(scene->CreateObject("Car"));
        return dynamic_cast<CarViewBase*>(v);
    }
};

// A car's record decides its look: the model, the seats it fills, the paint of each variant, the size.
TEST_F(CarContentTest, TheRecordPicksModelSeatsPaintAndScale) {
    // One variant, red body and blue stripe, so index 0 is the only valid paint.
    CarTuning car{
        CarType::JeepOne, CarType::CarThree, {{{1.f, 0.f, 0.f, 1.f}, {0.f, 0.f, 1.f, 1.f}}}, {}, 1.5f};
    CarViewBase* every = Build(car, 0);
    ASSERT_NE(every, nullptr);
    EXPECT_EQ(every->charSlots.size(), 3u);  // the buggy's driver, sitter and roof jumper
    EXPECT_FLOAT_EQ(every->GetTransform().LocalScale().x, 1.5f);
    // The stripes wear the variant's stripe colour (the body's is the template the location repaints).
    bool striped = false;
    for (const MeshRenderer* r : every->ChangeCarMatsHere())
        for (const auto& m : r->Materials())
            if (m && m->Name() == "BotPaintStripe")
                striped = striped || m->Color() == glm::vec4(0.f, 0.f, 1.f, 1.f);
    EXPECT_TRUE(striped);

    // The same record filled three seats with no crew named; naming two drops the sitter, and the
    // roof jumper moves up to index 1.
    car.crewSlots = {AnimationType::CarDriver, AnimationType::RoofJumper};
    CarViewBase* some = Build(car, 0);
    ASSERT_EQ(some->charSlots.size(), 2u);
    EXPECT_EQ(some->charSlots[0].type, AnimationType::CarDriver);
    EXPECT_EQ(some->charSlots[1].type, AnimationType::RoofJumper);
}

TEST_F(CarContentTest, EveryRecordButThePlayersIsAnEncounterWithAViewPerPaint) {
    const GameTuning& t = GameTuning::Get();
    const std::vector<CarWithType> links = CarContent::EncounterLinks();
    // The one record left over is the player's, which the loop confirms by finding no link of that
    // type.
    ASSERT_EQ(links.size() + 1, t.cars.size());
    for (const CarWithType& link : links) {
        SCOPED_TRACE(EnumText(link.type));
        const CarTuning* car = t.Car(link.type);
        ASSERT_NE(car, nullptr);
        EXPECT_NE(link.type, CarType::Player);
        EXPECT_EQ(link.carViewsLinks.size(), car->variants.size());
        EXPECT_TRUE(static_cast<bool>(link.controllerLink));
    }
}

}  // namespace
}  // namespace lf
