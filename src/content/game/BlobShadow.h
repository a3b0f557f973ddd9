#pragma once
#include <glm/vec2.hpp>

namespace lf {

class GameObject;

// A soft dark oval on the road under a vehicle, so it sits on the ground instead of floating:
// a flat disc whose vertex alpha fades to nothing at the rim, drawn see-through.
class BlobShadow {
public:
    // Height over the road, enough to stay above it in the depth buffer.
    static constexpr float Lift = 0.03f;
    // How much the oval reaches past the footprint: seen from high up the body hides the middle,
    // so the fading rim must lie outside it.
    static constexpr float SpreadAcross = 1.45f;
    static constexpr float SpreadAlong = 1.2f;

    // A child of the vehicle's root covering footprint (width across, length along the road).
    static GameObject* Add(GameObject* vehicleRoot, glm::vec2 footprint);
};

}  // namespace lf
