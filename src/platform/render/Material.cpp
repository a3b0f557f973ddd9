/*
 * Stores a material's colours by name, the three toon colours in fixed slots and the rest in a
 * list searched in order. Setting and reading by name ask ToonSlot first, so a toon colour never
 * lands in the list. A highlight or shadow that was not set is derived from the base each time it
 * is drawn from Highlight or Shadow.
 */
#include "platform/render/Material.h"

#include <atomic>

namespace lf {
namespace {
// Atomic, so materials made on different threads still get distinct ids.
std::atomic<uint64_t> nextUid{1};
}

Material::Material(std::string name, glm::vec4 color) : name(std::move(name)), uid(nextUid++) {
    SetColor(ColorName, color);
}

std::shared_ptr<Material> Material::Toon(std::string name, glm::vec4 base) {
    // Stores the derived tones as set values, so a later change of the base colour doesn't move
    // them.
    return Toon(std::move(name), base, DeriveHighlight(base), DeriveShadow(base));
}

std::shared_ptr<Material> Material::Toon(std::string name, glm::vec4 base, glm::vec4 highlight,
                                         glm::vec4 shadow) {
    auto m = std::make_shared<Material>(std::move(name), base);
    m->SetColor(HighlightName, highlight);
    m->SetColor(ShadowName, shadow);
    return m;
}

// The results index toon and toonSet directly; Highlight and Shadow rely on 1 and 2.
int Material::ToonSlot(std::string_view property) const {
    if (property == ColorName) return 0;
    if (property == HighlightName) return 1;
    if (property == ShadowName) return 2;
    return -1;
}

void Material::SetColor(std::string_view property, glm::vec4 rgba) {
    if (int slot = ToonSlot(property); slot >= 0) {
        toon[slot] = rgba;
        toonSet[slot] = true;
        return;
    }
    for (auto& p : others)
        if (p.name == property) {
            p.value = rgba;
            return;
        }
    others.push_back({std::string(property), rgba});
}

glm::vec4 Material::GetColor(std::string_view property) const {
    if (int slot = ToonSlot(property); slot >= 0) return toonSet[slot] ? toon[slot] : glm::vec4(0, 0, 0, 1);
    for (auto& p : others)
        if (p.name == property) return p.value;
    return glm::vec4(0, 0, 0, 1);
}

bool Material::HasColor(std::string_view property) const {
    if (int slot = ToonSlot(property); slot >= 0) return toonSet[slot];
    for (auto& p : others)
        if (p.name == property) return true;
    return false;
}

// Differs from GetColor, which gives opaque black for an unset tone.
glm::vec4 Material::Highlight() const {
    return toonSet[1] ? toon[1] : DeriveHighlight(toon[0]);
}
glm::vec4 Material::Shadow() const {
    return toonSet[2] ? toon[2] : DeriveShadow(toon[0]);
}

glm::vec4 Material::DeriveHighlight(glm::vec4 base) {
    // A quarter of the way to white: 0.4 becomes 0.4 * 0.75 + 0.25 = 0.55.
    glm::vec3 c = glm::mix(glm::vec3(base), glm::vec3(1.f), 0.25f);
    return glm::vec4(c, base.a);
}

glm::vec4 Material::DeriveShadow(glm::vec4 base) {
    return glm::vec4(glm::vec3(base) * 0.6f, base.a);
}

std::shared_ptr<Material> Material::Clone() const {
    return Clone(name);
}

std::shared_ptr<Material> Material::Clone(std::string newName) const {
    auto m = std::make_shared<Material>(std::move(newName));
    for (int i = 0; i < 3; ++i) {
        m->toon[i] = toon[i];
        // Copying the flags keeps unset tones derived in the copy too.
        m->toonSet[i] = toonSet[i];
    }
    m->others = others;
    return m;
}

}  // namespace lf
