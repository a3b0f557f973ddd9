#include "content/models/RoadProps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/models/ModelGeo.h"
#include "content/models/ModelKit.h"
#include "content/models/RoadsideProps.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/RenderWorld.h"

namespace lf {

namespace {

using glm::vec3;

// Deterministic and separate from the game's random: building scenery must not shift a seeded run.
struct Lcg {
    uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>((s >> 8) & 0xffffff) / static_cast<float>(0xffffff);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

std::string Key(const char* what, const glm::vec4& c) {
    char buf[64];
    std::snprintf(buf, sizeof(buf), "%s%02x%02x%02x", what, static_cast<int>(c.r * 255.f),
                  static_cast<int>(c.g * 255.f), static_cast<int>(c.b * 255.f));
    return buf;
}

// Shared per colour: the same prop on every segment of a location is one batch.
std::shared_ptr<Material> Mat(const char* what, const glm::vec4& c) {
    return ModelKit::Shared(Key(what, c), c);
}

// Signs, lamps, fences and huts are turned to face the road; the rest stand at any angle.
bool FacesRoad(PropKind k) {
    switch (k) {
        case PropKind::WoodSign:
        case PropKind::RustySign:
        case PropKind::ScrapFence:
        case PropKind::Shack:
        case PropKind::StreetLight:
        case PropKind::Billboard:
        case PropKind::Barrier:
        case PropKind::BusStop:
        case PropKind::GantrySign:
        case PropKind::Cabin:
        case PropKind::WarningSign:
        case PropKind::Fence:
        case PropKind::Signpost:
            return true;
        default:
            return false;
    }
}

// One row of props along a side of the road: how far out it starts and ends, which kinds fit,
// and the gaps and sizes along it.
struct PropRow {
    float Side;              // -1 far side (the one the battle camera looks at), +1 near side
    float From, To;          // distance from the shoulder's outer edge to the prop's footprint
    bool LowOnly, TallOnly;  // the near side never hides the cars; the back row is the skyline
    float MaxRadius;         // footprint radius limit, so the verge stays clear of big blocks
    float GapMin, GapMax;    // free road length between two props of the row
    float ScaleMin, ScaleMax;
};

// The props of a location along both sides: a dense verge right by the shoulder, a middle row and
// a skyline of tall props behind on the far side; on the near side low ones only. Kinds come in
// a shuffled cycle so every kind of the location shows on every segment.
void PlaceRoadside(RoadSegmentModel& m, RoadTheme theme, const RoadPalette& p, const RoadLayout& l,
                   Lcg& rng) {
    const std::vector<PropKind>& kinds = RoadsidePropKinds(theme);
    if (kinds.empty() || l.PropSpacing <= 0.f) return;
    struct KindSize {
        PropKind Kind;
        float Radius;  // half the larger footprint side
    };
    std::vector<KindSize> sizes;
    for (PropKind k : kinds) {
        const MeshBounds& b = RoadsidePropMesh(theme, k)->GetBounds();
        sizes.push_back({k, std::max({b.Extents().x, b.Extents().z, 0.2f})});
    }
    const float sp = l.PropSpacing;
    const PropRow rows[] = {
        {-1.f, 0.3f, 3.5f, false, false, 2.4f, 0.6f * sp, 2.6f * sp, 0.9f, 1.15f},
        {-1.f, 4.f, 10.f, false, false, 99.f, 0.5f * sp, 3.f * sp, 0.9f, 1.3f},
        {-1.f, 11.f, 26.f, false, true, 99.f, 0.f, 2.f * sp, 1.1f, 1.7f},
        {1.f, 0.3f, 3.f, true, false, 2.4f, 1.f * sp, 4.f * sp, 0.85f, 1.1f},
        {1.f, 4.f, 12.f, true, false, 99.f, 1.5f * sp, 5.f * sp, 0.9f, 1.2f},
    };
    const float edge = l.RoadWidth * 0.5f + l.ShoulderWidth;
    int far = 0, near = 0;
    size_t cycle = static_cast<size_t>(rng.Next() * static_cast<float>(kinds.size()));
    for (const PropRow& row : rows) {
        int& placed = row.Side < 0.f ? far : near;
        const int cap = row.Side < 0.f ? l.FarProps : l.NearProps;
        float z = rng.Range(0.f, row.GapMax);
        for (int i = 0; placed < cap; ++i) {
            // The next kind of the cycle that fits the row.
            const KindSize* pick = nullptr;
            for (size_t tries = 0; tries < sizes.size() && !pick; ++tries) {
                const KindSize& c = sizes[(cycle + tries) % sizes.size()];
                const bool tall = RoadsidePropIsTall(c.Kind);
                if ((row.LowOnly && tall) || (row.TallOnly && !tall) || c.Radius > row.MaxRadius) continue;
                pick = &c;
                cycle += tries + 1 + (rng.Next() < 0.35f ? 1 : 0);
            }
            if (!pick) break;
            const float scale = rng.Range(row.ScaleMin, row.ScaleMax);
            const float r = pick->Radius * scale;
            if (z + r > l.Length) break;
            const float depth =
                row.To - row.From > 2.f * r ? rng.Range(row.From, row.To - 2.f * r) : row.From;
            const float x = row.Side * (edge + depth + r);
            GameObject* prop = BuildRoadsideProp(m.Root, theme, pick->Kind, p);
            // Each prop name gets its side and index so decor can be found by name within a segment.
            prop->SetName(prop->Name() + "_" + (row.Side < 0.f ? "L" : "R") + std::to_string(placed));
            const float facing = row.Side < 0.f ? 0.f : 180.f;
            const float yaw = FacesRoad(pick->Kind) ? facing + rng.Range(-8.f, 8.f) : rng.Range(0.f, 360.f);
            prop->GetTransform().SetLocalPosition(vec3(x, 0.f, z + r));
            prop->GetTransform().SetLocalEulerAngles(vec3(0.f, yaw, 0.f));
            prop->GetTransform().SetLocalScale(vec3(scale));
            m.Props.push_back(prop);
            m.PropKinds.push_back(pick->Kind);
            ++m.RendererCount;
            ++placed;
            z += 2.f * r + rng.Range(row.GapMin, row.GapMax);
        }
    }
}

}  // namespace

RoadPalette DefaultRoadPalette(RoadTheme theme) {
    RoadPalette p;
    auto H = [](uint32_t c) { return ModelKit::Hex(c); };
    switch (theme) {
        case RoadTheme::DesertCanyon:
            p = {H(0x6a5f66), H(0xf6eedd), H(0xc99a6a), H(0xecb070), H(0xe2a060), H(0xc46a44),
                 H(0x5aa050), H(0x8a4a30), H(0xfad6a5), 30.f,        95.f,        nullptr};
            break;
        case RoadTheme::Wasteland:
            p = {H(0x57524e), H(0xe8d9a0), H(0x8f7f62), H(0xb59a6e), H(0xa48a60), H(0x9a5a36),
                 H(0x4f7a8a), H(0x6a4a32), H(0xd9c49a), 25.f,        85.f,        nullptr};
            break;
        case RoadTheme::CityHighway:
            p = {H(0x3c3d4a), H(0xf2f0e0), H(0x77788a), H(0x5a6070), H(0x4f5564), H(0x5a4f7a),
                 H(0x3f6a8a), H(0x2e3040), H(0xf2a07a), 30.f,        100.f,       nullptr};
            break;
        case RoadTheme::SnowyPass:
            p = {H(0x5a6470), H(0xfafafa), H(0xb8c4d0), H(0xeef3f8), H(0xdde6ef), H(0x2f6a50),
                 H(0xf4f8fc), H(0x5a4a40), H(0xcfe0ee), 25.f,        85.f,        nullptr};
            break;
        case RoadTheme::Forest:
            p = {H(0x4e5058), H(0xf4f2e4), H(0x8a7a5a), H(0x6fae4f), H(0x5f9e44), H(0x3f8a3a),
                 H(0x62b04a), H(0x6a4a2e), H(0xbfe4f0), 30.f,        95.f,        nullptr};
            break;
    }
    return p;
}

RoadLayout DefaultRoadLayout(RoadTheme theme) {
    RoadLayout l;
    switch (theme) {
        case RoadTheme::Forest:
            l.PropSpacing = 0.7f;
            break;
        case RoadTheme::SnowyPass:
            l.PropSpacing = 0.85f;
            break;
        case RoadTheme::Wasteland:
            l.PropSpacing = 0.9f;
            break;
        case RoadTheme::CityHighway:
            l.PropSpacing = 1.1f;  // buildings are big; lamps and barriers fill between them
            break;
        case RoadTheme::DesertCanyon:
            break;
    }
    return l;
}

RoadSegmentModel BuildRoadSegment(GameObject* parent, RoadTheme theme, const RoadPalette& p,
                                  const RoadLayout& l, uint32_t seed) {
    RoadSegmentModel m;
    m.Root = parent->CreateChild("RoadSegment");
    const float halfRoad = l.RoadWidth * 0.5f;
    const float midZ = l.Length * 0.5f;

    // Road, shoulders and lane dashes: one mesh per layout, three materials.
    char key[64];
    std::snprintf(key, sizeof(key), "Road_%d_%d_%d_%d", static_cast<int>(l.Length * 10.f),
                  static_cast<int>(l.RoadWidth * 10.f), l.Lanes, static_cast<int>(l.ShoulderWidth * 10.f));
    auto roadMesh = ModelKit::Cached(key, [&] {
        ModelGeo g("Road");
        g.Box(0, vec3(0.f, -0.05f, midZ), vec3(l.RoadWidth, 0.1f, l.Length));
        for (float s : {-1.f, 1.f}) {
            g.Box(1, vec3(s * (halfRoad + l.ShoulderWidth * 0.5f), -0.03f, midZ),
                  vec3(l.ShoulderWidth, 0.1f, l.Length));
            g.Box(2, vec3(s * (halfRoad - 0.35f), 0.005f, midZ), vec3(0.22f, 0.02f, l.Length));  // edge lines
        }
        const float lane = l.RoadWidth / static_cast<float>(std::max(l.Lanes, 1));
        for (int i = 1; i < l.Lanes; ++i) {
            float x = -halfRoad + lane * static_cast<float>(i);
            const float dash = 3.f, gap = 3.f;
            for (float z = gap * 0.5f; z + dash <= l.Length; z += dash + gap)
                g.Box(2, vec3(x, 0.005f, z + dash * 0.5f), vec3(0.25f, 0.02f, dash));
        }
        return g.Build();
    });
    m.Road =
        ModelKit::MeshObject(m.Root, "Road", roadMesh,
                             {Mat("Road", p.Road), Mat("Shoulder", p.Shoulder), Mat("LaneMark", p.LaneMark)});

    // Ground: a wide plane under everything plus a few patches of the second colour. The patches
    // are drawn from the seed first (the props go on from there), so segments of one seed share
    // one mesh.
    Lcg rng{seed * 2654435761u + 12345u};
    struct Patch {
        vec3 centre, size, euler;
    };
    Patch patches[6];
    for (int i = 0; i < 6; ++i) {
        float side = i % 2 ? 1.f : -1.f;
        float x = side * rng.Range(halfRoad + l.ShoulderWidth + 3.f, l.GroundWidth * 0.3f);
        // The draw order of the scenery's first version, kept so every location looks the same.
        const float yaw = rng.Range(0.f, 90.f);
        const float d = rng.Range(4.f, 9.f);
        const float w = rng.Range(4.f, 10.f);
        const float z = rng.Range(5.f, l.Length - 5.f);
        patches[i] = {vec3(x, -0.09f, z), vec3(w, 0.02f, d), vec3(0.f, yaw, 0.f)};
    }
    std::snprintf(key, sizeof(key), "Ground_%d_%d_%d_%d_%u", static_cast<int>(l.Length * 10.f),
                  static_cast<int>(l.RoadWidth * 10.f), static_cast<int>(l.ShoulderWidth * 10.f),
                  static_cast<int>(l.GroundWidth * 10.f), seed);
    auto groundMesh = ModelKit::Cached(key, [&] {
        ModelGeo ground("Ground");
        ground.Box(0, vec3(0.f, -0.15f, midZ), vec3(l.GroundWidth, 0.1f, l.Length + 0.02f));
        for (const Patch& patch : patches) ground.Box(1, patch.centre, patch.size, patch.euler);
        return ground.Build();
    });
    m.Ground = ModelKit::MeshObject(
        m.Root, "Ground", groundMesh,
        {p.GroundMaterial ? p.GroundMaterial : Mat("Ground", p.Ground), Mat("GroundAlt", p.GroundAlt)});
    m.RendererCount = 2;

    PlaceRoadside(m, theme, p, l, rng);
    return m;
}

void ApplyRoadAtmosphere(Scene& scene, const RoadPalette& p) {
    RenderWorld& w = RenderWorld::Of(scene);
    w.Settings.BackgroundColor = p.Sky;
    w.Settings.FogEnabled = true;
    w.Settings.FogColor = p.Sky;
    w.Settings.FogStart = p.FogStart;
    w.Settings.FogEnd = p.FogEnd;
}

}  // namespace lf
