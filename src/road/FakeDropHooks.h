#pragma once
#include <string_view>

#include <glm/vec3.hpp>

#include "core/InstalledHook.h"

namespace lf {

// What flying pieces ask of the camera and the haptics and sound services. The scene installs an
// adapter; until then pieces count as seen (they freeze instead of vanishing) and stay silent.
class FakeDropHooks : public InstalledHook<FakeDropHooks> {
public:
    virtual ~FakeDropHooks() = default;
    virtual bool IsVisibleToCamera(glm::vec3 /*worldPos*/) const { return true; }
    virtual void PlayMediumVibro() {}
    virtual void PlaySound(std::string_view /*key*/) {}
};

}  // namespace lf
