#include "content/models/RoadProps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/models/ModelGeo.h"
#include "content/models/ModelKit.h"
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

// Prop materials: 0 PropA, 1 PropB, 2 PropC, 3 a light accent (snow caps, lamps), 4 dark.
std::vector<std::shared_ptr<Material>> PropMats(RoadTheme theme, const RoadPalette& p) {
    glm::vec4 accent = theme == RoadTheme::CityHighway ? ModelKit::Hex(0xffe9a0) : ModelKit::Hex(0xf4f7fb);
    std::vector<std::shared_ptr<Material>> m = {Mat("PropA", p.PropA), Mat("PropB", p.PropB),
                                                Mat("PropC", p.PropC), Mat("PropAccent", accent),
                                                Mat("PropDark", ModelKit::Hex(0x2a2a2e))};
    if (theme == RoadTheme::CityHighway) m[3] = ModelKit::SharedFlat(Key("PropLamp", accent), accent);
    return m;
}

enum Sub { A = 0, B = 1, C = 2, Accent = 3, Dark = 4 };

void PropShape(RoadTheme theme, int variant, ModelGeo& g) {
    switch (theme) {
        case RoadTheme::DesertCanyon:
            switch (variant) {
                case 0:  // mesa: stacked slabs, the canyon wall
                    g.Box(A, vec3(0.f, 2.f, 0.f), vec3(6.f, 4.f, 5.f));
                    g.Box(A, vec3(0.4f, 5.f, -0.3f), vec3(4.6f, 2.2f, 3.8f), vec3(0.f, 12.f, 0.f));
                    g.Box(C, vec3(0.f, 3.3f, 0.f), vec3(6.1f, 0.4f, 5.1f));
                    g.Wedge(A, vec3(0.f, 1.f, 3.4f), vec3(5.f, 2.f, 2.f), vec3(0.f, 0.f, 0.f));
                    break;
                case 1:  // cactus
                    g.Cylinder(B, vec3(0.f, 1.6f, 0.f), 0.35f, 3.2f, vec3(0.f), 8);
                    g.Cylinder(B, vec3(-0.6f, 1.6f, 0.f), 0.22f, 0.9f, vec3(0.f, 0.f, 90.f), 8);
                    g.Cylinder(B, vec3(-0.95f, 2.2f, 0.f), 0.22f, 1.2f, vec3(0.f), 8);
                    g.Cylinder(B, vec3(0.55f, 2.2f, 0.f), 0.2f, 0.7f, vec3(0.f, 0.f, 90.f), 8);
                    g.Cylinder(B, vec3(0.8f, 2.6f, 0.f), 0.2f, 0.9f, vec3(0.f), 8);
                    break;
                default:  // boulders
                    g.Ball(A, vec3(0.f, 0.7f, 0.f), vec3(2.4f, 1.6f, 2.f));
                    g.Ball(C, vec3(1.3f, 0.4f, 0.6f), vec3(1.2f, 0.9f, 1.1f));
                    break;
            }
            break;
        case RoadTheme::Wasteland:
            switch (variant) {
                case 0:  // wrecked car on its side
                    g.Box(A, vec3(0.f, 0.8f, 0.f), vec3(1.8f, 1.4f, 4.f), vec3(0.f, 0.f, 70.f));
                    g.Box(C, vec3(0.3f, 1.5f, -0.3f), vec3(1.2f, 1.0f, 2.f), vec3(0.f, 0.f, 70.f));
                    for (float z : {-1.3f, 1.3f})
                        g.Cylinder(Dark, vec3(-0.9f, 1.4f, z), 0.45f, 0.35f, vec3(0.f), 10);
                    break;
                case 1:  // barrels
                    for (int i = 0; i < 3; ++i) {
                        vec3 c(static_cast<float>(i) * 0.8f - 0.8f, 0.55f, static_cast<float>(i % 2) * 0.6f);
                        g.Cylinder(i == 1 ? B : A, c, 0.38f, 1.1f, vec3(0.f), 10);
                        g.Cylinder(Dark, c + vec3(0.f, 0.3f, 0.f), 0.4f, 0.08f, vec3(0.f), 10);
                        g.Cylinder(Dark, c - vec3(0.f, 0.3f, 0.f), 0.4f, 0.08f, vec3(0.f), 10);
                    }
                    g.Cylinder(A, vec3(0.f, 1.45f, 0.3f), 0.38f, 1.1f, vec3(90.f, 0.f, 0.f), 10);
                    break;
                case 2:  // tyre pile
                    for (int i = 0; i < 4; ++i)
                        g.Cylinder(
                            Dark,
                            vec3(0.05f * static_cast<float>(i), 0.18f + 0.3f * static_cast<float>(i), 0.f),
                            0.7f, 0.3f, vec3(0.f, 0.f, 5.f * static_cast<float>(i % 2)), 10);
                    break;
                default:  // leaning sign
                    g.Box(C, vec3(0.f, 1.5f, 0.f), vec3(0.15f, 3.f, 0.15f), vec3(0.f, 0.f, 10.f));
                    g.Box(B, vec3(0.3f, 2.8f, 0.f), vec3(1.6f, 0.9f, 0.08f), vec3(0.f, 0.f, 10.f));
                    break;
            }
            break;
        case RoadTheme::CityHighway:
            switch (variant) {
                case 0:  // building block with lit windows
                    g.Box(A, vec3(0.f, 6.f, 0.f), vec3(7.f, 12.f, 7.f));
                    for (int i = 0; i < 5; ++i)
                        g.Box(Accent, vec3(3.52f, 2.f + 2.f * static_cast<float>(i), 0.f),
                              vec3(0.05f, 0.7f, 5.6f));
                    g.Box(Dark, vec3(0.f, 12.15f, 0.f), vec3(7.2f, 0.3f, 7.2f));
                    break;
                case 1:  // street lamp leaning over the road (+x)
                    g.Cylinder(C, vec3(0.f, 2.75f, 0.f), 0.1f, 5.5f, vec3(0.f), 8);
                    g.Box(C, vec3(0.8f, 5.45f, 0.f), vec3(1.6f, 0.12f, 0.12f));
                    g.Box(Accent, vec3(1.5f, 5.3f, 0.f), vec3(0.6f, 0.18f, 0.3f));
                    g.Box(Dark, vec3(0.f, 0.2f, 0.f), vec3(0.4f, 0.4f, 0.4f));
                    break;
                case 2:  // low tower with a roof sign
                    g.Box(B, vec3(0.f, 3.5f, 0.f), vec3(6.f, 7.f, 5.f));
                    g.Box(Accent, vec3(3.02f, 3.5f, 0.f), vec3(0.05f, 4.f, 0.6f));
                    g.Box(A, vec3(0.f, 7.8f, 0.f), vec3(0.2f, 1.4f, 3.f));
                    break;
                default:  // concrete barrier
                    g.Box(C, vec3(0.f, 0.3f, 0.f), vec3(0.8f, 0.6f, 3.f));
                    g.Box(C, vec3(0.f, 0.75f, 0.f), vec3(0.4f, 0.5f, 3.f));
                    g.Box(Accent, vec3(0.21f, 0.75f, 0.f), vec3(0.02f, 0.15f, 2.8f));
                    break;
            }
            break;
        case RoadTheme::SnowyPass:
            switch (variant) {
                case 0:  // pine: three tiers
                    g.Cylinder(C, vec3(0.f, 0.6f, 0.f), 0.25f, 1.2f, vec3(0.f), 6);
                    g.Spike(A, vec3(0.f, 1.f, 0.f), 1.5f, 2.2f, vec3(0.f, 45.f, 0.f));
                    g.Spike(A, vec3(0.f, 2.2f, 0.f), 1.15f, 2.f, vec3(0.f, 20.f, 0.f));
                    g.Spike(Accent, vec3(0.f, 3.4f, 0.f), 0.75f, 1.6f, vec3(0.f, 45.f, 0.f));
                    break;
                case 1:  // snow bank
                    g.Ball(B, vec3(0.f, 0.2f, 0.f), vec3(3.f, 1.2f, 4.f));
                    g.Ball(B, vec3(0.8f, 0.15f, 1.5f), vec3(1.8f, 0.8f, 2.f));
                    break;
                default:  // rock with a snow cap
                    g.Ball(C, vec3(0.f, 0.9f, 0.f), vec3(2.6f, 2.f, 2.4f));
                    g.Ball(Accent, vec3(0.f, 1.7f, 0.f), vec3(2.f, 0.7f, 1.9f));
                    break;
            }
            break;
        case RoadTheme::Forest:
            switch (variant) {
                case 0:  // broadleaf tree
                    g.Cylinder(C, vec3(0.f, 1.3f, 0.f), 0.3f, 2.6f, vec3(0.f), 8);
                    g.Ball(A, vec3(0.f, 3.4f, 0.f), vec3(3.2f, 2.8f, 3.2f));
                    g.Ball(B, vec3(0.9f, 2.8f, 0.6f), vec3(1.8f, 1.6f, 1.8f));
                    g.Ball(A, vec3(-0.8f, 4.3f, -0.4f), vec3(1.8f, 1.6f, 1.8f));
                    break;
                case 1:  // bush
                    g.Ball(B, vec3(0.f, 0.5f, 0.f), vec3(1.8f, 1.2f, 1.6f));
                    g.Ball(A, vec3(0.7f, 0.4f, 0.5f), vec3(1.2f, 0.9f, 1.1f));
                    break;
                case 2:  // tall pine
                    g.Cylinder(C, vec3(0.f, 0.8f, 0.f), 0.25f, 1.6f, vec3(0.f), 6);
                    g.Spike(A, vec3(0.f, 1.2f, 0.f), 1.3f, 2.6f, vec3(0.f, 45.f, 0.f));
                    g.Spike(A, vec3(0.f, 2.8f, 0.f), 1.0f, 2.4f, vec3(0.f, 10.f, 0.f));
                    break;
                default:  // stump and log
                    g.Cylinder(C, vec3(0.f, 0.3f, 0.f), 0.5f, 0.6f, vec3(0.f), 8);
                    g.Cylinder(C, vec3(1.2f, 0.3f, 0.4f), 0.3f, 2.2f, vec3(90.f, 30.f, 0.f), 8);
                    g.Cylinder(B, vec3(0.f, 0.61f, 0.f), 0.42f, 0.02f, vec3(0.f), 8);
                    break;
            }
            break;
    }
}

const char* ThemeName(RoadTheme t) {
    switch (t) {
        case RoadTheme::DesertCanyon:
            return "Desert";
        case RoadTheme::Wasteland:
            return "Wasteland";
        case RoadTheme::CityHighway:
            return "City";
        case RoadTheme::SnowyPass:
            return "Snow";
        case RoadTheme::Forest:
            return "Forest";
    }
    return "Theme";
}

}  // namespace

int RoadPropVariantCount(RoadTheme theme) {
    switch (theme) {
        case RoadTheme::DesertCanyon:
            return 3;
        case RoadTheme::Wasteland:
            return 4;
        case RoadTheme::CityHighway:
            return 4;
        case RoadTheme::SnowyPass:
            return 3;
        case RoadTheme::Forest:
            return 4;
    }
    return 1;
}

bool RoadPropIsTall(RoadTheme theme, int variant) {
    variant %= RoadPropVariantCount(theme);
    switch (theme) {
        case RoadTheme::DesertCanyon:
            return variant != 2;
        case RoadTheme::Wasteland:
            return variant == 3;
        case RoadTheme::CityHighway:
            return variant != 3;
        case RoadTheme::SnowyPass:
            return variant == 0;
        case RoadTheme::Forest:
            return variant == 0 || variant == 2;
    }
    return true;
}

RoadPalette DefaultRoadPalette(RoadTheme theme) {
    RoadPalette p;
    auto H = [](uint32_t c) { return ModelKit::Hex(c); };
    switch (theme) {
        case RoadTheme::DesertCanyon:
            p = {H(0x6a5f66), H(0xf6eedd), H(0xc99a6a), H(0xecb070), H(0xe2a060), H(0xc46a44),
                 H(0x5aa050), H(0x8a4a30), H(0xfad6a5), 30.f,        95.f};
            break;
        case RoadTheme::Wasteland:
            p = {H(0x57524e), H(0xe8d9a0), H(0x8f7f62), H(0xb59a6e), H(0xa48a60), H(0x9a5a36),
                 H(0x4f7a8a), H(0x6a4a32), H(0xd9c49a), 25.f,        85.f};
            break;
        case RoadTheme::CityHighway:
            p = {H(0x3c3d4a), H(0xf2f0e0), H(0x77788a), H(0x5a6070), H(0x4f5564), H(0x5a4f7a),
                 H(0x3f6a8a), H(0x2e3040), H(0xf2a07a), 30.f,        100.f};
            break;
        case RoadTheme::SnowyPass:
            p = {H(0x5a6470), H(0xfafafa), H(0xb8c4d0), H(0xeef3f8), H(0xdde6ef), H(0x2f6a50),
                 H(0xf4f8fc), H(0x5a4a40), H(0xcfe0ee), 25.f,        85.f};
            break;
        case RoadTheme::Forest:
            p = {H(0x4e5058), H(0xf4f2e4), H(0x8a7a5a), H(0x6fae4f), H(0x5f9e44), H(0x3f8a3a),
                 H(0x62b04a), H(0x6a4a2e), H(0xbfe4f0), 30.f,        95.f};
            break;
    }
    return p;
}

RoadLayout DefaultRoadLayout(RoadTheme theme) {
    RoadLayout l;
    switch (theme) {
        case RoadTheme::Forest:
            l.FarProps = 18;
            l.NearProps = 4;
            break;
        case RoadTheme::SnowyPass:
            l.FarProps = 14;
            l.NearProps = 4;
            break;
        case RoadTheme::Wasteland:
            l.FarProps = 12;
            break;
        case RoadTheme::CityHighway:
            l.FarProps = 8;
            l.NearProps = 4;
            break;
        case RoadTheme::DesertCanyon:
            break;
    }
    return l;
}

GameObject* BuildRoadProp(GameObject* parent, RoadTheme theme, int variant, const RoadPalette& palette) {
    variant %= RoadPropVariantCount(theme);
    std::string name = std::string("Prop_") + ThemeName(theme) + std::to_string(variant);
    auto mesh = ModelKit::Cached(name, [&] {
        ModelGeo g(name);
        PropShape(theme, variant, g);
        return g.Build();
    });
    return ModelKit::MeshObject(parent, name, mesh, PropMats(theme, palette));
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
    m.Ground = ModelKit::MeshObject(m.Root, "Ground", groundMesh,
                                    {Mat("Ground", p.Ground), Mat("GroundAlt", p.GroundAlt)});
    m.RendererCount = 2;

    const float edge = halfRoad + l.ShoulderWidth + 1.5f;
    const int variants = RoadPropVariantCount(theme);
    auto place = [&](float side, int count, bool lowOnly) {
        const float step = l.Length / static_cast<float>(std::max(count, 1));
        for (int i = 0; i < count; ++i) {
            int v = static_cast<int>(rng.Next() * static_cast<float>(variants)) % variants;
            if (lowOnly)
                for (int tries = 0; tries < variants && RoadPropIsTall(theme, v); ++tries)
                    v = (v + 1) % variants;
            if (lowOnly && RoadPropIsTall(theme, v)) continue;
            GameObject* prop = BuildRoadProp(m.Root, theme, v, p);
            // Each prop name gets its index so decor can be found by name within a segment.
            prop->SetName(prop->Name() + "_" + (side < 0.f ? "L" : "R") + std::to_string(i));
            float x =
                side * (edge + rng.Range(0.f, lowOnly ? 2.f : 14.f) + (RoadPropIsTall(theme, v) ? 3.f : 0.f));
            float z = step * (static_cast<float>(i) + rng.Range(0.15f, 0.85f));
            // Street lamps face the road from both sides.
            float yaw = theme == RoadTheme::CityHighway && v == 1 ? (side < 0.f ? 0.f : 180.f)
                                                                  : rng.Range(0.f, 360.f);
            if (theme == RoadTheme::CityHighway && v == 1) x = side * (edge - 0.5f);
            prop->GetTransform().SetLocalPosition(vec3(x, 0.f, z));
            prop->GetTransform().SetLocalEulerAngles(vec3(0.f, yaw, 0.f));
            float s = rng.Range(0.85f, 1.2f);
            prop->GetTransform().SetLocalScale(vec3(s));
            m.Props.push_back(prop);
            ++m.RendererCount;
        }
    };
    place(-1.f, l.FarProps, false);
    place(1.f, l.NearProps, true);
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
