#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/UiGeometry.h"

namespace lf {

class Canvas;
class FontAtlas;
class GameObject;
class Image;
class Label;
class SpriteAtlas;
struct UiTexture;

// Draws a canvas tree after the 3D pass: one vertex buffer per frame, one draw call per run of
// graphics sharing a texture (tree order is kept, so batches split where textures alternate).
// Geometry is built on the CPU (BuildGeometry works headless); GL objects are made on the first
// Draw. Buffers keep their capacity, so steady frames do not allocate.
class UIRenderer {
public:
    struct Vertex {
        glm::vec2 pos;  // canvas units
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct Batch {
        const UiTexture* texture;
        uint32_t first;
        uint32_t count;
    };

    UIRenderer();
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // Flat images (no sprite) sample this atlas' white region; without one, a 1-pixel texture.
    void SetDefaultAtlas(const SpriteAtlas* atlas) { defaultAtlas = atlas; }

    // Sets the canvas viewport, builds the geometry and draws it into the bound framebuffer.
    void Draw(Canvas& canvas, const UiViewport& viewport);
    void BuildGeometry(const Canvas& canvas);

    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<Batch>& Batches() const { return batches; }
    // Releases GL objects; call while the context is still current.
    void ReleaseGl();

private:
    void Walk(const GameObject* go, const UiFrame& parent, float alpha, float canvasScale);
    void EmitFocusRing(const UiRect& rect);
    void EmitImage(const Image& image, const UiFrame& frame, float alpha);
    void EmitLabel(const Label& label, const UiFrame& frame, float alpha, float canvasScale);
    void EmitText(const Label& label, const FontAtlas& font, const UiFrame& frame, glm::vec2 offset,
                  glm::vec4 color, float unit);
    void Quad(const UiTexture* tex, const UiFrame& f, glm::vec2 lo, glm::vec2 hi, glm::vec4 uv,
              glm::vec4 color);
    void Tri(const UiTexture* tex, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 ua, glm::vec2 ub,
             glm::vec2 uc, glm::vec4 color);
    void UseTexture(const UiTexture* tex);
    unsigned TextureFor(const UiTexture& tex);
    bool EnsureGl();

    const SpriteAtlas* defaultAtlas = nullptr;
    UiTexture* fallbackWhite;
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;

    struct GlTexture {
        unsigned name = 0;
        uint32_t version = 0;
    };
    std::unordered_map<uint64_t, GlTexture> glTextures;
    unsigned program = 0, vao = 0, vbo = 0;
    int uScale = -1, uOffset = -1, uTex = -1;
    size_t vboCapacity = 0;
    bool glFailed = false;
};

}  // namespace lf
