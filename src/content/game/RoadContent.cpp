/*
 * Assembles the road of each location out of segment templates and hands them to a track
 * generator. Generator first maps level indices to location types, then gives each level five
 * named sequences. The segment templates made here go through BuildSegment, which lays the themed
 * road and its floor; the finish and base variants then add their own objects to the same root.
 * Templates hold building functions, so what those need is captured by value and outlives the call
 * that made them.
 */
#include "content/game/RoadContent.h"

#include <algorithm>
#include <string>

#include "content/game/ColliderKit.h"
#include "content/garage/DecorShopContent.h"
#include "content/models/ModelGeo.h"
#include "content/models/ModelKit.h"
#include "content/models/RoadProps.h"
#include "core/FinishLine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/road/RoadSegment.h"
#include "platform/road/TrackGenerator.h"
#include "road/EnemyBasePlacer.h"
#include "road/LocationConfig.h"
#include "vehicles/CameraController.h"

namespace lf {

namespace {

using glm::vec3;

// Types outside 1 to 5 take the nearest theme: 0 becomes 1 and 9 becomes 5.
RoadTheme ThemeOf(int locationType) {
    return static_cast<RoadTheme>(std::clamp(locationType, 1, 5));
}

// The road surface as a floor, so loose pieces bounce and roll instead of falling through.
void AddFloor(GameObject* root, const RoadLayout& layout) {
    GameObject* floor = root->CreateChild("Floor");
    floor->SetLayer(LayerMask::Floor);
    // Centred 0.25 below the road and 0.5 thick, the box has its top at y = 0; centred at half the
    // length, it runs from z = 0 to the segment's end. The extra 30 puts 15 past each shoulder.
    ColliderKit::Box(floor, {0.f, -0.25f, layout.Length * 0.5f},
                     {layout.RoadWidth + 2.f * layout.ShoulderWidth + 30.f, 0.5f, layout.Length});
}

// segment->Length and layout.Length take the same constant, so the length the generator sees
// matches the road and floor that are built.
RoadSegment* BuildSegment(GameObject* root, int locationType, uint32_t seed,
                          const std::shared_ptr<Material>& ground) {
    auto* segment = root->AddComponent<RoadSegment>();
    segment->Length = RoadContent::SegmentLength;
    const RoadTheme theme = ThemeOf(locationType);
    RoadLayout layout = DefaultRoadLayout(theme);
    layout.Length = RoadContent::SegmentLength;
    RoadPalette palette = DefaultRoadPalette(theme);
    palette.GroundMaterial = ground;
    BuildRoadSegment(root, theme, palette, layout, seed);
    AddFloor(root, layout);
    return segment;
}

// Two posts and a chequered banner across the road.
void BuildFinishArch(GameObject* parent, const RoadLayout& layout) {
    const float half = layout.RoadWidth * 0.5f + layout.ShoulderWidth;
    // The name carries the half width in tenths, cut to a whole number, so roads of different
    // widths get their own mesh: 6.25 gives FinishArch62 and 6.75 gives FinishArch67.
    auto mesh = ModelKit::Cached("FinishArch" + std::to_string(static_cast<int>(half * 10.f)), [half] {
        ModelGeo g("FinishArch");
        g.Box(0, vec3(-half, 2.5f, 0.f), vec3(0.5f, 5.f, 0.5f));
        g.Box(0, vec3(half, 2.5f, 0.f), vec3(0.5f, 5.f, 0.5f));
        const int squares = 16;
        // With half at 8 each square is 1 wide and the centres run from -7.5 to 7.5, so the row
        // spans from post to post.
        const float w = 2.f * half / squares;
        for (int i = 0; i < squares; ++i) {
            const float x = -half + w * (static_cast<float>(i) + 0.5f);
            // Slot 1 is white and slot 2 black; the lower row takes the opposite slot, so even
            // columns are white over black and odd ones black over white. Rows 0.6 high centred at
            // 5.05 and 4.45 meet at 4.75.
            g.Box(1 + (i % 2), vec3(x, 5.05f, 0.f), vec3(w, 0.6f, 0.2f));
            g.Box(2 - (i % 2), vec3(x, 4.45f, 0.f), vec3(w, 0.6f, 0.2f));
        }
        g.Box(1, vec3(0.f, 0.02f, 0.f), vec3(2.f * half, 0.04f, 0.8f));
        return g.Build();
    });
    ModelKit::MeshObject(
        parent, "FinishArch", mesh,
        std::vector<std::shared_ptr<Material>>{ModelKit::Shared("FinishPost", ModelKit::Hex(0x3a3f4a)),
                                               ModelKit::SharedFlat("FinishWhite", ModelKit::Hex(0xf4f4f0)),
                                               ModelKit::SharedFlat("FinishBlack", ModelKit::Hex(0x1c1c20))});
}

}  // namespace

Template<RoadSegment> RoadContent::Segment(int locationType, int seed, std::shared_ptr<Material> ground) {
    return Template<RoadSegment>("Road" + std::to_string(locationType) + "_" + std::to_string(seed),
                                 [locationType, seed, ground](GameObject* root) {
                                     return BuildSegment(root, locationType, static_cast<uint32_t>(seed),
                                                         ground);
                                 });
}

Template<RoadSegment> RoadContent::FinishSegment(int locationType, std::shared_ptr<Material> ground) {
    return Template<RoadSegment>("Road" + std::to_string(locationType) + "_Finish",
                                 [locationType, ground](GameObject* root) {
                                     RoadSegment* segment = BuildSegment(root, locationType, 97u, ground);
                                     GameObject* line = root->CreateChild("FinishLine");
                                     line->GetTransform().SetLocalPosition({0.f, 0.f, FinishAt});
                                     line->AddComponent<FinishLine>();
                                     RoadLayout layout;
                                     BuildFinishArch(line, layout);
                                     return segment;
                                 });
}

Template<RoadSegment> RoadContent::BaseSegment(int locationType, std::shared_ptr<Material> ground) {
    return Template<RoadSegment>("Road" + std::to_string(locationType) + "_Base",
                                 [locationType, ground](GameObject* root) {
                                     RoadSegment* segment = BuildSegment(root, locationType, 7u, ground);
                                     GameObject* placer = root->CreateChild("EnemyBasePlacer");
                                     // The base's own offset is taken off here so that, once added
                                     // back, its front lands on BaseFrontX: an offset of 4 would
                                     // put the placer at -5, and -5 + 4 = -1.
                                     placer->GetTransform().SetLocalPosition(
                                         {BaseFrontX - EnemyBasePlacer::BaseLocalPosition.x, 0.f, SegmentLength * 0.5f});
                                     placer->AddComponent<EnemyBasePlacer>();
                                     return segment;
                                 });
}

Template<TrackGenerator> RoadContent::Generator(const std::vector<LocationConfig>& locations,
                                                std::shared_ptr<Material> ground) {
    // Generator levels are indexed by the locations' levelIndex; a gap gets the first look.
    std::vector<int> typeOfLevel;
    // Negative indices are skipped, and a later location with the same index overwrites an earlier
    // one. Indices 0 and 2 with types 3 and 4 give {3, 1, 4}, the 1 filling the gap.
    for (const LocationConfig& l : locations) {
        if (l.levelIndex < 0) continue;
        if (static_cast<int>(typeOfLevel.size()) <= l.levelIndex)
            typeOfLevel.resize(static_cast<size_t>(l.levelIndex + 1), 1);
        typeOfLevel[static_cast<size_t>(l.levelIndex)] = static_cast<int>(l.type);
    }
    // With no usable location there is still one level, in the first look.
    if (typeOfLevel.empty()) typeOfLevel.push_back(1);
    return Template<TrackGenerator>("TrackGenerator", [typeOfLevel, ground](GameObject* root) {
        auto* generator = root->AddComponent<TrackGenerator>();
        // Every segment a location's road can show is built with its first level, not while driving.
        generator->PrewarmPool = true;
        // The road follows what the camera sees: a wreck, or a car that has driven on past the
        // finish, leaves the road under the halted camera in place behind the end screens.
        if (CameraController* camera = CameraController::Instance())
            generator->SetFollowTarget(&camera->GetTransform());
        // Levels are added in index order, so Levels[i] answers to levelIndex i; the name comes
        // from the type, so two levels of one look share it.
        for (size_t i = 0; i < typeOfLevel.size(); ++i) {
            const int t = typeOfLevel[i];
            TrackLevel level;
            level.name = "Location" + std::to_string(t);
            level.sequences.push_back(
                {"Level", {Segment(t, 1, ground), Segment(t, 2, ground), Segment(t, 3, ground)}, true, ""});
            // The finish comes once; the road runs on past it until the next level is built.
            level.sequences.push_back({"Finish", {FinishSegment(t, ground)}, false, "Runout"});
            // One-shot: after the base the road goes back to the fight.
            level.sequences.push_back(
                {"EnemyBase", {Segment(t, 6, ground), BaseSegment(t, ground)}, false, ""});
            // The shop comes once; once its panel closes the car drives on to the finish.
            level.sequences.push_back(
                {"DecorShop", {DecorShopContent::ShopSegment(t, ground), FinishSegment(t, ground)}, false, "Runout"});
            // Seeds 4 and 5 differ from the fight's 1 to 3, so the props vary; the name has to
            // match the one Finish and DecorShop lead on to.
            level.sequences.push_back({"Runout", {Segment(t, 4, ground), Segment(t, 5, ground)}, true, ""});
            generator->Levels.push_back(std::move(level));
        }
        return generator;
    });
}

}  // namespace lf
