/*
 * Builds the roadside shop under a given root. LookOf picks a palette and roof style for the road
 * theme, Building and SignMesh turn that into cached meshes, and Displays sets real decor parts
 * inside the bay. The shop's materials are pushed in the order of Sub and the shop meshes name
 * their slots by the same enum, so geometry and colour meet through those indices alone. The
 * returned model holds raw pointers to objects made under root and is usable only while they live.
 */
#include "content/models/DecorShopModels.h"

#include <string>

#include "content/models/DecorPartModels.h"
#include "content/models/ModelGeo.h"
#include "content/models/ModelKit.h"
#include "platform/core/GameObject.h"

namespace lf {

namespace {

using glm::vec3;

// Material slots: walls, roof, awning, sign face, dark, trim metal, a flat glow.
enum Sub { Wall = 0, Roof = 1, Awning = 2, SignFace = 3, Dark = 4, Trim = 5, Glow = 6 };

// One row of the look table. Name goes into mesh and material names, so two looks need different
// names to keep their shapes and colours apart. Colors is indexed by Sub.
struct ShopLook {
    RoadTheme Theme;
    const char* Name;
    uint32_t Colors[7];
    bool PitchedRoof;
};

constexpr ShopLook Looks[] = {
    {RoadTheme::DesertCanyon,
     "Desert",
     {0xe0b078, 0xa8643a, 0xd8402a, 0xf2c230, 0x3a2e26, 0x9aa0a8, 0xfff2b0},
     false},
    {RoadTheme::Wasteland,
     "Wasteland",
     {0x8a6a4a, 0x5a6a5a, 0xe0c030, 0xd8402a, 0x2a2624, 0x9a9080, 0xffd060},
     false},
    {RoadTheme::CityHighway,
     "City",
     {0x5a5f78, 0x2e3040, 0xff4fd8, 0x30e8ff, 0x1e1e26, 0xb0b4bc, 0x30e8ff},
     false},
    {RoadTheme::SnowyPass,
     "Snow",
     {0x7a5a44, 0xf4f8fc, 0x2a6cff, 0xf08a24, 0x2a2e36, 0x9aa0a8, 0xffe9a0},
     true},
    {RoadTheme::Forest,
     "Forest",
     {0x8a6040, 0x3f7a3a, 0xf2c230, 0x3f8a3a, 0x263020, 0x8a8f96, 0xfff2b0},
     true},
};

const ShopLook& LookOf(RoadTheme t) {
    for (const ShopLook& l : Looks)
        if (l.Theme == t) return l;
    // A theme without a row gets the desert look, and the model then reports DesertCanyon rather
    // than the theme asked for.
    return Looks[0];
}

// The walls fill x from -6 to 0 and z from -4.5 to 4.5; the roof and awning reach past that.
constexpr float Depth = 6.f, Width = 9.f, Height = 3.6f;
// How far in front of the open bay the keepers stand.
constexpr float KeepersX = 0.9f;

std::shared_ptr<Mesh> Building(const ShopLook& look) {
    // The key carries the look's name because the roof shape differs between looks.
    return ModelKit::Cached(std::string("DecorShop_") + look.Name, [&look] {
        ModelGeo g("DecorShop");
        const float back = -Depth;
        // Three walls and a floor: the bay is open to the road.
        g.Box(Wall, vec3(back + 0.15f, Height * 0.5f, 0.f), vec3(0.3f, Height, Width));
        for (float s : {-1.f, 1.f})
            g.Box(Wall, vec3(-Depth * 0.5f, Height * 0.5f, s * (Width * 0.5f - 0.15f)),
                  vec3(Depth, Height, 0.3f));
        g.Box(Dark, vec3(-Depth * 0.5f, 0.03f, 0.f), vec3(Depth, 0.06f, Width));
        // The floor's top is at 0.06 and these strips span 0.06 to 0.08, so they lie on it instead
        // of sharing its surface.
        for (float z : {-2.f, 0.f, 2.f})
            g.Box(Trim, vec3(-Depth * 0.5f, 0.07f, z), vec3(Depth - 0.4f, 0.02f, 0.08f));
        // Pillars either side of the bay and a beam over it.
        for (float s : {-1.f, 1.f})
            g.Box(Trim, vec3(-0.15f, Height * 0.5f, s * (Width * 0.5f - 0.15f)), vec3(0.35f, Height, 0.35f));
        // The beam spans y 3.0 to 3.6, which leaves an opening 3 high.
        g.Box(Wall, vec3(-0.15f, Height - 0.3f, 0.f), vec3(0.4f, 0.6f, Width));
        if (look.PitchedRoof) {
            // Two slabs lean together along z. For s = 1 the centre is x = -3 + 1.62 = -1.38 and
            // the -28 degree turn lowers the road side; s = -1 mirrors it at -4.62. Half a slab
            // covers 1.8 × cos 28° ≈ 1.59 on the level, so the pair meets near x = -3. Changing
            // the angle, length or offset alone opens or crosses the ridge.
            for (float s : {-1.f, 1.f})
                g.Box(Roof, vec3(-Depth * 0.5f + s * Depth * 0.27f, Height + 0.75f, 0.f),
                      vec3(Depth * 0.6f, 0.2f, Width + 0.6f), vec3(0.f, 0.f, -s * 28.f));
        } else {
            g.Box(Roof, vec3(-Depth * 0.5f, Height + 0.1f, 0.f), vec3(Depth + 0.4f, 0.2f, Width + 0.4f));
            g.Box(Wall, vec3(-0.05f, Height + 0.4f, 0.f), vec3(0.2f, 0.5f, Width + 0.4f));
        }
        // Awning over the bay, striped.
        for (int i = 0; i < 6; ++i)
            g.Box(i % 2 ? SignFace : Awning,
                  vec3(0.8f, Height - 0.45f, -Width * 0.5f + 0.75f + 1.5f * static_cast<float>(i)),
                  vec3(1.8f, 0.08f, 1.5f), vec3(0.f, 0.f, -18.f));
        // The counter, a tool board on the back wall, a tyre stack.
        g.Box(Wall, vec3(-2.2f, 0.55f, -2.6f), vec3(1.0f, 1.1f, 2.6f));
        g.Box(Trim, vec3(-2.2f, 1.12f, -2.6f), vec3(1.1f, 0.06f, 2.7f));
        // The board starts at the back wall's inner face, back + 0.3, and the tools stand 0.05
        // proud of it.
        g.Box(Dark, vec3(back + 0.32f, 2.0f, 1.8f), vec3(0.04f, 1.4f, 2.4f));
        for (float z : {1.0f, 1.6f, 2.2f, 2.6f})
            g.Box(Trim, vec3(back + 0.36f, 2.1f, z), vec3(0.06f, 0.5f, 0.1f), vec3(0.f, 0.f, 20.f));
        for (int i = 0; i < 4; ++i)
            g.Cylinder(Dark, vec3(-4.8f, 0.16f + 0.3f * static_cast<float>(i), 3.6f), 0.5f, 0.28f, vec3(0.f),
                       10);
        g.Box(Glow, vec3(-0.4f, Height - 0.05f, 0.f), vec3(0.3f, 0.06f, 3.f));
        return g.Build();
    });
}

std::shared_ptr<Mesh> SignMesh(const ShopLook& look) {
    // The geometry is the same for all looks, so the builder captures nothing; the look shows
    // through the materials.
    return ModelKit::Cached(std::string("DecorShopSign_") + look.Name, [] {
        ModelGeo g("DecorShopSign");
        for (float z : {-1.6f, 1.6f}) g.Box(Trim, vec3(0.f, -0.5f, z), vec3(0.12f, 1.f, 0.12f));
        g.Box(Dark, vec3(0.f, 0.4f, 0.f), vec3(0.25f, 1.4f, 4.6f));
        g.Box(SignFace, vec3(0.14f, 0.4f, 0.f), vec3(0.04f, 1.2f, 4.4f));
        // A wheel and a wrench: what the shop sells, readable at any size.
        g.Cylinder(Dark, vec3(0.18f, 0.4f, -1.4f), 0.48f, 0.06f, vec3(0.f, 0.f, 90.f), 12);
        // Cylinders stand along y, so 90 degrees about z turns the flat end to the road. The hub
        // ends at x = 0.23 and the tyre at 0.21, which keeps the hub visible.
        g.Cylinder(Trim, vec3(0.2f, 0.4f, -1.4f), 0.26f, 0.06f, vec3(0.f, 0.f, 90.f), 10);
        // The -25 degree turn lifts the handle's +z end by 1.1 × sin 25° ≈ 0.46, to about y 0.86
        // and z 1.6, where the next box forms the head. Move the two together.
        g.Box(Dark, vec3(0.18f, 0.4f, 0.6f), vec3(0.04f, 0.22f, 2.2f), vec3(-25.f, 0.f, 0.f));
        g.Box(Dark, vec3(0.18f, 0.9f, 1.6f), vec3(0.04f, 0.5f, 0.3f), vec3(-25.f, 0.f, 0.f));
        g.Box(Glow, vec3(0.17f, -0.22f, 0.f), vec3(0.02f, 0.08f, 4.2f));
        return g.Build();
    });
}

// The parts on show are the very meshes the player buys.
void Displays(GameObject* root, const ShopLook& look) {
    const auto mats =
        DecorMaterials(std::string("DecorShopPaint") + look.Name,
                       {ModelKit::Hex(look.Colors[Awning]), ModelKit::Hex(look.Colors[SignFace])});
    auto pedestal = ModelKit::Cached("DecorShopPedestal", [] {
        ModelGeo g("DecorShopPedestal");
        g.Box(0, vec3(0.f, 0.4f, 0.f), vec3(1.f, 0.8f, 1.f));
        g.Box(1, vec3(0.f, 0.82f, 0.f), vec3(1.1f, 0.04f, 1.1f));
        return g.Build();
    });
    // The pedestal mesh numbers its own two slots, so it takes this short list instead of the
    // shop's or the parts' materials.
    const std::vector<std::shared_ptr<Material>> pm = {
        ModelKit::Shared(std::string("DecorShopWall") + look.Name, ModelKit::Hex(look.Colors[Wall])),
        ModelKit::Shared("CarMetal", ModelKit::Hex(0x9aa0a8))};
    ModelKit::MeshObject(root, "Display_Pedestal", pedestal, pm, vec3(-2.2f, 0.f, 1.2f));
    // The pedestal's top is 0.82 + 0.02 = 0.84, where the engine's base rests. Part names must
    // match the catalogue, since DecorPartMesh returns nullptr for an unknown one.
    ModelKit::MeshObject(root, "Display_Engine", DecorPartMesh(CarDecorType::Engine, "Engine_Blower"), mats,
                         vec3(-2.2f, 0.84f, 1.2f), vec3(0.f, 60.f, 0.f));
    const char* wheels[3] = {"Wheels_Gold", "Wheels_Offroad", "Wheels_Spiked"};
    for (int i = 0; i < 3; ++i) {
        GameObject* w = ModelKit::MeshObject(
            root, std::string("Display_") + wheels[i], DecorPartMesh(CarDecorType::Wheels, wheels[i]), mats,
            vec3(-Depth + 0.7f, 0.75f, -3.2f + 1.5f * static_cast<float>(i)), vec3(0.f, 0.f, 90.f));
        // The scale acts in the wheel's own axes: radius 0.62 in x and z, width 0.45 along y. At
        // 1.24 across and 1.5 apart, neighbours keep a gap of 0.26.
        w->GetTransform().SetLocalScale(vec3(0.62f, 0.45f, 0.62f));
    }
    // A pipe runs along its own -z; -90 degrees about y points that at the road, so it sticks out
    // from the back wall.
    for (int i = 0; i < 2; ++i)
        ModelKit::MeshObject(root, "Display_Pipes_" + std::to_string(i + 1),
                             DecorPartMesh(CarDecorType::Pipes, i ? "Pipes_Flame" : "Pipes_Turbo"), mats,
                             vec3(-Depth + 0.4f, 2.6f + 0.5f * static_cast<float>(i), -0.9f),
                             vec3(0.f, -90.f, 0.f));
    GameObject* bumper =
        ModelKit::MeshObject(root, "Display_Bumper", DecorPartMesh(CarDecorType::Bumper, "Bumper_Spiked"),
                             mats, vec3(-Depth + 0.5f, 1.6f, -2.6f), vec3(0.f, 90.f, 0.f));
    bumper->GetTransform().SetLocalScale(vec3(0.7f));
}

}  // namespace

DecorShopModel BuildDecorShopModel(RoadTheme theme, GameObject* root) {
    const ShopLook& look = LookOf(theme);
    DecorShopModel m;
    m.Theme = look.Theme;
    m.Root = root;
    std::vector<std::shared_ptr<Material>> mats;
    // The push order is the slot numbering used by the meshes, so a material inserted midway would
    // recolour the slots after it.
    for (int i = 0; i < 7; ++i) {
        const std::string name = std::string("DecorShop") + look.Name + std::to_string(i);
        mats.push_back(i == Glow ? ModelKit::SharedFlat(name, ModelKit::Hex(look.Colors[i]))
                                 : ModelKit::Shared(name, ModelKit::Hex(look.Colors[i])));
    }
    ModelKit::MeshObject(root, "DecorShopBuilding", Building(look), mats);
    // A pitched roof needs a higher sign. The board's lower edge is 0.3 below the sign's origin:
    // 5.5 over a ridge near 5.3, or 4.8 over the flat roof's front wall at 4.25.
    m.Sign = ModelKit::MeshObject(root, "DecorShopSign", SignMesh(look), mats,
                                  vec3(-1.0f, Height + (look.PitchedRoof ? 2.2f : 1.5f), 0.f));
    Displays(root, look);
    // The keeper and the shopper wait out front, where the battle camera sees them past the
    // awning; inside they would stand under the roof.
    m.Keepers.push_back(
        {AnimationType::Shopkeeper,
         &ModelKit::Anchor(root, "Slot_Shopkeeper", vec3(KeepersX, 0.06f, -2.4f), vec3(0.f, 90.f, 0.f))
              ->GetTransform()});
    // 110 degrees instead of 90 turns the shopper 20 degrees off the road toward -z, the
    // shopkeeper's side.
    m.Keepers.push_back(
        {AnimationType::DecorShopper,
         &ModelKit::Anchor(root, "Slot_DecorShopper", vec3(KeepersX + 0.3f, 0.06f, 2.2f), vec3(0.f, 110.f, 0.f))
              ->GetTransform()});
    // The box covers x 0 to 26, y 0 to 4 and z -3 to 3. The anchor carries just the centre; the
    // extent is in StopSize.
    m.StopCenter = vec3(13.f, 2.f, 0.f);
    m.StopSize = vec3(26.f, 4.f, 6.f);
    m.StopVolume = ModelKit::Anchor(root, "DecorShopStop", m.StopCenter);
    return m;
}

}  // namespace lf
