#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "UnlocksFixture.h"
#include "garage/PlayerCarConfig.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace lf {
namespace {

// A showroom model: a painted body and a wheel slot of two holders with one anchor.
class DressingTest : public UnlocksFixture {
protected:
    void SetUp() override {
        UnlocksFixture::SetUp();
        GameObject* go = scene->CreateObject("Car");
        go->SetActive(false);
        car = go->AddComponent<PlayerCarConfig>();
        GameObject* body = scene->CreateObject("Body", go);
        bodyRenderer = body->AddComponent<MeshRenderer>();
        bodyRenderer->SetMaterials({Material::Toon("CarPaint", glm::vec4(1.f)), Material::Toon("CarTrim", glm::vec4(0.2f))});
        car->paintRenderers = {bodyRenderer};
        CarDecorSetup wheels{CarDecorType::Wheels, {}, {}};
        for (int i = 0; i < 2; ++i) {
            GameObject* holder = scene->CreateObject("Wheel" + std::to_string(i), go);
            wheels.meshFilters.push_back(holder->AddComponent<MeshFilter>());
        }
        anchor = &scene->CreateObject("Anchor", wheels.meshFilters[0]->GetGameObject())->GetTransform();
        wheels.setObjects = {anchor};
        car->_decorSetup = {wheels};
        go->SetActive(true);
    }

    std::shared_ptr<Mesh> WheelMesh(const std::string& name) {
        auto mesh = unlocks->CarDecorData().GetMeshForDecor(CarDecorType::Wheels, name);
        mesh->SetData({{0.5f, 1.f, 0.f}, {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}}, std::vector<glm::vec3>(3, glm::vec3(0.f, 0.f, 1.f)), {0, 1, 2});
        return mesh;
    }
    const Material* Paint() const { return bodyRenderer->Materials()[0].get(); }
    const Mesh* Holder(int i) const { return car->_decorSetup[0].meshFilters[static_cast<size_t>(i)]->GetMesh(); }

    PlayerCarConfig* car = nullptr;
    MeshRenderer* bodyRenderer = nullptr;
    Transform* anchor = nullptr;
};

TEST_F(DressingTest, SettingTheTypeDressesOnceWithPaintAndParts) {
    const auto w11 = WheelMesh("W11");
    unlocks->UpdateCarColor(PlayerCarType::Car_2, 3);
    unlocks->SetCurrentCar(PlayerCarType::Car_2);
    unlocks->UpdateCurrentCarDecorPart(CarDecorType::Wheels, w11);

    car->SetCurrentType(PlayerCarType::Car_2);
    EXPECT_EQ(Paint(), unlocks->GetCarColorByIndex(3).get());
    EXPECT_EQ(Holder(0), w11.get());
    EXPECT_EQ(Holder(1), w11.get());
    // Only the anchor that exists follows the part's first vertex.
    EXPECT_EQ(anchor->LocalPosition(), glm::vec3(0.5f, 1.f, 0.f));
    // The trim keeps its own material.
    EXPECT_EQ(bodyRenderer->Materials()[1]->Name(), "CarTrim");

    // The same type again does nothing.
    car->_decorSetup[0].meshFilters[0]->SetMesh(nullptr);
    car->SetCurrentType(PlayerCarType::Car_2);
    EXPECT_EQ(Holder(0), nullptr);
}

TEST_F(DressingTest, FollowsLiveChangesOfItsOwnCarOnly) {
    car->SetCurrentType(PlayerCarType::Car_1);
    const Material* before = Paint();
    // The garage previews colours on the current car (Car_1 here): the model shows it.
    unlocks->FakeUpdate(2);
    EXPECT_EQ(Paint(), unlocks->GetCarColorByIndex(2).get());
    EXPECT_NE(Paint(), before);
    // A repaint or a part for another car leaves this model alone.
    const Material* shown = Paint();
    unlocks->UpdateCarColor(PlayerCarType::Car_3, 1);
    EXPECT_EQ(Paint(), shown);
    unlocks->SetCurrentCar(PlayerCarType::Car_3);
    unlocks->UpdateCurrentCarDecorPart(CarDecorType::Wheels, WheelMesh("W20"));
    EXPECT_EQ(Holder(0)->Name(), "W00");
    unlocks->SetCurrentCar(PlayerCarType::Car_1);
    unlocks->UpdateCurrentCarDecorPart(CarDecorType::Wheels, WheelMesh("W21"));
    EXPECT_EQ(Holder(0)->Name(), "W21");
    EXPECT_EQ(Holder(1)->Name(), "W21");
    // Disabled, it no longer follows.
    car->GetGameObject()->SetActive(false);
    unlocks->UpdateCurrentCarDecorPart(CarDecorType::Wheels, WheelMesh("W30"));
    EXPECT_EQ(Holder(0)->Name(), "W21");
}

}  // namespace
}  // namespace lf
