/*
 * Checks the named colours of a material, the tones derived from its base colour, and how
 * renderers use materials and enter the scene's render list. Renderers hold a shared material
 * rather than a copy, so a colour change reaches all its users until one of them is given a clone.
 * The list tests keep one reference to the render list and watch it change as components and
 * objects are switched off, on and destroyed.
 */
#include <gtest/gtest.h>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>

#include "SceneFixture.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"

namespace lf {
namespace {

TEST(MaterialTest, NamedColoursSetGetHas) {
    Material m("Paint", glm::vec4(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(m.Name(), "Paint");
    EXPECT_TRUE(m.HasColor("_Color"));
    // An unset tone is not reported here, although Highlight() still returns a derived colour for
    // it.
    EXPECT_FALSE(m.HasColor("_HColor"));
    EXPECT_FALSE(m.HasColor("_Glow"));
    EXPECT_EQ(m.GetColor("_Glow"), glm::vec4(0, 0, 0, 1));  // missing reads as black

    m.SetColor("_HColor", {1.f, 0.5f, 0.5f, 1.f});
    m.SetColor("_SColor", {0.4f, 0.f, 0.f, 1.f});
    m.SetColor("_Glow", {0.f, 1.f, 0.f, 1.f});
    m.SetColor("_Glow", {0.f, 0.f, 1.f, 1.f});  // overwrite, not a second entry
    EXPECT_EQ(m.GetColor("_HColor"), glm::vec4(1.f, 0.5f, 0.5f, 1.f));
    // Highlight() and Shadow() read the entries set above under _HColor and _SColor.
    EXPECT_EQ(m.Highlight(), glm::vec4(1.f, 0.5f, 0.5f, 1.f));
    EXPECT_EQ(m.Shadow(), glm::vec4(0.4f, 0.f, 0.f, 1.f));
    EXPECT_EQ(m.GetColor("_Glow"), glm::vec4(0.f, 0.f, 1.f, 1.f));
}

TEST(MaterialTest, UnsetTonesDeriveFromTheBase) {
    auto m = Material::Toon("Sand", {0.8f, 0.6f, 0.4f, 1.f});
    glm::vec4 base = m->Color(), hi = m->Highlight(), sh = m->Shadow();
    for (int k = 0; k < 3; ++k) {
        // Strict comparison works because the base channels lie between 0 and 1; a channel at 1
        // could not get lighter, nor one at 0 darker.
        EXPECT_GT(hi[k], base[k]);
        EXPECT_LT(sh[k], base[k]);
    }
    // Unset, they follow the base: a quarter of the way to white, and 60 % of it; alpha kept.
    const auto near = [](glm::vec4 a, glm::vec4 b) {
        return glm::all(glm::lessThan(glm::abs(a - b), glm::vec4(1e-6f)));
    };
    Material plain("Plain", {0.4f, 0.8f, 0.f, 0.5f});
    // Red: 0.4 + (1 - 0.4) / 4 = 0.55 for the highlight and 0.4 * 0.6 = 0.24 for the shadow.
    EXPECT_TRUE(near(plain.Highlight(), {0.55f, 0.85f, 0.25f, 0.5f})) << glm::to_string(plain.Highlight());
    EXPECT_TRUE(near(plain.Shadow(), {0.24f, 0.48f, 0.f, 0.5f})) << glm::to_string(plain.Shadow());
    plain.SetColor({0.f, 0.f, 1.f, 1.f});
    EXPECT_TRUE(near(plain.Highlight(), {0.25f, 0.25f, 1.f, 1.f})) << glm::to_string(plain.Highlight());
    // A tone set on its own stays when the base changes.
    plain.SetColor("_HColor", {1.f, 0.f, 0.f, 1.f});
    plain.SetColor({0.f, 1.f, 0.f, 1.f});
    EXPECT_EQ(plain.Highlight(), glm::vec4(1.f, 0.f, 0.f, 1.f));
    // Only the highlight was pinned, so the shadow still follows the new base: green 1 * 0.6 =
    // 0.6.
    EXPECT_TRUE(near(plain.Shadow(), {0.f, 0.6f, 0.f, 1.f})) << glm::to_string(plain.Shadow());
}

TEST(MaterialTest, CloneIsIndependent) {
    auto shared = Material::Toon("Crew", {0.f, 0.5f, 0.5f, 1.f});
    shared->SetColor("_Glow", {1.f, 1.f, 0.f, 1.f});
    auto copy = shared->Clone("Crew (Instance)");
    EXPECT_EQ(copy->Name(), "Crew (Instance)");
    EXPECT_EQ(copy->GetColor("_HColor"), shared->GetColor("_HColor"));
    // Colours under custom names are cloned too, not just the base and its tones.
    EXPECT_EQ(copy->GetColor("_Glow"), shared->GetColor("_Glow"));
    // The Uid stands for the object, not its content, so equal colours do not make it equal.
    EXPECT_NE(copy->Uid(), shared->Uid());
    copy->SetColor("_Color", {1.f, 0.f, 0.f, 1.f});
    EXPECT_EQ(shared->Color(), glm::vec4(0.f, 0.5f, 0.5f, 1.f));
}

using RendererListTest = SceneFixture;

TEST_F(RendererListTest, SharedMaterialChangeShowsOnEveryRenderer) {
    auto paint = Material::Toon("Crew", {0.f, 0.5f, 0.5f, 1.f});
    MeshRenderer* a = scene->CreateObject("A")->AddComponent<MeshRenderer>(paint);
    MeshRenderer* b = scene->CreateObject("B")->AddComponent<MeshRenderer>(paint);
    paint->SetColor("_Color", {1.f, 1.f, 0.f, 1.f});
    EXPECT_EQ(a->GetMaterial()->Color(), glm::vec4(1.f, 1.f, 0.f, 1.f));
    EXPECT_EQ(b->GetMaterial(), a->GetMaterial());
    a->SetMaterial(paint->Clone());
    // a now has its own clone, so turning it black must leave the yellow that b still shares.
    a->GetMaterial()->SetColor({0.f, 0.f, 0.f, 1.f});
    EXPECT_EQ(b->GetMaterial()->Color(), glm::vec4(1.f, 1.f, 0.f, 1.f));

    // Submesh i takes material i; the last one repeats.
    a->SetMaterials({paint, a->SharedMaterial()});
    EXPECT_EQ(a->MaterialFor(0), paint.get());
    // Two materials are set, so index 5 falls back to the last one, index 1.
    EXPECT_EQ(a->MaterialFor(5), a->Materials()[1].get());
}

TEST_F(RendererListTest, OnlyActiveEnabledRenderersAreListed) {
    GameObject* parent = scene->CreateObject("Car");
    GameObject* child = scene->CreateObject("Door", parent);
    child->AddComponent<MeshFilter>(Mesh::Box({1, 1, 1}));
    MeshRenderer* r = child->AddComponent<MeshRenderer>(Material::Toon("P", glm::vec4(1.f)));
    // Held by reference so that the checks below see the live list; a copy would keep its first
    // content.
    const auto& list = RenderWorld::Of(*scene).Renderers();
    EXPECT_EQ(list.size(), 1u);
    r->SetEnabled(false);
    EXPECT_TRUE(list.empty());
    r->SetEnabled(true);
    // The child is not switched off itself: an inactive parent is enough to unlist its renderer,
    // and the renderer's own enabled flag stays set for the return.
    parent->SetActive(false);
    EXPECT_TRUE(list.empty());
    parent->SetActive(true);
    EXPECT_EQ(list.size(), 1u);

    // World bounds follow the transform and the swapped mesh.
    child->GetTransform().SetPosition({10.f, 0.f, 0.f});
    // The box is centred on its origin and the parent has not moved, so the centre lands at x =
    // 10.
    EXPECT_NEAR(r->WorldBounds().Center().x, 10.f, 1e-5f);
    // The renderer is not told about the swap; its bounds must come from the filter's current
    // mesh, now 4 wide instead of 1.
    child->GetComponent<MeshFilter>()->SetMesh(Mesh::Box({4, 1, 1}));
    EXPECT_NEAR(r->WorldBounds().Size().x, 4.f, 1e-5f);

    GameObject::Destroy(parent);
    // The list is checked after a step so that the destruction has been carried out; the child
    // goes with its parent.
    Step();
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace lf
