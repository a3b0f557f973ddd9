/*
 * Builds small scenes out of the content models and has the stage photograph them, one function
 * per sheet. Each function asks the stage for a new scene, fills it, sets the camera and calls
 * Shoot, whose result tells the caller whether the picture worked. Some sheets lay models out in a
 * flat grid; others rebuild a battle on the road with a fixed camera. Outfits, road seeds and
 * effect steps come from loop indices and constants passed in here. The table at the end ties
 * sheet names to the functions.
 */
#include "gallery/GallerySheets.h"

#include <algorithm>
#include <string>

#include "content/models/BaseModels.h"
#include "content/models/BossModels.h"
#include "content/models/CarModels.h"
#include "content/models/CharacterModels.h"
#include "content/models/DecorPartModels.h"
#include "content/models/DecorShopModels.h"
#include "content/models/GarageModels.h"
#include "content/models/EffectTemplates.h"
#include "content/models/GunModels.h"
#include "content/models/ModelKit.h"
#include "content/models/PlayerCarModels.h"
#include "content/models/RoadProps.h"
#include "content/models/RoadsideProps.h"
#include "gallery/GalleryStage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace lf {

namespace {

using glm::vec3;

const glm::vec4 Sand(0.98f, 0.84f, 0.65f, 1.f);

// Turns an index into a repeatable outfit. Each piece cycles at its own length (6, 4, 4, 3, 4 and
// 2), so the whole look repeats after 12. Index 5 gives the off-white shirt, helmet 1, hair 2,
// mask 2, hat 3 and red gear. The index must not be negative, since it picks from the shirt array.
OutfitLook SampleOutfit(int i) {
    OutfitLook o;
    const glm::vec4 shirts[] = {{0.85f, 0.2f, 0.15f, 1.f}, {0.2f, 0.45f, 0.85f, 1.f},
                                {0.95f, 0.75f, 0.2f, 1.f}, {0.3f, 0.6f, 0.3f, 1.f},
                                {0.6f, 0.3f, 0.7f, 1.f},   {0.9f, 0.9f, 0.88f, 1.f}};
    o.Shirt = shirts[i % 6];
    o.Helmet = static_cast<HelmetStyle>(i % 4);
    o.Hair = static_cast<HairStyle>((i + 1) % 4);
    o.Mask = static_cast<MaskStyle>(i % 3);
    o.Hat = static_cast<HatStyle>((i + 2) % 4);
    o.Gear = i % 2 ? glm::vec4(0.75f, 0.2f, 0.2f, 1.f) : glm::vec4(0.25f, 0.25f, 0.3f, 1.f);
    return o;
}

// Puts a posed character into every slot of the car, counting the outfit index up from the seed.
// Cars with neighbouring seeds therefore share looks one slot apart.
void Crew(const CarModel& car, int seed) {
    for (const CharSlotModel& s : car.CharSlots) {
        CharacterModel c = BuildCharacterModel(s.Slot->GetGameObject(), SampleOutfit(seed++));
        SetPose(c, PoseForKind(s.Kind));
    }
}

// Two columns of vehicles stacked up the sheet, seen from the front right.
vec3 GridSpot(size_t i, float rowStep = 5.2f, float top = 15.f) {
    // Even indices go left and odd ones right, and each pair moves one row down. With the
    // defaults, index 3 is column 1, row 1, which gives y 9.8 and z 3.3. X stays 0 because the
    // camera looks mainly along that axis.
    const float col = static_cast<float>(i % 2), row = static_cast<float>(i / 2);
    return {0.f, top - row * rowStep, -3.3f + col * 6.6f};
}

bool Cars(GalleryStage& st) {
    st.NewScene(Sand);
    const auto& kinds = AllCarModelKinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        GameObject* root = st.Current().CreateObject(std::string(CarModelName(kinds[i])));
        root->GetTransform().SetPosition(GridSpot(i));
        BuildCarModel(kinds[i], root, DefaultCarPaint(kinds[i]));
    }
    st.Cam({30.f, 20.f, 12.f}, {0.f, 5.f, 0.f}, true, 13.5f);
    return st.Shoot("cars");
}

bool Characters(GalleryStage& st) {
    st.NewScene({0.75f, 0.87f, 0.95f, 1.f});
    const CharacterPose poses[] = {CharacterPose::Stand,    CharacterPose::Sit,    CharacterPose::SitAim,
                                   CharacterPose::StandAim, CharacterPose::Crouch, CharacterPose::Ragdoll};
    // Each column shows one pose and each row another set of outfits, with the middle row turned
    // to 90 degrees instead of 30. Outfits repeat after 12, so the third row (12 to 17) wears the
    // same as the first.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 6; ++i) {
            GameObject* root = st.Current().CreateObject("Char");
            root->GetTransform().SetPosition(
                {0.f, 4.f - 2.4f * static_cast<float>(row), -3.f + 1.2f * static_cast<float>(i)});
            root->GetTransform().SetEulerAngles({0.f, row == 1 ? 90.f : 30.f, 0.f});
            CharacterModel c = BuildCharacterModel(root, SampleOutfit(i + row * 6));
            SetPose(c, poses[i]);
        }
    st.Cam({20.f, 8.f, 6.f}, {0.f, 1.5f, 0.f}, true, 4.5f);
    return st.Shoot("characters");
}

bool Guns(GalleryStage& st) {
    st.NewScene({0.2f, 0.22f, 0.28f, 1.f});
    const auto& kinds = AllGunModelKinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        GameObject* root = st.Current().CreateObject("Gun");
        // The same two-column layout as GridSpot with tighter steps for small models: gun 5 lands
        // in column 1, row 2, at y 1.8 and z 1.2.
        const float col = static_cast<float>(i % 2), row = static_cast<float>(i / 2);
        root->GetTransform().SetPosition({0.f, 5.f - row * 1.6f, -1.2f + col * 2.4f});
        BuildGunModel(kinds[i], root);
    }
    st.Cam({20.f, 10.f, 8.f}, {0.f, 1.f, 0.f}, true, 5.f);
    return st.Shoot("guns");
}

bool Crews(GalleryStage& st) {
    st.NewScene(Sand);
    const auto& kinds = AllCarModelKinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        GameObject* root = st.Current().CreateObject(std::string(CarModelName(kinds[i])));
        root->GetTransform().SetPosition(GridSpot(i));
        CarModel m = BuildCarModel(kinds[i], root, DefaultCarPaint(kinds[i]));
        Crew(m, static_cast<int>(i));
        // A car model may have no aim point, and then it gets no gun. The quarter turn swings a
        // gun that faces +Z round to -X, the side where the battle sheets put the enemy.
        if (m.AimRoot) {
            BuildGunModel(GunType::Minigun, m.AimRoot->GetGameObject());
            m.AimRoot->SetLocalEulerAngles({0.f, -90.f, 0.f});
        }
    }
    st.Cam({30.f, 14.f, 6.f}, {0.f, 5.f, 0.f}, true, 13.5f);
    return st.Shoot("crews");
}

bool Effects(GalleryStage& st) {
    Scene& scene = st.NewScene({0.3f, 0.34f, 0.42f, 1.f});
    std::vector<ParticleSystem*> all;
    // Makes a holder tipped 60 degrees back, so that its forward axis points mostly up (about 0.87
    // up and 0.5 along Z). An effect that sprays forward then rises on the sheet.
    auto at = [&](float y, float z) {
        GameObject* g = scene.CreateObject("FxHolder");
        g->GetTransform().SetPosition({0.f, y, z});
        g->GetTransform().SetEulerAngles({-60.f, 0.f, 0.f});
        return g;
    };
    all.push_back(BuildHitSparks(at(6.f, -2.f)));
    all.push_back(BuildBloodPuff(at(6.f, 2.f)));
    all.push_back(BuildMuzzleFlash(at(3.f, -2.f)));
    all.push_back(BuildCoinSparkle(at(3.f, 2.f)));
    all.push_back(BuildDamageSmoke(at(-0.5f, -2.f)));
    all.push_back(BuildFlameStream(at(-0.5f, 1.5f)));
    // Glow kinds 0 to 3 stand side by side at z -3, -1, 1 and 3.
    for (int i = 0; i < 4; ++i)
        all.push_back(BuildGlow(at(-3.5f, -3.f + 2.f * static_cast<float>(i)), static_cast<GlowKind>(i)));
    // The explosion is a bundle of four particle systems and is not in the list above, so it is
    // played and stepped separately.
    ExplosionFx ex = BuildExplosion(at(-7.f, 0.f));
    GameObject* tracer = BuildTracer(scene.Root());
    tracer->GetTransform().SetPosition({0.f, 8.5f, 2.f});
    // Newly built components get their start calls here, before Play touches them. The game loop
    // is not running, so nothing else in this function would do it.
    scene.RunPendingStarts();
    for (ParticleSystem* ps : all) ps->Play();
    ex.Play();
    // Time is advanced by hand. Ten steps are a sixth of a second, which catches short bursts
    // while they are still visible.
    for (int i = 0; i < 10; ++i) {
        for (ParticleSystem* ps : all) ps->Simulate(1.f / 60.f);
        for (ParticleSystem* ps : {ex.Fireball, ex.Smoke, ex.Debris, ex.Sparks}) ps->Simulate(1.f / 60.f);
    }
    st.Cam({20.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, true, 10.f);
    return st.Shoot("effects");
}

// The game's framing on each location: player car large at the bottom, the enemy across the
// road, props beyond, effects going off.
bool Battles(GalleryStage& st) {
    const RoadTheme themes[] = {RoadTheme::DesertCanyon, RoadTheme::Wasteland, RoadTheme::CityHighway,
                                RoadTheme::SnowyPass, RoadTheme::Forest};
    // Stays true only if every picture works. Shoot stands before the && on purpose: the other way
    // round, one failure would skip the pictures after it.
    bool ok = true;
    for (int t = 0; t < 5; ++t) {
        RoadPalette pal = DefaultRoadPalette(themes[t]);
        Scene& scene = st.NewScene(pal.Sky);
        ApplyRoadAtmosphere(scene, pal);
        GameObject* road = scene.CreateObject("Road");
        for (int i = 0; i < 3; ++i) {
            GameObject* seg = road->CreateChild("Seg");
            // Segments start 50 apart at z -30, 20 and 70, so there is road both behind and ahead
            // of the cars, which stand at z 0 and 4.
            seg->GetTransform().SetLocalPosition({0.f, 0.f, -30.f + 50.f * static_cast<float>(i)});
            // The seed is different for every segment of every location: 1 to 3 for the first, 8
            // to 10 for the second, up to 29 to 31 for the fifth.
            BuildRoadSegment(seg, themes[t], pal, DefaultRoadLayout(themes[t]),
                             static_cast<uint32_t>(i + 1 + t * 7));
        }
        GameObject* player = scene.CreateObject("Player");
        // The player stands at x 4.5 and the enemy at -4.5, one on each side of the road, with the
        // enemy 4 units ahead. The other battle sheets use the same player spot.
        player->GetTransform().SetPosition({4.5f, 0.f, 0.f});
        CarModel pm = BuildPlayerCarModel(player, DefaultCarPaint(CarType::Player));
        Crew(pm, t);
        // Takes every second gun: 0, 2, 4, 6 and 8 for the five locations.
        GunModel gun =
            BuildGunModel(AllGunModelKinds()[static_cast<size_t>(t * 2) % 12], pm.AimRoot->GetGameObject());
        pm.AimRoot->SetLocalEulerAngles({0.f, -90.f, 0.f});
        // Takes enemy kinds 1 to 5, so the table needs at least six entries.
        CarType ek = AllCarModelKinds()[static_cast<size_t>(t + 1)];
        GameObject* enemy = scene.CreateObject("Enemy");
        enemy->GetTransform().SetPosition({-4.5f, 0.f, 4.f});
        CarModel em = BuildCarModel(ek, enemy, DefaultCarPaint(ek));
        // Starting three outfits after the player's crew keeps the two cars from opening with the
        // same look.
        Crew(em, 3 + t);
        ParticleSystem* smoke = BuildDamageSmoke(em.SmokePoint->GetGameObject());
        SetDamageSmoke(*smoke, 0.3f);
        // The flash hangs on the first muzzle, so the gun model must have at least one. It then
        // follows the turn already given to the aim point.
        ParticleSystem* flash = BuildMuzzleFlash(gun.Muzzles[0]->GetGameObject());
        GameObject* tracer = BuildTracer(scene.Root());
        // The tracer hangs between the cars and is turned toward a point 1.6 above the enemy's
        // position, so it reads as a shot in flight.
        tracer->GetTransform().SetPosition({0.f, 2.f, 2.f});
        tracer->GetTransform().LookAt({-4.5f, 1.6f, 4.f});
        GameObject* hit = scene.CreateObject("Hit");
        hit->GetTransform().SetPosition({-3.2f, 1.5f, 4.f});
        hit->GetTransform().SetEulerAngles({0.f, 90.f, 0.f});
        ParticleSystem* sparks = BuildHitSparks(hit);
        GameObject* boom = scene.CreateObject("Boom");
        boom->GetTransform().SetPosition({-9.f, 1.f, 9.f});
        ExplosionFx ex = BuildExplosion(boom);
        scene.RunPendingStarts();
        flash->Play();
        sparks->Play();
        ex.Play();
        // Eight steps, about 0.13 seconds, show the flash, sparks and blast near their start.
        for (int i = 0; i < 8; ++i) {
            const float dt = 1.f / 60.f;
            for (ParticleSystem* ps : {smoke, flash, sparks, ex.Fireball, ex.Smoke, ex.Debris, ex.Sparks})
                ps->Simulate(dt);
        }
        // Smoke needs longer to build up, so it alone runs one more second. Stepping everything
        // this far would let the short bursts fade before the picture.
        for (int i = 0; i < 60; ++i) smoke->Simulate(1.f / 60.f);
        // The boss, base, roadside and shop stop sheets repeat these camera numbers, so their
        // pictures can be compared directly.
        st.Cam({14.f, 8.5f, -1.f}, {-2.5f, 0.f, 3.f}, false, 5.f);
        ok = st.Shoot("battle_" + std::to_string(t + 1)) && ok;
    }
    return ok;
}

// Nine player cars, or the same nine dressed: car i gets part (i + k) of each type.
bool PlayerCarsSheet(GalleryStage& st, bool dressed, const char* name) {
    st.NewScene(Sand);
    const auto& cars = PlayerCarsInUnlockOrder();
    for (size_t i = 0; i < cars.size(); ++i) {
        GameObject* root = st.Current().CreateObject(std::string(PlayerCarLookName(cars[i])));
        // Wider rows and a higher start than the default make room for nine cars: the last one,
        // index 8, sits alone in row 4 at y -4.6.
        root->GetTransform().SetPosition(GridSpot(i, 5.4f, 17.f));
        PlayerCarModel m = BuildPlayerCar(cars[i], root, DefaultPlayerCarPaint(cars[i]));
        if (dressed)
            for (const DecorSlotModel& s : m.Decor) {
                // The parts of a type are split into pages, so they are joined into one list
                // before one is picked by number.
                std::vector<std::string_view> names;
                for (const auto& page : DecorPages(s.Type))
                    names.insert(names.end(), page.begin(), page.end());
                // The first name is never picked, and the type number shifts the choice so that
                // slots differ. With 9 names, car 8 and type 1 give 1 + 9 % 8 = 2. Each type needs
                // at least two names, because the length minus one is the divisor.
                ShowDecorPart(
                    s,
                    DecorPartMesh(s.Type, names[1 + (i + static_cast<size_t>(s.Type)) % (names.size() - 1)]));
            }
        Crew(m.Car, static_cast<int>(i));
        BuildGunModel(AllGunModelKinds()[i % AllGunModelKinds().size()], m.Car.AimRoot->GetGameObject());
        m.Car.AimRoot->SetLocalEulerAngles({0.f, -90.f, 0.f});
    }
    st.Cam({30.f, 20.f, 12.f}, {0.f, 6.5f, 0.f}, true, 14.f);
    return st.Shoot(name);
}

bool PlayerCars(GalleryStage& st) {
    return PlayerCarsSheet(st, false, "player_cars");
}

bool PlayerDecor(GalleryStage& st) {
    return PlayerCarsSheet(st, true, "player_cars_dressed");
}

// Every decor part, two rows per type, on neutral paint.
bool DecorParts(GalleryStage& st) {
    st.NewScene({0.82f, 0.86f, 0.9f, 1.f});
    // All parts share this one set of materials, so they differ in shape and not in paint.
    const auto mats = DecorMaterials("GalleryPaint", DefaultPlayerCarPaint(PlayerCarType::Car_1));
    int row = 0;
    for (CarDecorType type : DecorTypesInSlotOrder()) {
        int col = 0;
        for (const auto& page : DecorPages(type))
            for (std::string_view name : page) {
                // Three parts fit in a row and a type owns two rows, so part 4 is in the second
                // row, middle column. A seventh part would land on the first spot of the next
                // type.
                const int r = row + col / 3;
                GameObject* g = ModelKit::MeshObject(st.Current().Root(), std::string(name),
                                                     DecorPartMesh(type, name), mats,
                                                     vec3(0.f, 12.f - 3.1f * static_cast<float>(r),
                                                          -3.2f + 3.2f * static_cast<float>(col % 3)));
                // The camera looks mainly along X, and this turn brings what lies along a wheel's
                // Y axis round to face it.
                if (type == CarDecorType::Wheels) g->GetTransform().SetLocalEulerAngles({0.f, 0.f, 90.f});
                if (type == CarDecorType::Pipes)
                    g->GetTransform().SetLocalPosition(g->GetTransform().LocalPosition() +
                                                       vec3(0.f, 0.f, 0.7f));
                ++col;
            }
        row += 2;
    }
    st.Cam({30.f, 16.f, 14.f}, {0.f, 1.2f, 0.f}, true, 13.f);
    return st.Shoot("decor_parts");
}

// Converts by number, so both enums must list the same places in the same order. Reordering just
// one would put bosses and bases on the wrong road.
RoadTheme ThemeOf(LocationType l) {
    return static_cast<RoadTheme>(static_cast<int>(l));
}

// The bosses stacked up the sheet with their crews, then each in the battle framing of its home.
bool Bosses(GalleryStage& st) {
    st.NewScene(Sand);
    const auto& kinds = AllBossKinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        GameObject* root = st.Current().CreateObject(std::string(BossLookName(kinds[i])));
        // Bosses are 6.8 apart in one column, so five of them run from y 24 down to -3.2.
        root->GetTransform().SetPosition({0.f, 24.f - 6.8f * static_cast<float>(i), 0.f});
        BossModel m = BuildBossModel(kinds[i], root);
        // Crew is not used here because a BigBoss slot also needs the boss gun, which goes into
        // the right hand of the character just built. Everyone on one boss wears the same outfit
        // index.
        for (const CharSlotModel& s : m.Car.CharSlots) {
            CharacterModel c =
                BuildCharacterModel(s.Slot->GetGameObject(), SampleOutfit(static_cast<int>(i) + 2));
            SetPose(c, PoseForKind(s.Kind));
            if (s.Kind == AnimationType::BigBoss) BuildBossGun(c.HandR->GetGameObject());
        }
    }
    st.Cam({30.f, 18.f, 14.f}, {0.f, 12.f, 0.f}, true, 17.5f);
    bool ok = st.Shoot("bosses");
    // The second part photographs each boss alone. NewScene starts a fresh scene every time, so
    // the road, player and boss are all built again.
    for (size_t i = 0; i < kinds.size(); ++i) {
        const RoadTheme theme = ThemeOf(BossHomeLocation(kinds[i]));
        RoadPalette pal = DefaultRoadPalette(theme);
        Scene& scene = st.NewScene(pal.Sky);
        ApplyRoadAtmosphere(scene, pal);
        GameObject* road = scene.CreateObject("Road");
        for (int s = 0; s < 3; ++s) {
            GameObject* seg = road->CreateChild("Seg");
            seg->GetTransform().SetLocalPosition({0.f, 0.f, -30.f + 50.f * static_cast<float>(s)});
            BuildRoadSegment(seg, theme, pal, DefaultRoadLayout(theme), static_cast<uint32_t>(s + 3));
        }
        GameObject* player = scene.CreateObject("Player");
        player->GetTransform().SetPosition({4.5f, 0.f, 0.f});
        PlayerCarModel pm =
            BuildPlayerCar(PlayerCarType::Car_1, player, DefaultPlayerCarPaint(PlayerCarType::Car_1));
        Crew(pm.Car, 1);
        BuildGunModel(GunType::Minigun, pm.Car.AimRoot->GetGameObject());
        pm.Car.AimRoot->SetLocalEulerAngles({0.f, -90.f, 0.f});
        GameObject* enemy = scene.CreateObject("Boss");
        enemy->GetTransform().SetPosition({-4.5f, 0.f, 4.f});
        BossModel m = BuildBossModel(kinds[i], enemy);
        for (const CharSlotModel& s : m.Car.CharSlots) {
            // The offset of 4 instead of 2 gives the crew another outfit than on the stacked
            // sheet.
            CharacterModel c =
                BuildCharacterModel(s.Slot->GetGameObject(), SampleOutfit(static_cast<int>(i) + 4));
            SetPose(c, PoseForKind(s.Kind));
            if (s.Kind == AnimationType::BigBoss) BuildBossGun(c.HandR->GetGameObject());
        }
        st.Cam({14.f, 8.5f, -1.f}, {-2.5f, 0.f, 3.f}, false, 5.f);
        ok = st.Shoot("boss_battle_" + std::string(BossLookName(kinds[i]))) && ok;
    }
    return ok;
}

// Does for a base what Crew does for a car, and also arms the BigBoss slot.
void BaseCrew(const BaseModel& m, int seed) {
    for (const BaseCrewSlotModel& s : m.CrewSlots) {
        CharacterModel c = BuildCharacterModel(s.Slot->GetGameObject(), SampleOutfit(seed++));
        SetPose(c, PoseForKind(s.Kind));
        if (s.Kind == AnimationType::BigBoss) BuildBossGun(c.HandR->GetGameObject());
    }
}

// The given point is the middle of the top face: the box is lowered by half its height, so a slab
// 0.2 thick has its centre 0.1 below. A model placed at the same point then stands on it. The
// theme number in the material name keeps two themes from asking for one shared name with
// different colours.
GameObject* Ground(Scene& scene, RoadTheme theme, vec3 at, vec3 size) {
    const RoadPalette pal = DefaultRoadPalette(theme);
    return ModelKit::MeshObject(
        scene.Root(), "Ground", Mesh::Box(size),
        ModelKit::Shared("GalleryGround" + std::to_string(static_cast<int>(theme)), pal.Ground),
        at - vec3(0.f, size.y * 0.5f, 0.f));
}

// Each family's templates from the road side, then one in the battle framing of its location.
bool Bases(GalleryStage& st) {
    bool ok = true;
    for (LocationType family : BaseFamilies()) {
        const RoadTheme theme = ThemeOf(family);
        Scene& scene = st.NewScene(DefaultRoadPalette(theme).Sky);
        std::string familyName;
        for (int v = 0; v < BaseTemplateCount(family); ++v) {
            const std::string name(BaseTemplateName(family, v));
            // The family name is the part before the first underscore and goes into both file
            // names. It is taken from the last template in the loop, so all templates of a family
            // must share that prefix.
            familyName = name.substr(0, name.find('_'));
            GameObject* root = scene.CreateObject(name);
            // Templates are stacked 12 apart, at y 16, 4 and -8 for the first three.
            const vec3 at(0.f, 16.f - 12.f * static_cast<float>(v), 0.f);
            root->GetTransform().SetPosition(at);
            // The slab is pushed back from the road side: 14 wide around x -5, it covers x -12 to
            // 2.
            Ground(scene, theme, at + vec3(-5.f, 0.f, 0.f), vec3(14.f, 0.2f, 32.f));
            BaseCrew(BuildBaseModel(family, v, root), v * 3);
        }
        st.Cam({30.f, 24.f, 24.f}, {-4.f, 4.f, 0.f}, true, 19.f);
        ok = st.Shoot("bases_" + familyName) && ok;

        RoadPalette pal = DefaultRoadPalette(theme);
        Scene& battle = st.NewScene(pal.Sky);
        ApplyRoadAtmosphere(battle, pal);
        GameObject* road = battle.CreateObject("Road");
        for (int s = 0; s < 3; ++s) {
            GameObject* seg = road->CreateChild("Seg");
            seg->GetTransform().SetLocalPosition({0.f, 0.f, -30.f + 50.f * static_cast<float>(s)});
            RoadLayout layout = DefaultRoadLayout(theme);
            // The layout is a local copy, so the changed number of far props affects only this
            // road.
            layout.FarProps = 3;
            BuildRoadSegment(seg, theme, pal, layout, static_cast<uint32_t>(s + 5));
        }
        GameObject* player = battle.CreateObject("Player");
        player->GetTransform().SetPosition({4.5f, 0.f, 0.f});
        PlayerCarModel pm =
            BuildPlayerCar(PlayerCarType::Car_3, player, DefaultPlayerCarPaint(PlayerCarType::Car_3));
        Crew(pm.Car, 2);
        BuildGunModel(GunType::MachineGun, pm.Car.AimRoot->GetGameObject());
        pm.Car.AimRoot->SetLocalEulerAngles({0.f, -90.f, 0.f});
        GameObject* base = battle.CreateObject("Base");
        // A base stands at x -10, further from the player than the enemy cars at -4.5.
        base->GetTransform().SetPosition({-10.f, 0.f, 4.f});
        // Uses template 2, so every family must have at least three.
        BaseCrew(BuildBaseModel(family, 2, base), 1);
        st.Cam({14.f, 8.5f, -1.f}, {-2.5f, 0.f, 3.f}, false, 5.f);
        ok = st.Shoot("base_battle_" + familyName) && ok;
    }
    return ok;
}

// These words end up in file names and object names. The return after the switch covers a value
// outside the enum, which a cast such as the one in ThemeOf could produce.
const char* ThemeTitle(RoadTheme t) {
    switch (t) {
        case RoadTheme::DesertCanyon:
            return "Desert";
        case RoadTheme::Wasteland:
            return "Wasteland";
        case RoadTheme::CityHighway:
            return "City";
        case RoadTheme::SnowyPass:
            return "Snow";
        case RoadTheme::Forest:
            return "Forest";
    }
    return "Theme";
}

// Every prop kind of a location in a grid, then that location's road lined with them on both
// sides (low ones only on the camera's side) in the battle framing.
bool Props(GalleryStage& st) {
    const RoadTheme themes[] = {RoadTheme::DesertCanyon, RoadTheme::Wasteland, RoadTheme::CityHighway,
                                RoadTheme::SnowyPass, RoadTheme::Forest};
    bool ok = true;
    for (RoadTheme theme : themes) {
        const RoadPalette pal = DefaultRoadPalette(theme);
        Scene& scene = st.NewScene(pal.Sky);
        const auto& kinds = RoadsidePropKinds(theme);
        for (size_t i = 0; i < kinds.size(); ++i) {
            // Two columns 12 apart and rows 9 apart: kind 3 stands at y 9 and z 6. The slab and
            // the prop get the same point, so the prop rests on the slab's top face.
            const float col = static_cast<float>(i % 2), row = static_cast<float>(i / 2);
            const vec3 at(0.f, 18.f - 9.f * row, -6.f + 12.f * col);
            Ground(scene, theme, at, vec3(9.f, 0.2f, 11.f));
            BuildRoadsideProp(scene.Root(), theme, kinds[i], pal)->GetTransform().SetLocalPosition(at);
        }
        st.Cam({30.f, 14.f, 10.f}, {0.f, 6.f, 0.f}, true, 21.f);
        ok = st.Shoot(std::string("props_") + ThemeTitle(theme)) && ok;

        Scene& road = st.NewScene(pal.Sky);
        ApplyRoadAtmosphere(road, pal);
        for (int s = 0; s < 3; ++s) {
            GameObject* seg = road.CreateObject("Seg");
            seg->GetTransform().SetLocalPosition({0.f, 0.f, -30.f + 50.f * static_cast<float>(s)});
            BuildRoadSegment(seg, theme, pal, DefaultRoadLayout(theme), static_cast<uint32_t>(s + 1));
        }
        GameObject* player = road.CreateObject("Player");
        player->GetTransform().SetPosition({4.5f, 0.f, 0.f});
        PlayerCarModel pm =
            BuildPlayerCar(PlayerCarType::Car_5, player, DefaultPlayerCarPaint(PlayerCarType::Car_5));
        Crew(pm.Car, 3);
        BuildGunModel(GunType::Plasmagun, pm.Car.AimRoot->GetGameObject());
        pm.Car.AimRoot->SetLocalEulerAngles({0.f, -90.f, 0.f});
        GameObject* enemy = road.CreateObject("Enemy");
        enemy->GetTransform().SetPosition({-4.5f, 0.f, 4.f});
        // The temporary car model lives until Crew returns, which is long enough since Crew only
        // walks its slots. The scene keeps the objects themselves.
        Crew(BuildCarModel(CarType::CarOne, enemy, DefaultCarPaint(CarType::CarOne)), 4);
        st.Cam({14.f, 8.5f, -1.f}, {-2.5f, 0.f, 3.f}, false, 5.f);
        ok = st.Shoot(std::string("roadside_") + ThemeTitle(theme)) && ok;
    }
    return ok;
}

// The shop version of Crew: one posed character per keeper slot, with outfits counting up from the
// seed.
void Keepers(const DecorShopModel& m, int seed) {
    for (const ShopKeeperSlotModel& k : m.Keepers) {
        CharacterModel c = BuildCharacterModel(k.Slot->GetGameObject(), SampleOutfit(seed++));
        SetPose(c, PoseForKind(k.Kind));
    }
}

// The five decor shops with their keepers, a shop stop on the road, and the garage room with a
// car on its stand.
bool ShopAndGarage(GalleryStage& st) {
    const RoadTheme themes[] = {RoadTheme::DesertCanyon, RoadTheme::Wasteland, RoadTheme::CityHighway,
                                RoadTheme::SnowyPass, RoadTheme::Forest};
    Scene& scene = st.NewScene(Sand);
    for (int i = 0; i < 5; ++i) {
        GameObject* root = scene.CreateObject(std::string("Shop_") + ThemeTitle(themes[i]));
        // Five shops, 8.5 apart, run from y 26 down to -8.
        const vec3 at(0.f, 26.f - 8.5f * static_cast<float>(i), 0.f);
        root->GetTransform().SetPosition(at);
        Ground(scene, themes[i], at + vec3(-1.f, 0.f, 0.f), vec3(10.f, 0.2f, 12.f));
        Keepers(BuildDecorShopModel(themes[i], root), i);
    }
    st.Cam({30.f, 16.f, 16.f}, {-2.f, 10.f, 0.f}, true, 21.f);
    bool ok = st.Shoot("decor_shops");

    const RoadPalette pal = DefaultRoadPalette(RoadTheme::Forest);
    Scene& road = st.NewScene(pal.Sky);
    ApplyRoadAtmosphere(road, pal);
    for (int s = 0; s < 3; ++s) {
        GameObject* seg = road.CreateObject("Seg");
        seg->GetTransform().SetLocalPosition({0.f, 0.f, -30.f + 50.f * static_cast<float>(s)});
        RoadLayout layout = DefaultRoadLayout(RoadTheme::Forest);
        layout.FarProps = 4;
        BuildRoadSegment(seg, RoadTheme::Forest, pal, layout, static_cast<uint32_t>(s + 9));
    }
    GameObject* shop = road.CreateObject("Shop");
    // The shop takes the place of an enemy, set back at x -11, and the usual battle camera still
    // takes it in.
    shop->GetTransform().SetPosition({-11.f, 0.f, 3.f});
    Keepers(BuildDecorShopModel(RoadTheme::Forest, shop), 2);
    GameObject* player = road.CreateObject("Player");
    player->GetTransform().SetPosition({4.5f, 0.f, 0.f});
    PlayerCarModel pm =
        BuildPlayerCar(PlayerCarType::Car_6, player, DefaultPlayerCarPaint(PlayerCarType::Car_6));
    Crew(pm.Car, 5);
    st.Cam({14.f, 8.5f, -1.f}, {-2.5f, 0.f, 3.f}, false, 5.f);
    ok = st.Shoot("decor_shop_stop") && ok;

    Scene& garage = st.NewScene({0.12f, 0.12f, 0.16f, 1.f});
    GarageModel g = BuildGarageModel(garage.CreateObject("Garage"));
    PlayerCarModel car = BuildPlayerCar(PlayerCarType::Car_8, g.CarRoot->GetGameObject(),
                                        DefaultPlayerCarPaint(PlayerCarType::Car_8));
    // Dresses the car in the last part of the last page of each type, so no type may have an empty
    // page list or an empty last page.
    for (const DecorSlotModel& s : car.Decor)
        ShowDecorPart(s, DecorPartMesh(s.Type, DecorPages(s.Type).back().back()));
    g.Stand->SetLocalEulerAngles({0.f, -35.f, 0.f});
    // The garage model supplies its own camera point and target, so a change to the room moves the
    // view with it.
    st.Cam(g.CameraPosition, g.CameraTarget, false, 5.f, 40.f);
    return st.Shoot("garage") && ok;
}

}  // namespace

// The table is built on the first call and never changes, so callers may keep pointers to its
// entries. Its order is the order of --list and of a run with no sheet named. The name is what the
// command line must match exactly; the picture files can be called something else, as "shops"
// writes decor_shops, decor_shop_stop and garage. A new sheet needs an entry here to be found.
const std::vector<GallerySheet>& GallerySheets() {
    static const std::vector<GallerySheet> all = {
        {"cars", "every enemy car model and the road's player car", Cars},
        {"characters", "mannequins in each pose with outfit pieces", Characters},
        {"guns", "every player gun", Guns},
        {"crews", "the cars with their crews and a gun", Crews},
        {"effects", "particle effects mid-burst", Effects},
        {"battles", "the battle framing on each location (battle_1..5)", Battles},
        {"player_cars", "the nine player cars with their default parts", PlayerCars},
        {"player_cars_dressed", "the nine player cars wearing other decor parts", PlayerDecor},
        {"decor_parts", "every decor part: wheels, pipes, engines, bumpers", DecorParts},
        {"bosses", "the five bosses with crews, then each in its home location's battle framing", Bosses},
        {"bases", "each location's base templates with crews (bases_*), and one in battle (base_battle_*)",
         Bases},
        {"props", "each location's roadside prop kinds (props_*) and its road lined with them (roadside_*)",
         Props},
        {"shops", "the decor shop of each location, a shop stop on the road, the garage room", ShopAndGarage},
    };
    return all;
}

}  // namespace lf
