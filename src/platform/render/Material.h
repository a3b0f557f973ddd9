#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace lf {

// Named colour properties of a surface. The toon look reads three of them: "_Color" (base),
// "_HColor" (highlight, lit side) and "_SColor" (shadow). Renderers hold materials by
// shared pointer, so a change shows on every renderer using that material; Clone() makes an
// independent copy for a per-object paint.
class Material {
public:
    static constexpr std::string_view ColorName = "_Color";
    static constexpr std::string_view HighlightName = "_HColor";
    static constexpr std::string_view ShadowName = "_SColor";

    explicit Material(std::string name = "Material", glm::vec4 color = glm::vec4(1.f));

    // Base colour plus highlight and shadow derived from it (lighter, darker).
    static std::shared_ptr<Material> Toon(std::string name, glm::vec4 base);
    static std::shared_ptr<Material> Toon(std::string name, glm::vec4 base, glm::vec4 highlight,
                                          glm::vec4 shadow);

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }

    void SetColor(std::string_view property, glm::vec4 rgba);
    // A missing property reads as opaque black.
    glm::vec4 GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const;
    const glm::vec4& Color() const { return toon[0]; }
    void SetColor(glm::vec4 rgba) { SetColor(ColorName, rgba); }

    // The three toon tones; a missing highlight or shadow is derived from the base.
    glm::vec4 Highlight() const;
    glm::vec4 Shadow() const;

    std::shared_ptr<Material> Clone() const;
    std::shared_ptr<Material> Clone(std::string newName) const;

    // Unique per material for the process; orders draw batches.
    uint64_t Uid() const { return uid; }

    static glm::vec4 DeriveHighlight(glm::vec4 base);
    static glm::vec4 DeriveShadow(glm::vec4 base);

private:
    struct Property {
        std::string name;
        glm::vec4 value;
    };
    int ToonSlot(std::string_view property) const;

    std::string name;
    // The toon colours are the hot ones: fixed slots, no string compare at draw time.
    glm::vec4 toon[3] = {glm::vec4(1.f), glm::vec4(1.f), glm::vec4(1.f)};
    bool toonSet[3] = {false, false, false};
    std::vector<Property> others;
    uint64_t uid;
};

}  // namespace lf
