/*
 * Builds two hinged reward containers out of boxes and cylinders. Both builders hang a body mesh,
 * an initially inactive group of contents and a lid anchor under the given root, then return
 * pointers to them. The number passed first to a shape is its submesh, which picks the material at
 * that position in the list handed to MeshObject. Opening is left to the caller, who turns the lid
 * anchor and activates the contents.
 */
#include "content/models/ChestModels.h"

#include "content/models/ModelGeo.h"
#include "content/models/ModelKit.h"
#include "platform/core/GameObject.h"

namespace lf {

using glm::vec3;

ChestModel BuildRewardChest(GameObject* root) {
    const std::vector<std::shared_ptr<Material>> m = {ModelKit::Shared("ChestWood", ModelKit::Hex(0x7a4322)),
                                                      ModelKit::Shared("ChestGold", ModelKit::Hex(0xf2c230)),
                                                      ModelKit::Shared("ChestIron", ModelKit::Hex(0x3a3b44))};
    // Body: 1.5 wide, 0.8 high, 1.0 deep, standing on y = 0.
    auto body = ModelKit::Cached("RewardChestBody", [] {
        ModelGeo g("RewardChestBody");
        g.Box(0, vec3(0.f, 0.4f, 0.f), vec3(1.5f, 0.8f, 1.f));
        // The bands are 0.04 higher and deeper than the wood, so they stand 0.02 proud of it
        // instead of sharing its planes.
        for (float x : {-0.55f, 0.55f}) g.Box(1, vec3(x, 0.4f, 0.f), vec3(0.14f, 0.84f, 1.04f));
        g.Box(2, vec3(0.f, 0.04f, 0.f), vec3(1.56f, 0.08f, 1.06f));
        g.Box(1, vec3(0.f, 0.66f, -0.52f), vec3(0.26f, 0.3f, 0.06f));
        g.Box(2, vec3(0.f, 0.62f, -0.56f), vec3(0.08f, 0.12f, 0.04f));
        return g.Build();
    });
    ModelKit::MeshObject(root, "ChestBody", body, m);
    // The body is a solid box with its top face at y = 0.8, so the contents lie on that face
    // rather than in a cavity.
    GameObject* inside = ModelKit::Anchor(root, "ChestInside", vec3(0.f, 0.8f, 0.f));
    auto coins = ModelKit::Cached("RewardChestCoins", [] {
        ModelGeo g("RewardChestCoins");
        g.Box(0, vec3(0.f, 0.02f, 0.f), vec3(1.3f, 0.06f, 0.85f));
        // Index patterns make the heap look loose without random numbers: coin 4 lands at x 0.18,
        // y 0.13, z -0.15 and tilts 18 degrees.
        for (int i = 0; i < 7; ++i) {
            const float x = -0.5f + 0.17f * static_cast<float>(i);
            const float z = (i % 2 == 0) ? -0.15f : 0.18f;
            g.Cylinder(0, vec3(x, 0.09f + 0.04f * static_cast<float>(i % 3), z), 0.12f, 0.05f,
                       vec3(18.f * static_cast<float>(i % 3), 0.f, 12.f), 10);
        }
        return g.Build();
    });
    ModelKit::MeshObject(inside, "ChestCoins", coins, ModelKit::SharedFlat("ChestGlow", ModelKit::Hex(0xffd84a)));
    inside->SetActive(false);

    // The lid hinges on the back top edge; its own mesh reaches forward from there.
    GameObject* lid = ModelKit::Anchor(root, "ChestLid", vec3(0.f, 0.8f, 0.5f));
    auto lidMesh = ModelKit::Cached("RewardChestLid", [] {
        ModelGeo g("RewardChestLid");
        g.Box(0, vec3(0.f, 0.14f, -0.5f), vec3(1.5f, 0.28f, 1.f));
        // Turned 90 degrees about z, the cylinder lies along x; its upper half forms the rounded
        // top, 0.7 above the hinge.
        g.Cylinder(0, vec3(0.f, 0.28f, -0.5f), 0.42f, 1.5f, vec3(0.f, 0.f, 90.f), 10);
        for (float x : {-0.55f, 0.55f}) {
            g.Box(1, vec3(x, 0.14f, -0.5f), vec3(0.14f, 0.3f, 1.04f));
            g.Cylinder(1, vec3(x, 0.28f, -0.5f), 0.44f, 0.14f, vec3(0.f, 0.f, 90.f), 10);
        }
        // This plate hangs 0.04 below the lid's edge to overlap the one on the body: it starts
        // 0.76 above the root, and the other ends at 0.81.
        g.Box(1, vec3(0.f, 0.06f, -1.02f), vec3(0.26f, 0.2f, 0.06f));
        return g.Build();
    });
    ModelKit::MeshObject(lid, "ChestLidMesh", lidMesh, m);
    return {root, lid, inside};
}

ChestModel BuildMoneyCase(GameObject* root) {
    const std::vector<std::shared_ptr<Material>> m = {ModelKit::Shared("CaseSteel", ModelKit::Hex(0x465063)),
                                                      ModelKit::Shared("CaseTrim", ModelKit::Hex(0x2e2f36)),
                                                      ModelKit::Shared("ChestGold", ModelKit::Hex(0xf2c230))};
    auto body = ModelKit::Cached("MoneyCaseBody", [] {
        ModelGeo g("MoneyCaseBody");
        g.Box(0, vec3(0.f, 0.2f, 0.f), vec3(1.6f, 0.4f, 1.1f));
        g.Box(1, vec3(0.f, 0.38f, 0.f), vec3(1.64f, 0.05f, 1.14f));
        for (float x : {-0.45f, 0.45f}) g.Box(2, vec3(x, 0.34f, -0.57f), vec3(0.16f, 0.1f, 0.04f));
        return g.Build();
    });
    ModelKit::MeshObject(root, "CaseBody", body, m);
    GameObject* inside = ModelKit::Anchor(root, "CaseCash", vec3(0.f, 0.4f, 0.f));
    auto cash = ModelKit::Cached("MoneyCaseCash", [] {
        ModelGeo g("MoneyCaseCash");
        // Bundles of 0.32 by 0.4 at steps of 0.36 and 0.44 leave gaps of 0.04 both ways.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 4; ++col)
                g.Box(0, vec3(-0.54f + 0.36f * static_cast<float>(col), 0.04f, -0.22f + 0.44f * static_cast<float>(row)),
                      vec3(0.32f, 0.08f, 0.4f));
        // One strip per column crosses both rows and rises 0.015 above the notes, so it shows as a
        // band.
        for (int col = 0; col < 4; ++col)
            g.Box(1, vec3(-0.54f + 0.36f * static_cast<float>(col), 0.05f, 0.f), vec3(0.08f, 0.09f, 0.9f));
        return g.Build();
    });
    ModelKit::MeshObject(inside, "CaseCashMesh", cash,
                         {ModelKit::Shared("CashNote", ModelKit::Hex(0x8fd16a)),
                          ModelKit::Shared("CashBand", ModelKit::Hex(0xf4f0e0))});
    inside->SetActive(false);
    // Half the body's 1.1 depth puts the hinge on the back edge; the lid mesh is centred at z
    // -0.55, so it covers the body when closed.
    GameObject* lid = ModelKit::Anchor(root, "CaseLid", vec3(0.f, 0.4f, 0.55f));
    auto lidMesh = ModelKit::Cached("MoneyCaseLid", [] {
        ModelGeo g("MoneyCaseLid");
        g.Box(0, vec3(0.f, 0.12f, -0.55f), vec3(1.6f, 0.24f, 1.1f));
        g.Box(1, vec3(0.f, 0.02f, -0.55f), vec3(1.64f, 0.05f, 1.14f));
        g.Box(1, vec3(0.f, 0.14f, -1.16f), vec3(0.5f, 0.08f, 0.1f));
        g.Box(1, vec3(0.f, 0.26f, -1.2f), vec3(0.42f, 0.06f, 0.06f));
        return g.Build();
    });
    ModelKit::MeshObject(lid, "CaseLidMesh", lidMesh, m);
    return {root, lid, inside};
}

}  // namespace lf
