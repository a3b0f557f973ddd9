#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace lf {

class RenderWorld;

// The directional light: it shines along its transform's forward. The scene's first enabled
// light is used; the toon tones are scaled by Color * Intensity + Ambient, so with the
// defaults (summing to one) the material colours show exactly as chosen.
class Light : public Component {
public:
    glm::vec3 Direction() const;
    glm::vec3 Color{0.8f, 0.8f, 0.8f};
    float Intensity = 1.f;
    glm::vec3 Ambient{0.2f, 0.2f, 0.2f};

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderWorld* world = nullptr;
};

}  // namespace lf
