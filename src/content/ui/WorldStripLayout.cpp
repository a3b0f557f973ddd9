/*
 * Builds a 1040 by 200 strip: a back panel, a world picture at either end, and a track carrying
 * eight level points. The images whose look depends on progress are handed back through the
 * ProgressConfig, while the root rect is returned.
 */
#include "content/ui/WorldStripLayout.h"

#include <string>

#include "content/ui/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace lf {

RectTransform* WorldStripLayout::Build(GameObject* parent, glm::vec2 anchor, glm::vec2 pos, ProgressConfig& out) {
    RectTransform* strip = UiKit::Rect(parent, "WorldProgress", anchor, pos, {1040.f, 200.f});
    GameObject* st = strip->GetGameObject();
    UiKit::Panel(st, "Back", {0.5f, 0.5f}, {0.f, 0.f}, {1040.f, 200.f}, UiKit::PanelColor, "UiPanelOutlined");
    out.currentWorldImage = UiKit::Icon(st, "CurrentWorld", "location_canyon", {0.f, 0.5f}, {105.f, 0.f}, {160.f, 112.f});
    out.nextWorldImage = UiKit::Icon(st, "NextWorld", "location_wasteland", {1.f, 0.5f}, {-105.f, 0.f}, {160.f, 112.f});
    UiKit::Panel(st, "Track", {0.5f, 0.5f}, {0.f, -20.f}, {600.f, 16.f}, UiKit::PanelRim, "UiBar");
    // Drops points from an earlier build, since the loop only appends and the old entries would
    // stay ahead of the new ones.
    out.pointers.clear();
    for (int i = 0; i < 8; ++i) {
        // Centres run from -297 to -297 + 7 * 85 = 298, so eight points span the 600-wide track,
        // which reaches from -300 to 300. A different point count needs a new start and step.
        const float x = -297.f + static_cast<float>(i) * 85.f;
        RectTransform* point = UiKit::Rect(st, "Level" + std::to_string(i + 1), {0.5f, 0.5f}, {x, -20.f}, {70.f, 70.f});
        GameObject* pt = point->GetGameObject();
        UiKit::Icon(pt, "Dot", "UiCircle", {0.5f, 0.5f}, {0.f, 0.f}, {56.f, 56.f}, UiKit::Grey);
        LevelPointConfig cfg;
        cfg.completedImage = UiKit::Icon(pt, "Done", "UiCheck", {0.5f, 0.5f}, {0.f, 0.f}, {62.f, 62.f});
        cfg.levelTypeImage = UiKit::Icon(pt, "Type", "UiBossLevel", {0.5f, 0.5f}, {0.f, 62.f}, {60.f, 60.f});
        out.pointers.push_back(cfg);
    }
    return strip;
}

}  // namespace lf
