/*
 * Draws one camera's view of a scene with OpenGL 3.3: opaque toon meshes in instanced batches,
 * then outline hulls, see-through submeshes and particles. Each Render call rebuilds its lists
 * from the scene's RenderWorld: Collect culls and sorts, Stage copies instance data into one
 * buffer in draw order, and the mesh passes address that buffer by index. The passes lean on GL
 * state left by the one before, so their order matters. GPU copies of meshes are kept across
 * frames by mesh id and version. Setup, drawing and destruction all need the GL context to be
 * current.
 */
#include <epoxy/gl.h>  // before SDL, or SDL's GL header wins

#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlShader.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Window.h"

namespace lf {
namespace {

// Outline widths are given in pixels of the 1080-wide reference canvas.
constexpr float ReferenceWidth = 1080.f;
// N.L thresholds of the three tones.
constexpr float ShadowEdge = 0.05f;
constexpr float HighlightEdge = 0.55f;

const char* MeshVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aOutlineNormal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;     // 4..7
layout(location = 8) in vec3 iNormal0;   // normal matrix columns 8..10
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
uniform mat4 uView;
uniform mat4 uProj;
uniform float uOutline;      // pixels; 0 for the body
uniform vec2 uViewportSize;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEye;
void main() {
    mat3 nm = mat3(iNormal0, iNormal1, iNormal2);
    vec4 eye = uView * (iModel * vec4(aPos, 1.0));
    vec4 clip = uProj * eye;
    vNormal = nm * aNormal;
    if (uOutline > 0.0) {
        // Push the hull out along the smoothed normal by a constant number of pixels.
        vec3 n = mat3(uView) * normalize(nm * aOutlineNormal);
        vec2 dir = mat2(uProj) * n.xy;
        float len = length(dir);
        if (len > 1e-5) clip.xy += dir / len * uOutline * 2.0 / uViewportSize * clip.w;
    }
    vColor = aColor;
    vEye = eye.xyz;
    gl_Position = clip;
}
)";

// The tone edges are blended over about a pixel using fwidth, and the floor of 1e-4 keeps the two
// smoothstep limits apart where N.L is constant. Fog factor 1 means clear and 0 means pure fog:
// with start 30 and end 90, a fragment 60 units away gets 0.5. The flat path skips light and
// vertex colour but is still fogged.
const char* MeshFragmentSource = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec3 vEye;
uniform vec3 uToLight;
uniform vec3 uLight;
uniform vec4 uBase;
uniform vec4 uHigh;
uniform vec4 uShadow;
uniform vec2 uEdges;
uniform int uFlat;
uniform vec4 uFlatColor;
uniform vec4 uFogColor;
uniform vec3 uFog;   // start, end, on
out vec4 fragColor;
void main() {
    vec4 c;
    if (uFlat == 1) {
        c = uFlatColor;
    } else {
        float ndl = dot(normalize(vNormal), uToLight);
        float w = max(fwidth(ndl), 1e-4);
        vec4 tone = mix(uShadow, uBase, smoothstep(uEdges.x - w, uEdges.x + w, ndl));
        tone = mix(tone, uHigh, smoothstep(uEdges.y - w, uEdges.y + w, ndl));
        c = vec4(tone.rgb * uLight, tone.a) * vColor;
    }
    if (uFog.z > 0.5) {
        // Per fragment: distances interpolated over a long road quad would fog it wrongly.
        float f = clamp((uFog.y - length(vEye)) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
        c.rgb = mix(uFogColor.rgb, c.rgb, f);
    }
    fragColor = c;
}
)";

// The corner is added in eye space, so quads face the camera whatever its rotation. Corners are -1
// or 1 and are halved here, which makes aSize the full width of the quad.
const char* ParticleVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProj;
out vec2 vCorner;
out vec4 vColor;
out float vDist;
void main() {
    vec4 eye = uView * vec4(aCenter, 1.0);
    eye.xy += aCorner * aSize * 0.5;
    vCorner = aCorner;
    vColor = aColor;
    vDist = length(eye.xyz);
    gl_Position = uProj * eye;
}
)";

// The additive branch multiplies by alpha itself, as its blend function does not, and fades to
// black in fog because adding the fog colour would brighten the scene. The blended branch fades to
// the fog colour instead. Quad corners lie at distance 1.41 from the centre, beyond the rim, and
// are discarded.
const char* ParticleFragmentSource = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in float vDist;
uniform vec4 uFogColor;
uniform vec3 uFog;
uniform int uAdditive;
out vec4 fragColor;
void main() {
    // A round blob with a soft rim.
    float d = length(vCorner);
    float a = vColor.a * (1.0 - smoothstep(0.7, 1.0, d));
    if (a <= 0.003) discard;
    vec3 c = vColor.rgb;
    float f = 1.0;
    if (uFog.z > 0.5) f = clamp((uFog.y - vDist) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    if (uAdditive == 1) fragColor = vec4(c * a * f, 1.0);
    else fragColor = vec4(mix(uFogColor.rgb, c, f), a);
}
)";

// Copied to the GPU byte for byte: 25 floats, 100 bytes. PointInstances relies on this layout,
// with the normal matrix starting at float 16.
struct InstanceData {
    float model[16];
    float normal[9];
};

// Filled by position in Create, so the order of the fields must match the list of names there.
struct MeshUniforms {
    GLint view, proj, outline, viewportSize, toLight, light, base, high, shadow, edges, flat, flatColor,
        fogColor, fog;
};

// Also filled by position in Create.
struct ParticleUniforms {
    GLint view, proj, fogColor, fog, additive;
};

// Four of these make a quad; centre, size and colour repeat and only the corner differs. Create
// takes the attribute offsets from this struct.
struct ParticleVertex {
    glm::vec3 center;
    glm::vec2 corner;
    float size;
    glm::vec4 color;
};

// Frustum planes (Gribb-Hartmann) for sphere-of-bounds culling.
struct Frustum {
    // A point is inside a plane when dot(xyz, point) + w is not negative. The order is left,
    // right, bottom, top, near, far.
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        // glm stores columns, so after transposing t[i] is row i of the matrix. The clip rule -w
        // <= x <= w then becomes row 3 plus or minus row 0, and likewise for y and z.
        glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // Scaling by the normal's length turns the plane values into real distances.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // Tests a box against each plane and rejects it only when it lies wholly behind one. A box
    // near a frustum corner can pass although it is out of view, which costs a draw but loses
    // nothing.
    bool Visible(const MeshBounds& b) const {
        glm::vec3 c = b.Center(), e = b.Extents();
        for (const auto& p : planes) {
            // The reach of the box along the plane normal. For a normal of (1, 0, 0) and extents
            // (2, 1, 1) it is 2: a centre 3 units behind the plane is culled, one 1 unit behind is
            // kept.
            float r = e.x * std::fabs(p.x) + e.y * std::fabs(p.y) + e.z * std::fabs(p.z);
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        }
        return true;
    }
};

}  // namespace

// Holds the GL objects, the mesh cache and the per-frame lists. The lists keep raw pointers into
// the scene, so their entries are good only within the Render call that filled them.
struct Renderer::Impl {
    // A zero vao means nothing has been uploaded; version is the mesh version the buffers were
    // filled from.
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        uint32_t version = 0;
    };
    // Submeshes of one renderer share the same instance index.
    struct Item {
        const Material* material;
        const Mesh* mesh;
        uint32_t subMesh;
        uint32_t instance;  // index into instances
    };
    // A run of items with equal material, mesh and submesh, drawn by one call.
    struct Batch {
        const Material* material;
        const Mesh* mesh;
        uint32_t subMesh;
        uint32_t first;  // into the staging order
        uint32_t count;
    };
    // The distance is measured to the object's origin, so submeshes of one renderer have equal
    // distances.
    struct Blended {
        const Material* material;
        const Mesh* mesh;
        uint32_t subMesh;
        uint32_t instance;
        float distance;
    };
    // Stands for the whole mesh, not a submesh; the renderer is kept for its outline width and
    // colour.
    struct Outlined {
        const MeshRenderer* renderer;
        const Mesh* mesh;
        uint32_t instance;
    };
    // The quad range is known only after sorting, when BuildParticleQuads lays out the vertices.
    struct SystemDraw {
        const ParticleSystem* system;
        float distance;
        uint32_t firstQuad;
        uint32_t quads;
    };

    GLuint meshProgram = 0, particleProgram = 0;
    MeshUniforms mu{};
    ParticleUniforms pu{};
    GLuint instanceBuffer = 0;
    // Counted in instances, not bytes; it never shrinks.
    size_t instanceCapacity = 0;
    GLuint particleVao = 0, particleVbo = 0, particleEbo = 0;
    size_t particleCapacity = 0;  // quads
    // Keyed by Uid because a destroyed mesh is reported by id alone, when there is no object left
    // to ask.
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::vector<uint64_t> retired;

    // Frame scratch, kept between frames so steady play does not allocate.
    std::vector<InstanceData> instances;
    // Element i here is instance i in the GPU buffer.
    std::vector<InstanceData> staging;
    std::vector<Item> items;
    std::vector<Batch> batches;
    std::vector<Outlined> outlined;
    std::vector<Blended> blended;
    std::vector<SystemDraw> systems;
    std::vector<ParticleVertex> particleVerts;
    // Staging holds the batches, then the outlined renderers, then the see-through submeshes. With
    // 10 opaque items, 2 outlines and 3 see-through ones, the outlines start at 10 and the
    // see-through part at 12.
    uint32_t outlineFirst = 0;  // into staging
    uint32_t blendedFirst = 0;

    // The zero checks let a half-built renderer be destroyed, as happens when Create gives up
    // after a failed shader.
    ~Impl() {
        for (auto& [id, g] : meshes) Free(g);
        if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
        if (particleVbo) glDeleteBuffers(1, &particleVbo);
        if (particleEbo) glDeleteBuffers(1, &particleEbo);
        if (particleVao) glDeleteVertexArrays(1, &particleVao);
        if (meshProgram) glDeleteProgram(meshProgram);
        if (particleProgram) glDeleteProgram(particleProgram);
    }

    // Zeroing the handles marks the entry as not uploaded, so a second call does nothing.
    static void Free(GpuMesh& g) {
        if (g.vao) glDeleteVertexArrays(1, &g.vao);
        if (g.vbo) glDeleteBuffers(1, &g.vbo);
        if (g.ebo) glDeleteBuffers(1, &g.ebo);
        g = {};
    }

    // Returns the cached buffers when the version still matches, else refills them under the same
    // GL names. A refill leaves no VAO bound and the array buffer binding changed, so callers bind
    // afterwards, as BindMesh does.
    GpuMesh& Upload(const Mesh& mesh) {
        // A mesh seen for the first time gets an empty entry here, whose zero vao forces the
        // upload.
        GpuMesh& g = meshes[mesh.Uid()];
        if (g.vao && g.version == mesh.Version()) return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ebo);
        }
        mesh.MarkUploaded();
        // Interleaved: position, normal, outline normal, colour (white without colours).
        const size_t n = mesh.VertexCount();
        std::vector<float> data;
        // 3 + 3 + 3 + 4 floats make 13 per vertex, or 52 bytes.
        data.reserve(n * 13);
        for (size_t i = 0; i < n; ++i) {
            const glm::vec3 &p = mesh.Positions()[i], &nn = mesh.Normals()[i], &o = mesh.OutlineNormals()[i];
            glm::vec4 c = mesh.HasColors() ? mesh.Colors()[i] : glm::vec4(1.f);
            data.insert(data.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, o.x, o.y, o.z, c.r, c.g, c.b, c.a});
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        const GLsizei stride = 13 * sizeof(float);
        const GLint sizes[4] = {3, 3, 3, 4};
        size_t offset = 0;
        // The attributes start at bytes 0, 12, 24 and 36. Each pointer call records the array
        // buffer bound at that moment, which must be this mesh's vbo.
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
            offset += static_cast<size_t>(sizes[a]) * sizeof(float);
        }
        // The element buffer binding belongs to the bound VAO, so it has to be made while g.vao is
        // bound; the draws depend on it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.IndexCount() * sizeof(uint32_t)),
                     mesh.Indices().data(), GL_STATIC_DRAW);
        // Only enabled here and set to advance once per instance; PointInstances supplies their
        // addresses before each draw.
        for (GLuint a = 4; a <= 10; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
        // Recorded last, so the entry counts as current only once the data is in place.
        g.version = mesh.Version();
        return g;
    }

    // Points the instance attributes of the bound VAO at one run of the instance buffer.
    static void PointInstances(size_t first) {
        // GL 3.3 has no draw call with a base instance, so a run is selected by moving the
        // attribute pointers. With 100-byte instances, first = 10 gives base 1000, and the normal
        // matrix begins at byte 1064. The instance buffer must be bound to GL_ARRAY_BUFFER, or the
        // pointers would refer to another buffer.
        const GLsizei stride = sizeof(InstanceData);
        size_t base = first * sizeof(InstanceData);
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + c * 4 * sizeof(float)));
        for (GLuint c = 0; c < 3; ++c)
            glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + (16 + c * 3) * sizeof(float)));
    }

    // Grows to the larger of the request and twice the old size, with a floor of 1024 quads. From
    // 1024, a request for 1100 gives 2048 and one for 5000 gives 5000.
    void EnsureParticleCapacity(size_t quads) {
        if (quads <= particleCapacity) return;
        size_t cap = std::max<size_t>(quads, particleCapacity * 2);
        cap = std::max<size_t>(cap, 1024);
        std::vector<uint32_t> idx;
        idx.reserve(cap * 6);
        // The index pattern is the same for any particles, so it is rebuilt only on growth. Quad 1
        // uses vertices 4, 5, 6 and 4, 6, 7.
        for (uint32_t q = 0; q < cap; ++q) {
            uint32_t b = q * 4;
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        // The VAO comes first so that the index buffer is attached to it. Its vertex attributes
        // stay valid, since the storage is replaced under the same buffer name.
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleEbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)),
                     idx.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cap * 4 * sizeof(ParticleVertex)), nullptr,
                     GL_STREAM_DRAW);
        glBindVertexArray(0);
        particleCapacity = cap;
    }

    // What every pass of one frame needs of the camera and the scene.
    struct Frame {
        glm::mat4 view;
        glm::mat4 proj;
        ViewportRect vp;
        RenderSettings settings;
        glm::vec3 camPos;
    };

    // Meshes destroyed since the last frame give back their buffers.
    void RetireMeshes() {
        retired.clear();
        Mesh::TakeRetired(retired);
        // A mesh that was never drawn has no entry, so an unknown id is skipped.
        for (uint64_t id : retired)
            if (auto it = meshes.find(id); it != meshes.end()) {
                Free(it->second);
                meshes.erase(it);
            }
    }

    static void Clear(const ViewportRect& vp, glm::vec4 bg) {
        glViewport(vp.X, vp.Y, vp.Width, vp.Height);
        // glClear ignores the viewport but obeys the scissor, which keeps the clear inside vp and
        // leaves the bars around it alone.
        glScissor(vp.X, vp.Y, vp.Width, vp.Height);
        glEnable(GL_SCISSOR_TEST);
        // The background's own alpha is ignored; the target is cleared opaque.
        glClearColor(bg.r, bg.g, bg.b, 1.f);
        // With depth writes off, glClear would leave the old depth values in place.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Visible renderers into items, one per submesh; see-through submeshes and outlined renderers
    // apart. Opaque items end up sorted by material, mesh and submesh.
    void Collect(const RenderWorld& world, const Frame& f, Stats& stats) {
        // Planes taken from projection times view are in world space, matching the bounds
        // transformed below.
        const Frustum frustum(f.proj * f.view);
        instances.clear();
        items.clear();
        outlined.clear();
        blended.clear();
        for (MeshRenderer* r : world.Renderers()) {
            ++stats.Renderers;
            MeshFilter* filter = r->Filter();
            const Mesh* mesh = filter ? filter->GetMesh() : nullptr;
            // Such a renderer counts in Renderers but not in Visible.
            if (!mesh || mesh->IndexCount() == 0 || r->Materials().empty()) continue;
            const glm::mat4& m = r->GetTransform().LocalToWorld();
            if (!frustum.Visible(mesh->GetBounds().Transformed(m))) continue;
            ++stats.Visible;
            // One record per renderer, however many submeshes it has; the items and the outline
            // refer to it by index.
            const uint32_t inst = static_cast<uint32_t>(instances.size());
            InstanceData& id = instances.emplace_back();
            std::copy_n(glm::value_ptr(m), 16, id.model);
            // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2,
            // 1, 1) a normal's x is halved, not doubled. The shader normalises the result.
            glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
            std::copy_n(glm::value_ptr(nm), 9, id.normal);
            const auto& subs = mesh->SubMeshes();
            for (uint32_t s = 0; s < subs.size(); ++s) {
                if (subs[s].IndexCount == 0) continue;
                const Material* mat = r->MaterialFor(s);
                // The margin keeps an alpha that rounding left just under one in the opaque path:
                // 0.9995 is opaque, 0.99 is see-through.
                if (mat->Color().a < 0.999f)
                    blended.push_back({mat, mesh, s, inst, glm::length(glm::vec3(m[3]) - f.camPos)});
                else
                    items.push_back({mat, mesh, s, inst});
            }
            // Independent of the materials, so a see-through renderer can be outlined too.
            if (r->OutlineEnabled() && r->OutlineWidth() > 0.f) outlined.push_back({r, mesh, inst});
        }
        // Equal keys must end up side by side, because Stage merges only neighbours. Comparing
        // Uids rather than pointers keeps the order independent of memory addresses.
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.material != b.material) return a.material->Uid() < b.material->Uid();
            if (a.mesh != b.mesh) return a.mesh->Uid() < b.mesh->Uid();
            return a.subMesh < b.subMesh;
        });
    }

    // Instances in batch order, then one per outlined renderer, then the see-through ones back to
    // front, uploaded into the instance buffer.
    void Stage() {
        staging.clear();
        batches.clear();
        for (const Item& it : items) {
            // Looking at the last batch is enough because the items are sorted. Items A, A, B give
            // a batch with first 0 and count 2, then one with first 2 and count 1.
            if (batches.empty() || batches.back().material != it.material || batches.back().mesh != it.mesh ||
                batches.back().subMesh != it.subMesh)
                batches.push_back(
                    {it.material, it.mesh, it.subMesh, static_cast<uint32_t>(staging.size()), 0});
            staging.push_back(instances[it.instance]);
            ++batches.back().count;
        }
        outlineFirst = static_cast<uint32_t>(staging.size());
        for (const Outlined& o : outlined) staging.push_back(instances[o.instance]);
        // Must be sorted before staging: DrawBlended pairs entry i with instance blendedFirst + i.
        std::sort(blended.begin(), blended.end(),
                  [](const Blended& a, const Blended& b) { return a.distance > b.distance; });
        blendedFirst = static_cast<uint32_t>(staging.size());
        for (const Blended& b : blended) staging.push_back(instances[b.instance]);

        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // Growing or not, last frame's storage is orphaned so the driver need not wait for it.
        if (staging.size() > instanceCapacity)
            instanceCapacity = std::max(staging.size(), instanceCapacity * 2);
        // Always allocates the full capacity, so the size changes only on growth: 40 instances at
        // first allocate 40, and 50 later allocate 80.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(InstanceData)),
                     nullptr, GL_STREAM_DRAW);
        if (!staging.empty())
            glBufferSubData(GL_ARRAY_BUFFER, 0,
                            static_cast<GLsizeiptr>(staging.size() * sizeof(InstanceData)), staging.data());
    }

    // The mesh program with the frame's camera, light and fog; depth on, back faces culled.
    void BeginMeshes(const RenderWorld& world, const Frame& f) {
        // Light: the scene's first light, else a default sun from above and behind the camera.
        glm::vec3 toLight = glm::normalize(glm::vec3(0.4f, 0.8f, -0.45f));
        glm::vec3 lightScale(1.f);
        if (const Light* l = world.MainLight()) {
            // Direction is the way the light travels, while the shader wants the unit vector
            // towards the light.
            toLight = -glm::normalize(l->Direction());
            // Multiplies all three tones alike, so ambient light brightens the highlight as well
            // as the shadow.
            lightScale = l->Color * l->Intensity + l->Ambient;
        }
        // Set anew on each call, because HandOverToUi leaves depth test and culling off and
        // blending on.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        // Front faces are clockwise here, against the GL default that HandOverToUi puts back.
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        // glUniform calls act on the program in use, so this precedes them all.
        glUseProgram(meshProgram);
        glUniformMatrix4fv(mu.view, 1, GL_FALSE, glm::value_ptr(f.view));
        glUniformMatrix4fv(mu.proj, 1, GL_FALSE, glm::value_ptr(f.proj));
        glUniform2f(mu.viewportSize, static_cast<float>(f.vp.Width), static_cast<float>(f.vp.Height));
        glUniform3fv(mu.toLight, 1, glm::value_ptr(toLight));
        glUniform3fv(mu.light, 1, glm::value_ptr(lightScale));
        glUniform2f(mu.edges, ShadowEdge, HighlightEdge);
        glUniform4fv(mu.fogColor, 1, glm::value_ptr(f.settings.FogColor));
        glUniform3f(mu.fog, f.settings.FogStart, f.settings.FogEnd, f.settings.FogEnabled ? 1.f : 0.f);
        // Start as plain bodies; DrawOutlines switches both values and must put them back.
        glUniform1f(mu.outline, 0.f);
        glUniform1i(mu.flat, 0);
    }

    // Needs the mesh program in use. The values stay until the next call, which lets DrawOpaque
    // skip repeats.
    void SetMaterial(const Material& m) {
        glUniform4fv(mu.base, 1, glm::value_ptr(m.Color()));
        const glm::vec4 h = m.Highlight(), s = m.Shadow();
        glUniform4fv(mu.high, 1, glm::value_ptr(h));
        glUniform4fv(mu.shadow, 1, glm::value_ptr(s));
    }

    // Binds the mesh's arrays with the instance buffer behind them.
    void BindMesh(const Mesh& mesh) {
        // Upload may rebind the array buffer and unbind the VAO, so it has to finish before both
        // bindings are made. The instance buffer is left bound for PointInstances.
        glBindVertexArray(Upload(mesh).vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    }

    // Opaque toon meshes: one instanced draw per batch.
    void DrawOpaque(Stats& stats) {
        // Null at the start, so the first batch sets both. The sort order keeps changes of
        // material and mesh few.
        const Material* boundMaterial = nullptr;
        const Mesh* boundMesh = nullptr;
        for (const Batch& b : batches) {
            if (b.material != boundMaterial) {
                SetMaterial(*b.material);
                boundMaterial = b.material;
            }
            if (b.mesh != boundMesh) {
                BindMesh(*b.mesh);
                boundMesh = b.mesh;
            }
            // Needed even when the mesh stays the same, as each batch starts at another instance.
            PointInstances(b.first);
            const SubMesh& sm = b.mesh->SubMeshes()[b.subMesh];
            // The offset is in bytes: IndexStart 300 means 1200. No base vertex is added, so
            // indices count from the start of the mesh's vertices.
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.IndexCount), GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(sm.IndexStart * sizeof(uint32_t)),
                                    static_cast<GLsizei>(b.count));
            ++stats.Batches;
            ++stats.DrawCalls;
            // 36 indices drawn for 5 instances count as 60 triangles.
            stats.Triangles += static_cast<int>(sm.IndexCount / 3 * b.count);
        }
    }

    // Hit outlines: the back faces of a hull grown by the width, in a flat colour.
    void DrawOutlines(const Frame& f, Stats& stats) {
        if (outlined.empty()) return;
        // With front faces culled, only the far side of the grown hull is drawn. The body already
        // in the depth buffer hides it except at the rim, which is why this pass follows
        // DrawOpaque.
        glCullFace(GL_FRONT);
        glUniform1i(mu.flat, 1);
        // Keeps outlines in proportion to the picture: a width of 4 becomes 2 pixels on a 540-wide
        // viewport.
        const float pixelScale = static_cast<float>(f.vp.Width) / ReferenceWidth;
        for (uint32_t i = 0; i < outlined.size(); ++i) {
            const Outlined& o = outlined[i];
            BindMesh(*o.mesh);
            // Drawn one by one, since width and colour are uniforms and cannot vary within an
            // instanced draw.
            PointInstances(outlineFirst + i);
            glUniform1f(mu.outline, o.renderer->OutlineWidth() * pixelScale);
            glUniform4fv(mu.flatColor, 1, glm::value_ptr(o.renderer->OutlineColor()));
            // Starts at index 0 and covers the whole mesh, all submeshes together.
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(o.mesh->IndexCount()), GL_UNSIGNED_INT,
                                    nullptr, 1);
            ++stats.DrawCalls;
            stats.Triangles += static_cast<int>(o.mesh->TriangleCount());
        }
        // DrawBlended comes next and expects front faces, no hull offset and toon shading.
        glCullFace(GL_BACK);
        glUniform1f(mu.outline, 0.f);
        glUniform1i(mu.flat, 0);
    }

    // See-through materials (base alpha below one): back to front, blended, no depth writes.
    void DrawBlended(Stats& stats) {
        if (blended.empty()) return;
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // The depth test stays on, so opaque meshes still hide what is behind them, but
        // see-through surfaces do not block each other.
        glDepthMask(GL_FALSE);
        for (uint32_t i = 0; i < blended.size(); ++i) {
            const Blended& b = blended[i];
            // Set for every entry: the list is ordered by distance, so neighbours seldom share a
            // material.
            SetMaterial(*b.material);
            BindMesh(*b.mesh);
            PointInstances(blendedFirst + i);
            const SubMesh& sm = b.mesh->SubMeshes()[b.subMesh];
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.IndexCount), GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(sm.IndexStart * sizeof(uint32_t)), 1);
            ++stats.DrawCalls;
            stats.Triangles += static_cast<int>(sm.IndexCount / 3);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Camera-facing quads of every live particle, a system's quads in a row, systems back to front.
    void BuildParticleQuads(const RenderWorld& world, const Frame& f, Stats& stats) {
        systems.clear();
        particleVerts.clear();
        for (ParticleSystem* ps : world.ParticleSystems()) {
            if (ps->ParticleCount() == 0) continue;
            // Measured to the system's own position, even when its particles live in world space.
            const float dist = glm::length(ps->GetTransform().Position() - f.camPos);
            systems.push_back({ps, dist, 0, 0});
        }
        // Systems are ordered as wholes; particles inside one keep their stored order.
        std::sort(systems.begin(), systems.end(),
                  [](const SystemDraw& a, const SystemDraw& b) { return a.distance > b.distance; });
        for (SystemDraw& sd : systems) {
            // Four vertices per quad, so 40 vertices already laid out make this system start at
            // quad 10.
            sd.firstQuad = static_cast<uint32_t>(particleVerts.size() / 4);
            const ParticleSystem& ps = *sd.system;
            const ParticleSystem::Particle* parts = ps.Particles();
            const bool local = ps.SimulationSpace == ParticleSystem::Space::Local;
            const glm::mat4& toWorld = ps.GetTransform().LocalToWorld();
            for (int i = 0; i < ps.ParticleCount(); ++i) {
                const auto& p = parts[i];
                // Local particles follow the system's transform. Only the centre is transformed,
                // so the transform's scale does not change the quad size.
                const glm::vec3 c = local ? glm::vec3(toWorld * glm::vec4(p.Position, 1.f)) : p.Position;
                const float size = ps.CurrentSize(p);
                const glm::vec4 col = ps.CurrentColor(p);
                // The corners go round the quad, as the 0-1-2, 0-2-3 index pattern requires.
                particleVerts.push_back({c, {-1.f, -1.f}, size, col});
                particleVerts.push_back({c, {-1.f, 1.f}, size, col});
                particleVerts.push_back({c, {1.f, 1.f}, size, col});
                particleVerts.push_back({c, {1.f, -1.f}, size, col});
            }
            sd.quads = static_cast<uint32_t>(ps.ParticleCount());
            stats.Particles += ps.ParticleCount();
        }
    }

    // Particles: no depth writes, each system alpha-blended or additive.
    void DrawParticles(const RenderWorld& world, const Frame& f, Stats& stats) {
        BuildParticleQuads(world, f, stats);
        // Leaving early is fine for the GL state, as HandOverToUi sets what the UI needs either
        // way.
        if (particleVerts.empty()) return;
        // Comes before the VAO is bound, because growing unbinds it.
        EnsureParticleCapacity(particleVerts.size() / 4);
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        // Fresh storage each frame, as in Stage, so the driver need not wait for draws still
        // reading the old data.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity * 4 * sizeof(ParticleVertex)),
                     nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(particleVerts.size() * sizeof(ParticleVertex)),
                        particleVerts.data());
        glUseProgram(particleProgram);
        glUniformMatrix4fv(pu.view, 1, GL_FALSE, glm::value_ptr(f.view));
        glUniformMatrix4fv(pu.proj, 1, GL_FALSE, glm::value_ptr(f.proj));
        glUniform4fv(pu.fogColor, 1, glm::value_ptr(f.settings.FogColor));
        glUniform3f(pu.fog, f.settings.FogStart, f.settings.FogEnd, f.settings.FogEnabled ? 1.f : 0.f);
        // Particle quads have no back side to hide. The depth test is still on from BeginMeshes,
        // so meshes in front cover them.
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        for (const SystemDraw& sd : systems) {
            const bool additive = sd.system->BlendMode == ParticleSystem::Blend::Additive;
            // The shader has already multiplied the colour by alpha here, so both factors are one.
            if (additive)
                glBlendFunc(GL_ONE, GL_ONE);
            else
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glUniform1i(pu.additive, additive ? 1 : 0);
            // Six 4-byte indices per quad: firstQuad 10 starts at byte 240.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sd.quads * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<size_t>(sd.firstQuad) * 6 * sizeof(uint32_t)));
            ++stats.DrawCalls;
            stats.Triangles += static_cast<int>(sd.quads * 2);
        }
        glDepthMask(GL_TRUE);
    }

    // The plain 2D state the UI canvas draws in (see the class comment).
    static void HandOverToUi(const ViewportRect& vp) {
        // Runs at the end of every Render call, also when there was no camera and nothing but the
        // clear happened.
        glBindVertexArray(0);
        glUseProgram(0);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glViewport(vp.X, vp.Y, vp.Width, vp.Height);
        glScissor(vp.X, vp.Y, vp.Width, vp.Height);
        glEnable(GL_SCISSOR_TEST);
    }
};

Renderer::Renderer() : impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Renderer::~Renderer() = default;

// Returns null after logging when a shader fails to link or GL reports an error; what was made
// until then is released with r.
std::unique_ptr<Renderer> Renderer::Create() {
    std::unique_ptr<Renderer> r(new Renderer());
    Impl& d = *r->impl;
    std::string error;
    d.meshProgram = GlShader::Link(MeshVertexSource, MeshFragmentSource, error);
    if (!d.meshProgram) {
        Log::Error("Renderer: mesh shader failed: " + error);
        return nullptr;
    }
    d.particleProgram = GlShader::Link(ParticleVertexSource, ParticleFragmentSource, error);
    if (!d.particleProgram) {
        Log::Error("Renderer: particle shader failed: " + error);
        return nullptr;
    }
    GLuint p = d.meshProgram;
    // Listed in the field order of MeshUniforms. A name the linker dropped gives -1, which
    // glUniform calls ignore.
    d.mu = {glGetUniformLocation(p, "uView"),     glGetUniformLocation(p, "uProj"),
            glGetUniformLocation(p, "uOutline"),  glGetUniformLocation(p, "uViewportSize"),
            glGetUniformLocation(p, "uToLight"),  glGetUniformLocation(p, "uLight"),
            glGetUniformLocation(p, "uBase"),     glGetUniformLocation(p, "uHigh"),
            glGetUniformLocation(p, "uShadow"),   glGetUniformLocation(p, "uEdges"),
            glGetUniformLocation(p, "uFlat"),     glGetUniformLocation(p, "uFlatColor"),
            glGetUniformLocation(p, "uFogColor"), glGetUniformLocation(p, "uFog")};
    p = d.particleProgram;
    d.pu = {glGetUniformLocation(p, "uView"), glGetUniformLocation(p, "uProj"),
            glGetUniformLocation(p, "uFogColor"), glGetUniformLocation(p, "uFog"),
            glGetUniformLocation(p, "uAdditive")};

    glGenBuffers(1, &d.instanceBuffer);
    glGenVertexArrays(1, &d.particleVao);
    glGenBuffers(1, &d.particleVbo);
    glGenBuffers(1, &d.particleEbo);
    // The attribute layout is recorded in the VAO once; later frames only replace the buffer's
    // contents.
    glBindVertexArray(d.particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.particleVbo);
    const GLsizei stride = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, center)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, size)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    glBindVertexArray(0);
    // Creates the index buffer and the first vertex storage; the count matches the 4096 vertices
    // reserved below.
    d.EnsureParticleCapacity(1024);

    d.instances.reserve(512);
    d.staging.reserve(512);
    d.items.reserve(512);
    d.batches.reserve(64);
    d.outlined.reserve(32);
    d.blended.reserve(32);
    d.systems.reserve(32);
    d.particleVerts.reserve(4096);
    // GL keeps an error until it is read, so this one check covers all the calls above.
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        Log::Error("Renderer: GL error " + std::to_string(err) + " while setting up");
        return nullptr;
    }
    return r;
}

// The bars are cleared first, then the scene is drawn into the game viewport with its main camera.
void Renderer::Render(Window& window, Scene& scene) {
    window.ClearBars();
    Render(scene, window.GameViewport(), nullptr);
}

// A null camera means the scene's main one. Statistics restart with each call, so after two calls
// they describe the second only.
void Renderer::Render(Scene& scene, const ViewportRect& vp, Camera* camera) {
    Impl& d = *impl;
    stats = {};
    lastViewport = vp;
    d.RetireMeshes();

    // Find rather than Of, so drawing a scene does not add a render world to it.
    RenderWorld* world = RenderWorld::Find(&scene);
    if (!camera && world) camera = world->MainCamera();
    const RenderSettings settings = world ? world->Settings : RenderSettings{};
    // The scene's background wins over the camera's; with neither, the view is cleared to black.
    const glm::vec4 bg = settings.BackgroundColor
                             ? *settings.BackgroundColor
                             : (camera ? camera->BackgroundColor : glm::vec4(0, 0, 0, 1));
    Impl::Clear(vp, bg);

    // An empty viewport would make the shader divide by zero in the outline offset.
    if (camera && world && vp.Width > 0 && vp.Height > 0) {
        // Told before the matrices are read below, so they can take this viewport's size into
        // account.
        camera->SetPixelSize(vp.Width, vp.Height);
        const Impl::Frame frame{camera->ViewMatrix(), camera->ProjectionMatrix(), vp, settings,
                                camera->GetTransform().Position()};
        // Collect fills the lists that Stage sorts and uploads, and BeginMeshes sets the state the
        // mesh passes share. Opaque meshes go first to fill the depth buffer that the later passes
        // test against.
        d.Collect(*world, frame, stats);
        d.Stage();
        d.BeginMeshes(*world, frame);
        d.DrawOpaque(stats);
        d.DrawOutlines(frame, stats);
        d.DrawBlended(stats);
        d.DrawParticles(*world, frame, stats);
    }
    Impl::HandOverToUi(vp);
}

}  // namespace lf
