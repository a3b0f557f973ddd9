/*
 * Builds two pickup props as small trees of objects: an anchor at the given place and yaw, visible
 * meshes beneath it, and the parts for later stages already in place but inactive. Box and
 * cylinder calls name a material slot first, which is the index into the material list given to
 * the mesh object. Both functions return the pieces in a SupplyMountModel, so the receiver can
 * switch between them without searching by name.
 */
#include "content/models/SupplyDropModels.h"

#include "content/models/ModelGeo.h"
#include "content/models/ModelKit.h"
#include "platform/core/GameObject.h"

namespace lf {

using glm::vec3;

SupplyMountModel BuildGasCan(GameObject* parent, const std::string& name, vec3 pos, float yaw) {
    GameObject* can = ModelKit::Anchor(parent, name, pos, vec3(0.f, yaw, 0.f));
    // The mesh is cached under its own name, so its lambda captures nothing: name, position and
    // yaw must stay out of it and belong to the anchor.
    auto mesh = ModelKit::Cached("GasCan", [] {
        ModelGeo g("GasCan");
        g.Box(0, vec3(0.f), vec3(0.24f, 0.56f, 0.42f));
        // Slightly wider and deeper than the body, 0.26 against 0.24, so the band stands out 0.01
        // on each side instead of sharing its faces.
        g.Box(0, vec3(0.f, 0.f, 0.f), vec3(0.26f, 0.1f, 0.44f));
        g.Box(1, vec3(0.f, 0.32f, -0.08f), vec3(0.08f, 0.06f, 0.24f));
        g.Cylinder(2, vec3(0.f, 0.32f, 0.14f), 0.05f, 0.1f, vec3(0.f), 6);
        return g.Build();
    });
    ModelKit::MeshObject(can, name + "_Mesh", mesh,
                         {ModelKit::Shared("GasCanRed", ModelKit::Hex(0xd8261c)),
                          ModelKit::Shared("CarTrim", ModelKit::Hex(0x2e2f36)),
                          ModelKit::Shared("GasCanCap", ModelKit::Hex(0xf2c230))});
    GameObject* fx = ModelKit::Anchor(can, name + "_BlowFx", vec3(0.f));
    fx->SetActive(false);
    // The fields are filled by position: the blast point goes third, and the four that only the
    // money box uses stay null.
    return {SupDropType::GasCan, can, fx, nullptr, nullptr, nullptr, nullptr};
}

SupplyMountModel BuildMoneyBox(GameObject* parent, const std::string& name, vec3 pos, float yaw) {
    GameObject* box = ModelKit::Anchor(parent, name, pos, vec3(0.f, yaw, 0.f));
    std::vector<std::shared_ptr<Material>> m = {ModelKit::Shared("CashBoxGreen", ModelKit::Hex(0x2f7d3a)),
                                                ModelKit::Shared("CashBoxGold", ModelKit::Hex(0xf0c030)),
                                                ModelKit::Shared("CashNote", ModelKit::Hex(0x8fd16a))};
    auto closed = ModelKit::Cached("CashBox", [] {
        ModelGeo g("CashBox");
        g.Box(0, vec3(0.f), vec3(0.62f, 0.42f, 0.46f));
        g.Box(1, vec3(0.f), vec3(0.66f, 0.1f, 0.5f));
        g.Box(1, vec3(0.f, 0.f, 0.24f), vec3(0.18f, 0.2f, 0.04f));
        g.Box(1, vec3(0.f, 0.24f, 0.f), vec3(0.3f, 0.06f, 0.1f));
        return g.Build();
    });
    GameObject* def = ModelKit::MeshObject(box, name + "_DefaultBox", closed, m);
    GameObject* bodies = ModelKit::Anchor(box, name + "_Bodies", vec3(0.f));
    auto lid = ModelKit::Cached("CashBoxLid", [] {
        ModelGeo g("CashBoxLid");
        g.Box(0, vec3(0.f), vec3(0.62f, 0.1f, 0.46f)).Box(1, vec3(0.f), vec3(0.66f, 0.11f, 0.1f));
        return g.Build();
    });
    // Lid and base together fill the closed box's outline: the lid spans y 0.11 to 0.21 and the
    // base -0.21 to 0.09, so swapping them in causes no jump in size.
    ModelKit::MeshObject(bodies, name + "_Lid", lid, m, vec3(0.f, 0.16f, 0.f));
    auto base = ModelKit::Cached("CashBoxBase", [] {
        ModelGeo g("CashBoxBase");
        g.Box(0, vec3(0.f), vec3(0.62f, 0.3f, 0.46f)).Box(1, vec3(0.f, 0.1f, 0.f), vec3(0.66f, 0.06f, 0.5f));
        return g.Build();
    });
    ModelKit::MeshObject(bodies, name + "_Base", base, m, vec3(0.f, -0.06f, 0.f));
    bodies->SetActive(false);
    GameObject* cash = ModelKit::Anchor(box, name + "_Cash", vec3(0.f));
    auto note = ModelKit::Cached("CashBundle", [] {
        ModelGeo g("CashBundle");
        g.Box(0, vec3(0.f), vec3(0.3f, 0.08f, 0.16f)).Box(1, vec3(0.f), vec3(0.06f, 0.09f, 0.17f));
        return g.Build();
    });
    // Fans the four notes out: x runs -0.15, -0.05, 0.05, 0.15, every second one is raised by
    // 0.05, and each turns 25 degrees further, up to 75.
    for (int i = 0; i < 4; ++i)
        ModelKit::MeshObject(
            cash, name + "_Cash" + std::to_string(i), note,
            {ModelKit::Shared("CashNote", ModelKit::Hex(0x8fd16a)),
             ModelKit::Shared("CashBand", ModelKit::Hex(0xf5f0d8))},
            vec3(-0.15f + 0.1f * static_cast<float>(i), 0.05f * static_cast<float>(i % 2), 0.f),
            vec3(0.f, 25.f * static_cast<float>(i), 0.f));
    cash->SetActive(false);
    GameObject* fx = ModelKit::Anchor(box, name + "_CashFx", vec3(0.f, 0.3f, 0.f));
    fx->SetActive(false);
    return {SupDropType::MoneyBox, box, nullptr, def, bodies, cash, fx};
}

}  // namespace lf
