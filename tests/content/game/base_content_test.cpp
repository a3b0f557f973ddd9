#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SceneFixture.h"
#include "content/crews/CrewTemplates.h"
#include "content/game/BaseContent.h"
#include "content/game/RoadContent.h"
#include "content/models/BaseModels.h"
#include "core/GameFixture.h"
#include "crews/CarDriverBase.h"
#include "crews/CharacterSocketBaseGun.h"
#include "crews/ShootCarPartListener.h"
#include "crews/ShootGasCanListener.h"
#include "crews/ShootMoneyBoxListener.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/tween/TweenService.h"
#include "road/EnemyBase.h"
#include "road/EnemyBasePlacer.h"
#include "road/FakeDropEnemyBase.h"
#include "road/FakeDropEnemyBaseCollectorBox.h"
#include "road/FakeDropEnemyBaseGasCan.h"
#include "road/PresetManager.h"

namespace lf {
namespace {

class BaseContentTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        TweenService::Install(*scene);
        PhysicsWorld::Install(*scene);
    }
    // A base as the road's placer holds it: the placer where the base segment puts it.
    EnemyBase* Place(const Template<EnemyBase>& link) {
        GameObject* placer = scene->CreateObject("Placer");
        placer->GetTransform().SetPosition(
            {RoadContent::BaseFrontX - EnemyBasePlacer::BaseLocalPosition.x, 0.f, 0.f});
        EnemyBase* base = link.Instantiate(placer);
        if (base) base->GetTransform().SetLocalPosition(EnemyBasePlacer::BaseLocalPosition);
        return base;
    }
};

bool IsPartListener(const EnemyBase& base, const ShootListener* l) {
    return std::any_of(base._currentParts.begin(), base._currentParts.end(),
                       [l](const BaseParts& p) { return p.partShootListener == l; });
}

TEST_F(BaseContentTest, EveryTemplateIsWiredForTheFight) {
    for (LocationType family : BaseFamilies()) {
        for (int v = 0; v < BaseTemplateCount(family); ++v) {
            SCOPED_TRACE(std::string(BaseTemplateName(family, v)));
            EnemyBase* base = Place(BaseContent::BaseLink(family, v));
            ASSERT_NE(base, nullptr);

            // Every piece takes the aim ray on the base layer and falls with the base setting.
            ASSERT_FALSE(base->_currentParts.empty());
            for (const BaseParts& p : base->_currentParts) {
                ASSERT_TRUE(p.partShootListener && p.drop);
                GameObject* go = p.partShootListener->GetGameObject();
                EXPECT_EQ(p.drop->GetGameObject(), go);
                EXPECT_EQ(go->Layer(), LayerMask::BaseParts) << go->Name();
                EXPECT_NE(go->GetComponent<Collider>(), nullptr) << go->Name();
                const Rigidbody* body = go->GetComponent<Rigidbody>();
                ASSERT_NE(body, nullptr) << go->Name();
                EXPECT_TRUE(body->IsKinematic());
                EXPECT_NE(p.drop->_dropType, DropType::None);
            }
            // Cans blow the base, boxes pay; both are parts the same check handles.
            ASSERT_FALSE(base->_supDropConfigs.empty());
            for (const SupDropConfig& s : base->_supDropConfigs) {
                ASSERT_NE(s.drop, nullptr);
                const ShootListener* l = s.drop->GetGameObject()->GetComponent<ShootCarPartListener>();
                EXPECT_TRUE(IsPartListener(*base, l));
                if (s.type == SupDropType::GasCan) {
                    auto* can = dynamic_cast<FakeDropEnemyBaseGasCan*>(s.drop);
                    ASSERT_NE(can, nullptr);
                    EXPECT_NE(can->blowFxRoot, nullptr);
                    EXPECT_NE(dynamic_cast<const ShootGasCanListener*>(l), nullptr);
                } else {
                    EXPECT_EQ(s.type, SupDropType::MoneyBox);
                    EXPECT_NE(dynamic_cast<FakeDropEnemyBaseCollectorBox*>(s.drop), nullptr);
                    EXPECT_NE(dynamic_cast<const ShootMoneyBoxListener*>(l), nullptr);
                }
            }
            // Shields are parts of this base; every gun has its muzzles and its bullets.
            ASSERT_FALSE(base->charSlots.empty());
            int guns = 0;
            for (const EnemyBaseCharSlot& s : base->charSlots) {
                ASSERT_NE(s.carSlot, nullptr);
                if (s.waitForPart) {
                    EXPECT_TRUE(IsPartListener(*base, s.waitForPart));
                }
                if (!s.socket) continue;
                ++guns;
                EXPECT_FALSE(s.socket->fire.muzzles.shootPoses.empty());
                EXPECT_TRUE(static_cast<bool>(s.socket->fire._bulletLink));
            }
            EXPECT_GT(guns, 0);
            EXPECT_TRUE(static_cast<bool>(base->_hitFxLink));

            // The zone: the player's car on the near lanes runs into the enter volume before the
            // base and into the exit volume past it.
            ASSERT_TRUE(base->baseEnter && base->baseExit);
            for (const BoxCollider* v : {base->baseEnter, base->baseExit}) {
                EXPECT_TRUE(v->IsTrigger());
                const Bounds b = v->Bounds();
                for (float laneX : {2.f, 7.5f}) {
                    EXPECT_LE(b.Min().x, laneX);
                    EXPECT_GE(b.Max().x, laneX);
                }
            }
            EXPECT_LT(base->baseEnter->Bounds().Max().z, base->baseExit->Bounds().Min().z);
            GameObject::DestroyImmediate(base->GetGameObject()->GetTransform().Parent()->GetGameObject());
        }
    }
}

// The level flow's templates build the family of the location current when they are placed.
TEST_F(BaseContentTest, TheFlowsTemplatesFollowTheCurrentLocation) {
    const std::vector<Template<EnemyBase>> links = BaseContent::BaseLinks();
    ASSERT_EQ(links.size(), static_cast<size_t>(BaseTemplateCount(LocationType::Location1)));
    for (LocationType family : {LocationType::Location1, LocationType::Location4}) {
        PresetManager::SetCurrentLocationType(family);
        for (size_t v = 0; v < links.size(); ++v) {
            EnemyBase* base = Place(links[v]);
            ASSERT_NE(base, nullptr);
            // The family's own pieces: their shared meshes carry the family's name.
            const std::string want = family == LocationType::Location1 ? "_Desert_" : "_Snow_";
            ASSERT_FALSE(base->_currentParts.empty());
            const MeshFilter* wall = base->_currentParts[0].partShootListener->GetComponent<MeshFilter>();
            ASSERT_TRUE(wall && wall->GetMesh());
            EXPECT_NE(wall->GetMesh()->Name().find(want), std::string::npos) << wall->GetMesh()->Name();
            GameObject::DestroyImmediate(base->GetGameObject()->GetTransform().Parent()->GetGameObject());
        }
    }
}

// The layouts with the game's own characters in their slots: a shot can sets off the can next to
// it and their blasts reach the crew, on some layout of every family.
class BaseBlastTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PhysicsWorld::Install(*scene);
        Cars()->_botDrivers = CrewDriverLinks();
        CarHealth b;
        b.type = CarType::EnemyBase;
        b.charHealth = 20.f;
        b.carPartHP = 24.f;
        cars->carsHealth.push_back(b);
        PlayerManager::SetPlayerLevel(3);  // forced drops show from the second level on
    }
    struct Blast {
        int cans = 0;     // gone off
        int chained = 0;  // of those, set off by another's blast
        int kills = 0;    // crew the blasts killed
    };
    // Builds the layout, sets off its can-th shown can as a shot would, and waits for the chain.
    Blast SetOff(LocationType family, int variant, size_t can) {
        GameObject* placer = scene->CreateObject("Placer");
        placer->GetTransform().SetPosition(
            {RoadContent::BaseFrontX - EnemyBasePlacer::BaseLocalPosition.x, 0.f, 0.f});
        EnemyBase* base = BaseContent::BaseLink(family, variant).Instantiate(placer);
        base->GetTransform().SetLocalPosition(EnemyBasePlacer::BaseLocalPosition);
        base->OnBaseCreated(cars->GetCarConfig(CarType::EnemyBase));
        cars->SetBase(base);
        Step();
        std::vector<FakeDropEnemyBaseGasCan*> cans;
        for (const SupDropConfig& s : base->_supDropConfigs)
            if (auto* c = dynamic_cast<FakeDropEnemyBaseGasCan*>(s.drop); c && c->GetGameObject()->ActiveSelf())
                cans.push_back(c);
        Blast out;
        if (can < cans.size()) {
            cans[can]->DropPart(glm::vec3(0.f), false);
            StepFor(1.f);
            for (const FakeDropEnemyBaseGasCan* c : cans) {
                out.cans += c->Blowed();
                out.chained += c->Chained();
                out.kills += c->BlastKills();
            }
            int dead = 0;
            for (const CarDriverBase* c : base->GeneratedChars()) dead += c->IsDead();
            EXPECT_EQ(out.kills, dead);  // nobody else hurt them
        }
        cars->SetBase(nullptr);
        GameObject::DestroyImmediate(placer);
        return out;
    }
};

TEST_F(BaseBlastTest, EveryFamilyHasALayoutWhereACanChainReachesTheCrew) {
    for (LocationType family : BaseFamilies()) {
        int chainsIntoCrew = 0;
        for (int v = 0; v < BaseTemplateCount(family); ++v) {
            SCOPED_TRACE(std::string(BaseTemplateName(family, v)));
            for (size_t can = 0; can < 4; ++can) {
                const Blast b = SetOff(family, v, can);
                EXPECT_EQ(b.cans, b.cans > 0 ? b.chained + 1 : 0);  // one shot, the rest chained
                chainsIntoCrew += b.chained > 0 && b.kills > 0;
            }
        }
        EXPECT_GT(chainsIntoCrew, 0) << BaseTemplateName(family, 0);
    }
}

}  // namespace
}  // namespace lf
