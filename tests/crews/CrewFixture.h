#pragma once
#include <memory>
#include <string>
#include <vector>

#include "GameServices.h"
#include "SceneFixture.h"
#include "core/FakeSdk.h"
#include "core/LevelConfig.h"
#include "core/LevelManager.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenService.h"
#include "road/PartDropManager.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarHealth.h"
#include "vehicles/CarManager.h"
#include "vehicles/VehicleView.h"

namespace lf {

class PlayerTestView : public VehicleView {
public:
    float hp = 100.f;
    void OnCarCreated(const CarHealth&) override {}
    bool IsCarDestroyed() const override { return hp <= 0.f; }
    float FullCarHp() const override { return 100.f; }
    float CurrentCarHP() const override { return hp; }
};

// The player car: counts the shots that reached it.
class PlayerTestCar : public CarBase {
public:
    std::vector<float> shots;
    std::vector<glm::vec3> shotTargets;  // relative to the car when shot
    void CarShooted(float damage, glm::vec3 pos) override {
        shots.push_back(damage);
        shotTargets.push_back(pos - GetTransform().Position());
        if (auto* v = static_cast<PlayerTestView*>(MainCarView())) v->hp -= damage;
    }
};

// Tweens, physics, a scripted SDK, the sound manager on a recording back end and a fake of the
// unbuilt unlock store.
class CrewFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        PublisherSdk::Set(&sdk);
        TweenService::Install(*scene);
        PhysicsWorld::Install(*scene);
        sounds = std::make_unique<TestSounds>(*scene);
        scene->CreateObject("UnlocksManager")->AddComponent<FakeUnlocksManager>();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        sounds.reset();
    }

    void SetRemote(const std::string& json) { sdk.remote = json; }
    // The scene's part-drop manager, made on first use.
    PartDropManager* Drops() {
        if (!drops) drops = scene->CreateObject("PartDropManager")->AddComponent<PartDropManager>();
        return drops;
    }

    // A player car with a 100 hp view, registered as the roster's current player.
    PlayerTestCar* MakePlayerCar() {
        if (player) return player;
        auto* cm = scene->CreateObject("CarManager")->AddComponent<CarManager>();
        cm->_playerCarLink =
            Template<CarBase>("Player", [](GameObject* root) { return root->AddComponent<PlayerTestCar>(); });
        cm->_defaultPlayerView = Template<VehicleView>(
            "PlayerView", [](GameObject* root) { return root->AddComponent<PlayerTestView>(); });
        CarHealth h;
        h.type = CarType::Player;
        h.maxHp = 100;
        cm->carsHealth.push_back(h);
        cm->GenerateCarPlayer(LevelConfig{});
        player = static_cast<PlayerTestCar*>(cm->CurrentCarPlayer());
        return player;
    }
    PlayerTestView* PlayerView() { return static_cast<PlayerTestView*>(MakePlayerCar()->MainCarView()); }

    FakeSdk sdk;
    std::unique_ptr<TestSounds> sounds;
    PlayerTestCar* player = nullptr;
    PartDropManager* drops = nullptr;
};

}  // namespace lf
