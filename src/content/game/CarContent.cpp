#include "content/game/CarContent.h"

#include <algorithm>
#include <string>

#include "content/core/GameTuning.h"
#include "content/crews/CrewTemplates.h"
#include "content/game/BlobShadow.h"
#include "content/game/ColliderKit.h"
#include "content/game/MountContent.h"
#include "content/models/BossModels.h"
#include "content/models/CarModels.h"
#include "content/models/EffectTemplates.h"
#include "content/models/PlayerCarModels.h"
#include "crews/CarViewEnemy.h"
#include "crews/CarViewEnemyBike.h"
#include "crews/CarViewPlayer.h"
#include "crews/CharacterSocketBase.h"
#include "crews/ShootCarPartListener.h"
#include "crews/ShootGasCanListener.h"
#include "crews/ShootMoneyBoxListener.h"
#include "garage/PlayerCarConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "road/FakeDrop.h"
#include "road/PartDropManager.h"
#include "vehicles/CarBoosterShop.h"
#include "vehicles/CarEnemy.h"
#include "vehicles/CarEnemyBike.h"
#include "vehicles/CarManager.h"
#include "vehicles/CarPlayer.h"

namespace lf {

namespace {

using glm::vec3;

// The most hit sparks one enemy plays at once under steady fire (seen in the autoplay runs).
constexpr size_t HitFxAtOnce = 3;

// The guns a boss model mounts besides its crew's.
struct BossGuns {
    std::vector<GunMountModel> turrets;
    std::vector<GunMountModel> gunnerMounts;

    bool IsTurretPiece(const GameObject* go) const {
        for (const GunMountModel& t : turrets)
            if (t.Piece == go) return true;
        return false;
    }
    const GunMountModel* MountOf(const Transform* swivel) const {
        for (const GunMountModel& g : gunnerMounts)
            if (g.Swivel == swivel) return &g;
        return nullptr;
    }
};

bool Fills(const CarTuning& car, AnimationType seat) {
    return car.crewSlots.empty() ||
           std::find(car.crewSlots.begin(), car.crewSlots.end(), seat) != car.crewSlots.end();
}

// Everything a view carries, wired from its model; only the seats the car's record fills.
void WireView(CarViewBase* view, const CarModel& m, const CarTuning& car, bool player,
              const BossGuns& guns = {}) {
    const int layer = player ? LayerMask::CarPartsPlayer : LayerMask::CarParts;
    view->partsRoot = &m.PartsRoot->GetTransform();

    // The car case flies last, as one piece. Its collider is a little inside the shell so the
    // aim ray meets the parts on its surface first, and on no aimed layer until it flies.
    m.Body->SetLayer(LayerMask::Default);
    ColliderKit::Box(m.Body, m.ColliderCenter, m.ColliderSize * 0.8f);
    auto* caseBody = m.Body->AddComponent<Rigidbody>();
    caseBody->SetKinematic(true);
    caseBody->SetMass(20.f);
    view->carCaseRoot = m.Body->AddComponent<FakeDrop>();
    view->carCaseRoot->_dropType = DropType::CentrePart;

    // The box pushes test against: a trigger on no aimed layer, reaching past the body on both
    // sides. Seen from the camera's height two bodies that touch cover each other; with the
    // margin a ram lands as the cars meet on the screen.
    GameObject* pushBox = m.Root->CreateChild("CarBox");
    pushBox->SetLayer(LayerMask::Default);
    view->carCollider = ColliderKit::Box(pushBox, m.ColliderCenter,
                                         m.ColliderSize + glm::vec3(2.f * CarContent::PushBoxMargin, 0.f, 0.f), true);

    for (const CarPartModel& p : m.Parts) {
        if (guns.IsTurretPiece(p.Object)) continue;
        FakeDrop* drop = MountContent::MakePiece<FakeDrop>(p.Object, p.Side, layer);
        if (p.SwitchTo) {
            drop->isSwitcher = true;
            drop->switchTo = p.SwitchTo;
        }
        auto* listener = p.Object->AddComponent<ShootCarPartListener>();
        listener->isRoof = p.IsRoof;
        view->currentParts.push_back({listener, drop});
    }
    for (const GunMountModel& t : guns.turrets) MountContent::AddTurret(view, t, layer);
    // The collector carries its cash for certain; a boss's gas can only dents it.
    const bool cashForSure = car.type == CarType::CollectorOne;
    const float gasCanDamage = IsBossKind(m.Kind) ? MountContent::BossGasCanDamage : MountContent::GasCanDamage;
    for (const SupplyMountModel& s : m.SupplyMounts)
        MountContent::AddSupplyDrop(view, s, layer, cashForSure && s.Kind == SupDropType::MoneyBox,
                                    gasCanDamage);

    for (const CharSlotModel& s : m.CharSlots) {
        if (!Fills(car, s.Kind)) continue;
        CarCharSlot slot;
        slot.type = s.Kind;
        slot.rolled = s.Kind != AnimationType::CarDriver && s.Kind != AnimationType::BikeDriver &&
                      s.Kind != AnimationType::BigBoss;
        slot.carSlot = s.Slot;
        if (s.WaitForPart) slot.waitForPart = s.WaitForPart->GetComponent<ShootCarPartListener>();
        if (s.Socket) {
            if (const GunMountModel* g = guns.MountOf(s.Socket))
                slot.socket = MountContent::AddGunnerMount(g->Swivel, g->Aim, g->Muzzles);
            else
                slot.socket = MountContent::AddCarGunMount(s.Socket, m.BulletStart);
        }
        // The boss turns on a pivot whose rest faces along the car; its body looks to the
        // pivot's right, across the road.
        if (s.Kind == AnimationType::BigBoss && s.Slot) s.Slot->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        view->charSlots.push_back(slot);
    }

    // A soft shadow on the road under the body; it goes with the body when the car is wrecked.
    GameObject* shadow = BlobShadow::Add(m.Root, {m.ColliderSize.x, m.ColliderSize.z});
    view->disableOnBlow.push_back(&shadow->GetTransform());

    view->allThorns = m.Thorns;
    // The friendly booster car keeps its own colours instead of the enemies' paint.
    if (car.type != CarType::BoostersCar) view->changeCarMatsHere = m.PaintRenderers;
    for (GameObject* g : m.DisableOnBlow) view->disableOnBlow.push_back(&g->GetTransform());
    if (m.SmokePoint) {
        view->smoke = BuildDamageSmoke(m.SmokePoint->GetGameObject());
        view->smoke->GetGameObject()->SetActive(false);
    }
    if (m.SparksPoint) view->sparks = BuildHitSparks(m.SparksPoint->GetGameObject(), "FxDamageSparks");
}

}  // namespace

Template<VehicleView> CarContent::PlayerView() {
    return PlayerView(PlayerCarType::Car_1);
}

Template<VehicleView> CarContent::PlayerView(PlayerCarType type) {
    // The player's record says which seats are filled; the model and paint are the car's own.
    const CarTuning* record = GameTuning::Get().Car(CarType::Player);
    if (!record) Log::Error("tuning: no record for the player car; every seat is filled");
    const CarTuning car = record ? *record : CarTuning{CarType::Player, CarType::Player, {CarPaint{}}, {}, 1.f};
    const std::string name = "PlayerCarView_" + std::string(PlayerCarLookName(type));
    return Template<VehicleView>(name, [type, car](GameObject* root) -> VehicleView* {
        const PlayerCarModel pm = BuildPlayerCar(type, root, DefaultPlayerCarPaint(type));
        const CarModel& m = pm.Car;
        auto* view = root->AddComponent<CarViewPlayer>();
        WireView(view, m, car, true);
        view->gunSocket = m.GunRoot;
        GameObject* sparks =
            (m.SparksPoint ? m.SparksPoint->GetGameObject() : root)->CreateChild("SparksHit");
        BuildHitSparks(sparks, "FxRoadSparks");
        sparks->SetActive(false);
        view->_sparksHit = sparks;
        // The unlock store dresses the car with the parts installed on it.
        auto* dressing = root->AddComponent<PlayerCarConfig>();
        dressing->_decorSetup = DecorSetupOf(pm);
        dressing->paintRenderers = view->ChangeCarMatsHere();
        return view;
    });
}

std::vector<CarDecorSetup> CarContent::DecorSetupOf(const PlayerCarModel& model) {
    std::vector<CarDecorSetup> slots;
    for (const DecorSlotModel& d : model.Decor) slots.push_back({d.Type, d.Holders, d.Anchors});
    return slots;
}

Template<CarBase> CarContent::PlayerController() {
    return Template<CarBase>("PlayerCar",
                             [](GameObject* root) -> CarBase* { return root->AddComponent<CarPlayer>(); });
}

Template<VehicleView> CarContent::EnemyView(const CarTuning& car, size_t variant) {
    const std::string name = EnumText(car.model) + "_" + EnumText(car.type) + "_" + std::to_string(variant);
    return Template<VehicleView>(name, [car, variant](GameObject* root) -> VehicleView* {
        const CarPaint& paint = car.variants[variant % car.variants.size()];
        if (IsBossKind(car.model)) {
            // A boss rides its own model in its own colours, which the location's enemy paints
            // leave alone.
            BossModel boss = BuildBossModel(car.model, root, paint);
            auto* view = root->AddComponent<CarViewEnemy>();
            WireView(view, boss.Car, car, false, BossGuns{boss.Turrets, boss.GunnerMounts});
            if (car.scale != 1.f) root->GetTransform().SetLocalScale(vec3(car.scale));
            return view;
        }
        const CarModel m = BuildCarModel(car.model, root, paint);
        CarViewBase* view = nullptr;
        if (car.type == CarType::BikeOne)
            view = root->AddComponent<CarViewEnemyBike>();
        else
            view = root->AddComponent<CarViewEnemy>();
        WireView(view, m, car, false);
        if (car.scale != 1.f) root->GetTransform().SetLocalScale(vec3(car.scale));
        return view;
    });
}

Template<CarBase> CarContent::EnemyController(CarType type) {
    if (type == CarType::BoostersCar)
        return Template<CarBase>("BoostersCar", [](GameObject* root) -> CarBase* {
            return root->AddComponent<CarBoosterShop>();
        });
    if (type == CarType::BikeOne)
        return Template<CarBase>("Enemy_BikeOne", [](GameObject* root) -> CarBase* {
            auto* bikes = root->AddComponent<CarEnemyBike>();
            bikes->_hitFxLink = Template<ParticleSystem>(
                "EnemyHitFx", [](GameObject* g) { return BuildHitSparks(g, "FxHit"); });
            bikes->hitFxPrewarm = HitFxAtOnce;
            bikes->bikesLocalOffset = {BikeOffsets.begin(), BikeOffsets.end()};
            return bikes;
        });
    return Template<CarBase>("Enemy_" + EnumText(type), [](GameObject* root) -> CarBase* {
        auto* car = root->AddComponent<CarEnemy>();
        car->_hitFxLink =
            Template<ParticleSystem>("EnemyHitFx", [](GameObject* g) { return BuildHitSparks(g, "FxHit"); });
        car->hitFxPrewarm = HitFxAtOnce;
        return car;
    });
}

std::vector<CarWithType> CarContent::EncounterLinks() {
    std::vector<CarWithType> links;
    for (const CarTuning& car : GameTuning::Get().cars) {
        if (car.type == CarType::Player) continue;
        CarWithType link{car.type, EnemyController(car.type), {}};
        for (size_t v = 0; v < car.variants.size(); ++v) link.carViewsLinks.push_back(EnemyView(car, v));
        links.push_back(std::move(link));
    }
    return links;
}

void CarContent::ConfigureCarManager(CarManager& cars) {
    cars._playerCarLink = PlayerController();
    cars._defaultPlayerView = PlayerView();
    cars.carsLinks = EncounterLinks();
    cars._botDrivers = CrewDriverLinks();
}

void CarContent::ConfigurePartDrops(PartDropManager& drops) {
    drops._dropConfig.clear();
    const struct {
        DropType side;
        vec3 push;
        vec3 spin;
    } sides[] = {
        {DropType::LeftPart, {-0.8f, 1.0f, -0.6f}, {0.f, 0.f, 1.f}},
        {DropType::RightPart, {0.8f, 1.0f, -0.6f}, {0.f, 0.f, -1.f}},
        {DropType::CentrePart, {0.f, 1.2f, -0.8f}, {1.f, 0.f, 0.f}},
    };
    for (const auto& s : sides) {
        DropDefaults d;
        d.type = s.side;
        for (bool finish : {false, true}) {
            PushDrop p;
            p.enabled = true;
            p.onFinish = finish;
            p.unparentTimeMin = 0.f;
            p.unparentTimeMax = finish ? 0.1f : 0.05f;
            p.dropVector = s.push;
            p.dropForceMin = finish ? 9.f : 6.f;
            p.dropForceMax = finish ? 16.f : 10.f;
            d._pushConfigs.push_back(p);
            RotateDrop r;
            r.enabled = true;
            r.onFinish = finish;
            r.rotateVector = s.spin;
            r.rotateTimeMin = 0.4f;
            r.rotateTimeMax = 0.9f;
            r.rotateForceMin = 240.f;
            r.rotateForceMax = 540.f;
            d._rotateConfigs.push_back(r);
        }
        drops._dropConfig.push_back(d);
    }
    drops._driverDropConfigs = DefaultDriverDropSets();

    // Base pieces clear the base before they touch anything: up and out, tumbling.
    BaseDropConfig& base = drops._baseDropConfig;
    base.disableColliderTime = 0.3f;
    base.dropVectorMin = {-1.2f, 1.0f, -0.8f};
    base.dropVectorMax = {1.2f, 1.8f, 0.8f};
    base.dropForceMin = 5.f;
    base.dropForceMax = 9.f;
}

PartDropManager* CarContent::AddPartDropManager(GameObject* parent) {
    auto* drops = parent->CreateChild("PartDropManager")->AddComponent<PartDropManager>();
    ConfigurePartDrops(*drops);
    return drops;
}

}  // namespace lf
