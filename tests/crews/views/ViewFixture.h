#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/GameFixture.h"
#include "crews/CarDriverBase.h"
#include "crews/CarViewBase.h"
#include "crews/CarViewEnemy.h"
#include "crews/CarViewEnemyBike.h"
#include "crews/CarViewPlayer.h"
#include "crews/ShootCarPartListener.h"
#include "crews/ShootGasCanListener.h"
#include "crews/ShootMoneyBoxListener.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "road/FakeDrop.h"
#include "road/PartDropManager.h"

namespace lf {

// A car view on its own: parts with bodies, supply drops, a car body, a scripted remote config,
// a prefs store, the managers the views read and the sound manager on a recording back end.
class ViewFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PhysicsWorld::Install(*scene);
        sounds = std::make_unique<TestSounds>(*scene);
        CarViewBase::PreviousSupDropType = SupDropType::None;
        Player();
    }
    void TearDown() override {
        CarViewBase::PreviousSupDropType = SupDropType::None;
        GameFixture::TearDown();
        sounds.reset();
    }

    static CarHealth Health(CarType type, int maxHp = 100) {
        CarHealth h;
        h.type = type;
        h.maxHp = maxHp;
        h.gunDamage = 10.f;
        h.pushDamage = 20.f;
        h.charShootDamage = 5.f;
        h.carPartHP = 30.f;
        return h;
    }

    // A piece with a collider and a kinematic body, as the car models are.
    FakeDrop* MakeDrop(GameObject* parent, const std::string& name, DropType side = DropType::LeftPart) {
        GameObject* go = parent->CreateChild(name);
        go->SetLayer(1);
        go->AddComponent<BoxCollider>();
        auto* body = go->AddComponent<Rigidbody>();
        body->SetKinematic(true);
        auto* drop = go->AddComponent<FakeDrop>();
        drop->_dropType = side;
        return drop;
    }

    template <class V>
    V* MakeView(int parts, const std::string& name = "View") {
        GameObject* root = scene->CreateObject(name);
        auto* view = root->AddComponent<V>();
        view->partsRoot = &root->CreateChild("Parts")->GetTransform();
        view->carCaseRoot = MakeDrop(root, "Body", DropType::CentrePart);
        for (int i = 0; i < parts; ++i) {
            FakeDrop* drop = MakeDrop(view->partsRoot->GetGameObject(), "Part" + std::to_string(i));
            auto* listener = drop->GetGameObject()->template AddComponent<ShootCarPartListener>();
            view->currentParts.push_back({listener, drop});
        }
        return view;
    }

    // A supply drop, also entered as a part of its view (so the car connects it).
    template <class L>
    FakeDrop* AddSupply(CarViewBase* view, SupDropType type, bool forced = false) {
        FakeDrop* drop = MakeDrop(view->partsRoot->GetGameObject(), "Supply");
        auto* listener = drop->GetGameObject()->template AddComponent<L>();
        view->currentParts.push_back({listener, drop});
        view->_supDropConfigs.push_back({forced, type, drop});
        return drop;
    }
    FakeDrop* AddGasCan(CarViewBase* view, bool forced = false) {
        return AddSupply<ShootGasCanListener>(view, SupDropType::GasCan, forced);
    }
    FakeDrop* AddMoneyBox(CarViewBase* view, bool forced = false) {
        return AddSupply<ShootMoneyBoxListener>(view, SupDropType::MoneyBox, forced);
    }

    // Tables that detach at once, so a launched piece is off its car straight away.
    PartDropManager* Tables() {
        if (tables) return tables;
        tables = AddManager<PartDropManager>("PartDropManager");
        for (DropType side : {DropType::LeftPart, DropType::RightPart, DropType::CentrePart}) {
            DropDefaults d;
            d.type = side;
            for (bool finish : {false, true}) {
                PushDrop p;
                p.enabled = true;
                p.onFinish = finish;
                p.unparentTimeMin = p.unparentTimeMax = 0.f;
                p.dropVector = {0.f, 1.f, 0.f};
                d._pushConfigs.push_back(p);
                RotateDrop r;
                r.enabled = true;
                r.onFinish = finish;
                r.rotateVector = {1.f, 0.f, 0.f};
                d._rotateConfigs.push_back(r);
            }
            tables->_dropConfig.push_back(d);
        }
        return tables;
    }

    static bool Shown(const FakeDrop* d) { return d->GetGameObject()->ActiveSelf(); }

    std::unique_ptr<TestSounds> sounds;
    PartDropManager* tables = nullptr;
};

}  // namespace lf
