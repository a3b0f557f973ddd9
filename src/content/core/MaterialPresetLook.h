#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "road/PresetManagerLook.h"

namespace lf {

class Material;

// The location look on the renderer: main camera background and scene fog, the shared ground
// and dust materials, and one cloned material per enemy paint. Installs itself while it lives.
class MaterialPresetLook : public Component, public PresetManagerLook {
public:
    MaterialPresetLook();
    ~MaterialPresetLook() override;

    // The scene's template materials; made with neutral colours when left empty.
    std::shared_ptr<Material> botMat;
    std::shared_ptr<Material> botCharMat;
    std::shared_ptr<Material> sandMat;
    std::shared_ptr<Material> fxDustMat;

    // The material behind a paint id from PresetManager (null for -1 or an unknown id).
    std::shared_ptr<Material> PaintMaterial(int id) const;
    // The current location's roadside props, for the road dressing.
    const std::vector<std::string>& RoadsideProps() const { return props; }

    void SetCameraBackground(glm::vec4 color) override;
    void SetFogColor(glm::vec4 color) override;
    void SetGroundColors(glm::vec4 color, glm::vec4 highlight, glm::vec4 shadow) override;
    void SetDustColor(glm::vec4 color) override;
    void SetRoadsideProps(const std::vector<std::string>& names) override { props = names; }
    int CreatePaintMaterial(const ColorPreset& preset, bool forCharacters) override;

private:
    std::vector<std::shared_ptr<Material>> paints;
    std::vector<std::string> props;
};

}  // namespace lf
