#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameFixture.h"
#include "core/LevelSummary.h"
#include "crews/CarViewBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "ui/ActionCameraController.h"
#include "vehicles/CameraController.h"
#include "vehicles/CarEnemy.h"
#include "vehicles/CarPlayer.h"
#include "vehicles/CursorManager.h"
#include "vehicles/PlayerInputManager.h"

namespace lf {

// A car body with a 2x1x4 box, an aim root, a gun root and a muzzle, that records its shots.
class ProbeView : public CarViewBase {
public:
    Transform* aim = nullptr;
    Transform* gun = nullptr;
    Transform* muzzle = nullptr;
    float shotCd = 0.5f;
    float shotDelay = 0.2f;
    float pushDamage = 25.f;
    int roadPushes = 0;
    std::vector<std::pair<ShootHitType, ShootListener*>> shots;

    void OnCarCreated(const CarHealth& config) override {
        CarViewBase::OnCarCreated(config);
        carCollider = GetGameObject()->AddComponent<BoxCollider>();
        carCollider->SetSize({2.f, 1.f, 4.f});
        GameObject* a = GetScene()->CreateObject("aim", GetGameObject());
        GameObject* g = GetScene()->CreateObject("gun", GetGameObject());
        GameObject* m = GetScene()->CreateObject("muzzle", g);
        a->GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
        g->GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
        m->GetTransform().SetLocalPosition({0.f, 0.f, 0.5f});
        aim = &a->GetTransform();
        gun = &g->GetTransform();
        muzzle = &m->GetTransform();
    }
    Transform* GunRoot() const override { return gun; }
    Transform* FakeGunRoot() const override { return aim; }
    Transform* BulletStartRoot() const override { return muzzle; }
    float ShotCd() const override { return shotCd; }
    float ShotDelay() const override { return shotDelay; }
    float PushDamage() const override { return pushDamage; }
    void OnCarRoadPush() override { ++roadPushes; }
    void AddCrew(CarDriverBase* driver) { _generatedChars.push_back(driver); }
    void StartCurrentGunBullet(glm::vec3, ShootListener* listener, ShootHitType type, bool) override {
        shots.emplace_back(type, listener);
    }
};

struct RecordingSdk : FakeSdk {
    std::vector<std::pair<std::string, std::string>> events;
    void CustomEvent(const std::string& name, const std::string& json) override {
        events.emplace_back(name, json);
    }
};

// The game core's managers with real player and enemy cars on probe bodies, a straight road,
// offset motions that are easy to reason about (linear curves, the player's lane at x = 3) and the
// action camera switched off. Tests that listen to the sounds add the sound manager (it draws from
// the seeded random numbers like the game, so a test without it keeps its draws).
class VehicleFixture : public GameFixture {
protected:
    static constexpr float LaneX = 3.f;

    void SetUp() override {
        GameFixture::SetUp();
        PublisherSdk::Set(&recSdk);
        PhysicsWorld::Install(*scene);
        ActionCameraController::SetActionCamerOn(false);
        Presets();
        Player();
        Levels();
        Cars();
        cars->_playerCarLink =
            Template<CarBase>("Player", [](GameObject* r) { return r->AddComponent<CarPlayer>(); });
        cars->_defaultPlayerView = Probe("PlayerView");
        for (CarWithType& c : cars->carsLinks) {
            c.controllerLink = Template<CarBase>(EnumText(c.type),
                                                 [](GameObject* r) { return r->AddComponent<CarEnemy>(); });
            c.carViewsLinks = {Probe(EnumText(c.type) + "View")};
        }
        for (CarHealth& h : cars->carsHealth) {
            h.pushMinCd = 1.f;
            h.pushMaxCd = 2.f;
            h.pushDamage = 10.f;
        }
        const AnimationCurve line = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
        cars->_offsetConfigs = {
            {OffsetType::None, 0.5f, LaneX, line, line, 0.f, 0.f, line, line},
            {OffsetType::Dodge, 1.f, 2.f, line, line, 10.f, 10.f, line, line},
            {OffsetType::Hit, 1.f, 1.5f, line, line, 5.f, 5.f, line, line},
        };
        cars->carPushCurve = line;
    }
    void TearDown() override {
        GameFixture::TearDown();
        sounds.reset();
    }

    void SetRemote(const std::string& json) { recSdk.remote = json; }

    static Template<VehicleView> Probe(const std::string& name) {
        return Template<VehicleView>(name, [](GameObject* root) { return root->AddComponent<ProbeView>(); });
    }

    // A level with these encounters, its cars made and waiting for the first tap.
    // The level manager builds its own first level when it starts: let it, then clear it away.
    void Settle() {
        if (settled) return;
        settled = true;
        levels->_generatorLink = GeneratorLink();
        for (int i = 0; i < 10 && (i == 0 || levels->IsGeneratorWaitRunning()); ++i) Step();
        cars->CleanCars();
        Step();
    }
    void Generate(std::vector<LevelEnemiesSetup> enemies, LevelType type = LevelType::Level) {
        Settle();
        levels->IsLevelStarted = false;
        LevelFlow flow{type, std::move(enemies)};
        levels->PrepareLevelConfig(flow);
        cars->GenerateCarPlayer(*levels->CurrentLevelConfig());
        levels->IsCarSpawned = true;
    }
    // Generate, tap, and let the player settle and the first enemy arrive.
    void StartLevel(std::vector<LevelEnemiesSetup> enemies = {{CarType::CarOne, 1}}) {
        Generate(std::move(enemies));
        levels->LevelStart();
        StepFor(2.1f);
    }

    CarPlayer* PlayerCar() const { return static_cast<CarPlayer*>(cars->CurrentCarPlayer()); }
    CarEnemy* EnemyCar() const { return dynamic_cast<CarEnemy*>(cars->CurrentCarEnemy()); }
    ProbeView* PlayerBody() const { return static_cast<ProbeView*>(PlayerCar()->MainCarView()); }
    ProbeView* EnemyBody() const { return static_cast<ProbeView*>(EnemyCar()->MainCarView()); }
    LevelSummary& Summary() const { return levels->CurrentLevelConfig()->summary; }

    TestSounds* Sounds() {
        if (!sounds) sounds = std::make_unique<TestSounds>(*scene);
        return sounds.get();
    }
    CameraController* Camera() {
        if (!camera) camera = AddManager<CameraController>("Camera");
        return camera;
    }
    PlayerInputManager* Input() {
        if (!input) input = AddManager<PlayerInputManager>("Input");
        return input;
    }

    bool settled = false;
    RecordingSdk recSdk;
    std::unique_ptr<TestSounds> sounds;
    CameraController* camera = nullptr;
    PlayerInputManager* input = nullptr;
};

}  // namespace lf
