#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/GameFixture.h"
#include "crews/CarDriverBase.h"
#include "crews/ShootCarPartListener.h"
#include "crews/ShootDriverListener.h"
#include "crews/ShootListener.h"
#include "platform/core/Time.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/RectTransform.h"
#include "vehicles/CursorManager.h"
#include "vehicles/EnemyBaseTarget.h"
#include "vehicles/PlayerInputManager.h"
#include "weapons/BulletBase.h"
#include "weapons/ParticlesPoolObject.h"
#include "weapons/GunsManager.h"

namespace lf {

struct HitReport {
    ShootHitType type;
    glm::vec3 pos;
    ShootListener* listener;
    GunType gun;
    bool target;
};

// The current enemy: remembers every hit the roster forwards to it.
class HitProbeCar : public CarBase {
public:
    std::vector<HitReport> hits;
    void EnemyHitted(ShootHitType type, glm::vec3 pos, ShootListener* l, GunType g, bool target) override {
        hits.push_back({type, pos, l, g, target});
    }
};

class HitProbeBase : public EnemyBaseTarget {
public:
    std::vector<HitReport> hits;
    void BaseHitted(ShootHitType type, glm::vec3 pos, ShootListener* l, GunType g, bool target) override {
        hits.push_back({type, pos, l, g, target});
    }
    BaseState PlacerState() const override { return BaseState::Entered; }
    void CheckBaseChars() override {}
};

// A car view that only stands where pieces hang.
class StandView : public VehicleView {
public:
    void OnCarCreated(const CarHealth&) override {}
    bool IsCarDestroyed() const override { return false; }
    float FullCarHp() const override { return 1.f; }
    float CurrentCarHP() const override { return 1.f; }
};

class ItemSdk : public FakeSdk {
public:
    std::vector<std::string> items;
    void ItemAcquired(const std::string& item, const std::string&) override { items.push_back(item); }
};

// A scene with the game core's managers, a guns manager, a physics world, the sound manager on a
// recording back end and an enemy car that has been brought in, so hits travel the real route
// through the car roster.
class WeaponsFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PublisherSdk::Set(&items);
        PhysicsWorld::Install(*scene);
        sounds = std::make_unique<TestSounds>(*scene);
        GunsManager::OnCooldownProgress.Clear();
        GunsManager::OnNewGunUnlocked.Clear();
        GunsManager::OnPlayerSelectActiveGun.Clear();
    }
    void TearDown() override {
        Time::SetTimeScale(1.f);
        GameFixture::TearDown();
        sounds.reset();
    }

    void SetRemote(const std::string& json) { items.remote = json; }

    GunsManager* Guns() {
        if (!guns) guns = AddManager<GunsManager>("GunsManager");
        return guns;
    }

    static GunConfig Config(GunType type, float damage, float shotCD, float fly, int clip, float reload) {
        GunConfig c;
        c.type = type;
        c.damage = damage;
        c.shotCD = shotCD;
        c.shotFlySpeed = fly;
        c.clipSize = c.clipLeft = clip;
        c.reloadCD = reload;
        return c;
    }

    // One enemy car brought in; its hits land in EnemyProbe()->hits.
    HitProbeCar* BringInEnemy(CarType levelEnemy = CarType::CarOne) {
        Presets();
        Player();
        Levels();
        Cars();
        const auto probe = [](const std::string& name) {
            return Template<CarBase>(name, [](GameObject* root) { return root->AddComponent<HitProbeCar>(); });
        };
        cars->_playerCarLink = probe("Player");
        for (CarWithType& c : cars->carsLinks) c.controllerLink = probe(EnumText(c.type));
        levels->_generatorLink = GeneratorLink();
        // Let the level manager build its own first level, then replace the line-up.
        for (int i = 0; i < 10; ++i) Step();
        levels->PrepareLevelConfig(LevelFlow{LevelType::Level, {{CarType::CarOne, 1}}});
        cars->GenerateCarPlayer(*levels->CurrentLevelConfig());
        cars->OnLevelStarted();
        levels->CurrentLevelConfig()->CurrentCarType = levelEnemy;
        return EnemyProbe();
    }
    HitProbeCar* EnemyProbe() const { return cars ? static_cast<HitProbeCar*>(cars->CurrentCarEnemy()) : nullptr; }

    static Template<BulletBase> BulletLink() {
        return Template<BulletBase>("Bullet", [](GameObject* root) { return root->AddComponent<BulletBase>(); });
    }
    static Template<ParticlesPoolObject> FxLink(float life) {
        return Template<ParticlesPoolObject>("Flash", [life](GameObject* root) {
            auto* fx = root->AddComponent<ParticlesPoolObject>();
            fx->lifeTime = life;
            return fx;
        });
    }

    // Plain hit listeners, one per number, made on first use.
    ShootListener* Listener(int i) {
        ShootListener*& l = listeners[i];
        if (!l) l = scene->CreateObject("listener" + std::to_string(i))->AddComponent<ShootListener>();
        return l;
    }

    // The aiming cursor, shown; guns bounce it on every shot.
    CursorManager* Cursor() {
        if (cursor) return cursor;
        cursor = AddManager<CursorManager>("CursorManager");
        GameObject* go = scene->CreateObject("Cursor");
        cursor->cursor = go->AddComponent<RectTransform>();
        cursor->EnableCursor(true);
        return cursor;
    }
    bool CursorBounced() { return TweenService::Get().IsTweening(Cursor()->cursor->GetGameObject()); }

    // The finger on the screen through the real input manager, as a player holds it: a press
    // counts once the arming delay has passed, a lift at once.
    void HoldFinger(bool down) {
        if (!input) {
            input = AddManager<PlayerInputManager>("PlayerInputManager");
            Levels()->IsCarSpawned = true;
        }
        levels->IsLevelStarted = true;
        if (down == input->ShootPressed()) return;
        if (down) {
            input->OnSwipeStart({}, false);
            StepFor(PlayerInputManager::DefaultArmingDelay + 2.f / 60.f);
        } else {
            input->OnSwipeEnd({}, false);
        }
    }

    // A shootable part on the physics layer of cars (or of bases), hanging on `view` if given.
    ShootCarPartListener* PlacePart(glm::vec3 pos, GameObject* view, bool droppable = true,
                                    int layer = LayerMask::CarParts) {
        GameObject* go = scene->CreateObject("part", view);
        go->SetLayer(layer);
        go->GetTransform().SetPosition(pos);
        go->AddComponent<SphereCollider>()->SetRadius(0.01f);
        auto* part = go->AddComponent<ShootCarPartListener>();
        part->canBeDroped = droppable;
        return part;
    }
    // A car view for PlacePart.
    GameObject* PlaceView(const std::string& name) {
        GameObject* go = scene->CreateObject(name);
        go->AddComponent<StandView>();
        return go;
    }
    // A body collider of `character` (made on first use from the name) at `pos`.
    ShootDriverListener* PlaceBody(glm::vec3 pos, const std::string& character, bool driver) {
        CarDriverBase*& c = characters[character];
        if (!c) {
            c = scene->CreateObject(character)->AddComponent<CarDriverBase>();
            c->CurrentDriverConfig.driverType = driver ? AnimationType::CarDriver : AnimationType::Gunner;
        }
        GameObject* body = c->GetGameObject()->CreateChild("body");
        body->SetLayer(LayerMask::CarDriver);
        body->GetTransform().SetPosition(pos);
        body->AddComponent<SphereCollider>()->SetRadius(0.01f);
        auto* l = body->AddComponent<ShootDriverListener>();
        l->driver = c;
        return l;
    }

    std::map<int, ShootListener*> listeners;
    std::map<std::string, CarDriverBase*> characters;
    ItemSdk items;
    std::unique_ptr<TestSounds> sounds;
    GunsManager* guns = nullptr;
    CursorManager* cursor = nullptr;
    PlayerInputManager* input = nullptr;
};

}  // namespace lf
