#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/GameFixture.h"
#include "crews/ShootListener.h"
#include "platform/core/Time.h"
#include "vehicles/EnemyBaseTarget.h"
#include "weapons/BulletBase.h"
#include "weapons/GunEffect.h"
#include "weapons/GunsManager.h"
#include "weapons/WeaponHooks.h"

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
};

// A splash target placed in the world; the fake physics returns those within the radius.
struct PlacedSplash {
    glm::vec3 pos;
    SplashHit hit;
};

struct RecordingWeaponHooks : WeaponHooks {
    std::vector<std::string> sounds;
    int bounces = 0, haptics = 0;
    bool cursorEnabled = true;
    std::vector<PlacedSplash> world;
    float lastRadius = -1.f;
    bool lastBaseLevel = false;
    std::vector<std::pair<ShootListener*, const Object*>> dropOf;

    bool IsCursorEnabled() const override { return cursorEnabled; }
    void BounceCursorOnShoot() override { ++bounces; }
    void PlayChopSound(std::string_view key) override { sounds.emplace_back(key); }
    void LightImpact() override { ++haptics; }
    void CollectSplash(glm::vec3 center, float radius, bool baseLevel, std::vector<SplashHit>& out) override {
        lastRadius = radius;
        lastBaseLevel = baseLevel;
        for (const PlacedSplash& p : world)
            if (glm::distance(p.pos, center) <= radius) out.push_back(p.hit);
    }
    const Object* DropOf(ShootListener* listener) const override {
        for (auto& [l, d] : dropOf)
            if (l == listener) return d;
        return nullptr;
    }
};


class ItemSdk : public FakeSdk {
public:
    std::vector<std::string> items;
    void ItemAcquired(const std::string& item, const std::string&) override { items.push_back(item); }
};

// A scene with the game core's managers, a guns manager, recording hooks and an enemy car
// that has been brought in, so hits travel the real route through the car roster.
class WeaponsFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PublisherSdk::Set(&items);
        WeaponHooks::Install(&weaponHooks);
        GunsManager::OnCooldownProgress.Clear();
        GunsManager::OnNewGunUnlocked.Clear();
        GunsManager::OnPlayerSelectActiveGun.Clear();
    }
    void TearDown() override {
        WeaponHooks::Uninstall(&weaponHooks);
        Time::SetTimeScale(1.f);
        GameFixture::TearDown();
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
    static Template<GunEffect> FxLink(float life) {
        return Template<GunEffect>("Flash", [life](GameObject* root) {
            auto* fx = root->AddComponent<GunEffect>();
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

    std::map<int, ShootListener*> listeners;
    ItemSdk items;
    RecordingWeaponHooks weaponHooks;
    GunsManager* guns = nullptr;
};

}  // namespace lf
