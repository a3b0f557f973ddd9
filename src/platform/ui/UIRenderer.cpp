/*
 * Draws a canvas by rebuilding its triangles on each Draw, uploading them into one vertex buffer
 * and issuing a draw call per run of equal textures. Walk hands frame and alpha down the object
 * tree, and the Emit methods turn components into quads in canvas units. The order of the vertex
 * list is the paint order, since depth testing is off. GL objects are made at the first Draw that
 * has something to show, and textures are uploaded again when their version changes. ReleaseGl
 * frees the GL side and needs the context to be current.
 */
#include <epoxy/gl.h>

#include "platform/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/GlShader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIFocusNavigator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAtlas.h"

namespace lf {
namespace {
constexpr float TwoPi = 6.2831853f;

// Vertices arrive in canvas units; uScale and uOffset take them to clip space, so the geometry
// code needs no viewport arithmetic.
const char* VertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScale;
uniform vec2 uOffset;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos * uScale + uOffset, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";
const char* FragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() { outColor = texture(uTex, vUv) * vColor; }
)";

// Where a ray from the centre, at angle a clockwise from straight up, leaves a box of half size h.
glm::vec2 BoxEdge(float a, glm::vec2 h) {
    // Sine for x and cosine for y make angle 0 point up. The huge value stands for a side the ray
    // never reaches. With h (4, 2), 90 degrees gives (4, 0) and 45 degrees gives (2, 2), where the
    // top edge is met first.
    glm::vec2 d{std::sin(a), std::cos(a)};
    float tx = std::fabs(d.x) > 1e-6f ? h.x / std::fabs(d.x) : 1e30f;
    float ty = std::fabs(d.y) > 1e-6f ? h.y / std::fabs(d.y) : 1e30f;
    return d * std::min(tx, ty);
}
}  // namespace

UIRenderer::UIRenderer() : fallbackWhite(new UiTexture()) {
    fallbackWhite->Resize(1, 1);
    // All bytes at 255 give opaque white, so a sample leaves the vertex colour unchanged.
    std::fill(fallbackWhite->pixels.begin(), fallbackWhite->pixels.end(), uint8_t{255});
    vertices.reserve(6 * 1024);
    batches.reserve(64);
}

UIRenderer::~UIRenderer() {
    // Frees only the CPU-side texture; GL names are freed in ReleaseGl, not here.
    delete fallbackWhite;
}

// Compares with the last batch only, because merging with an earlier one would change the paint
// order: textures A, B, A make three batches.
void UIRenderer::UseTexture(const UiTexture* tex) {
    if (batches.empty() || batches.back().texture != tex)
        batches.push_back({tex, static_cast<uint32_t>(vertices.size()), 0});
}

void UIRenderer::Tri(const UiTexture* tex, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 ua, glm::vec2 ub,
                     glm::vec2 uc, glm::vec4 color) {
    // Must come before the vertices are added: a new batch records the current vertex count as its
    // first vertex.
    UseTexture(tex);
    vertices.push_back({a, ua, color});
    vertices.push_back({b, ub, color});
    vertices.push_back({c, uc, color});
    batches.back().count += 3;
}

// lo and hi are in the frame's local space and each corner is mapped to the canvas separately. The
// two triangles share the diagonal a-c.
void UIRenderer::Quad(const UiTexture* tex, const UiFrame& f, glm::vec2 lo, glm::vec2 hi, glm::vec4 uv,
                      glm::vec4 color) {
    // uv.y is the top row of the region, so the quad's top (hi.y) takes it.
    const glm::vec2 a = f.ToCanvas(lo), b = f.ToCanvas({hi.x, lo.y}), c = f.ToCanvas(hi),
                    d = f.ToCanvas({lo.x, hi.y});
    const glm::vec2 ua{uv.x, uv.w}, ub{uv.z, uv.w}, uc{uv.z, uv.y}, ud{uv.x, uv.y};
    Tri(tex, a, b, c, ua, ub, uc, color);
    Tri(tex, a, c, d, ua, uc, ud, color);
}

void UIRenderer::EmitFocusRing(const UiRect& rect) {
    // Over everything else: a bright band with a dark rim outside, seen on light and dark art.
    const Sprite* s = defaultAtlas ? defaultAtlas->White() : nullptr;
    const UiTexture* tex = s ? s->Texture : fallbackWhite;
    const glm::vec4 uv = s ? s->Uv : glm::vec4(0.f, 0.f, 1.f, 1.f);
    // The rectangle is already in canvas units, so a default frame is used instead of the button's
    // own.
    const UiFrame canvasFrame{};
    // Sorting the corners keeps the ring outside even for a rectangle with a negative size.
    const glm::vec2 lo = glm::min(rect.min, rect.Max()), hi = glm::max(rect.min, rect.Max());
    auto band = [&](float inset, float width, glm::vec4 color) {
        // Bottom and top strips take the corners and the side strips fit between them. Overlapping
        // strips would show darker corners in the translucent rim.
        const glm::vec2 a = lo - glm::vec2(inset + width), b = hi + glm::vec2(inset + width);
        const glm::vec2 c = lo - glm::vec2(inset), d = hi + glm::vec2(inset);
        Quad(tex, canvasFrame, {a.x, a.y}, {b.x, c.y}, uv, color);  // bottom
        Quad(tex, canvasFrame, {a.x, d.y}, {b.x, b.y}, uv, color);  // top
        Quad(tex, canvasFrame, {a.x, c.y}, {c.x, d.y}, uv, color);  // left
        Quad(tex, canvasFrame, {d.x, c.y}, {b.x, d.y}, uv, color);  // right
    };
    // The rim covers 14 to 18 units outside the rectangle and the bright band 4 to 14, so they
    // meet without overlap and leave a gap of 4 around the button.
    band(14.f, 4.f, {0.08f, 0.08f, 0.1f, 0.9f});
    band(4.f, 10.f, {1.f, 0.86f, 0.2f, 1.f});
}

void UIRenderer::BuildGeometry(const Canvas& canvas) {
    // A glyph shown for the first time may grow its atlas, which moves the glyphs emitted before it:
    // then the tree is walked once more (with every glyph in place, nothing grows again).
    for (int pass = 0; pass < 2; ++pass) {
        const uint64_t layout = FontAtlas::LayoutVersion();
        vertices.clear();
        batches.clear();
        Walk(canvas.GetGameObject(), Canvas::RootFrame(), 1.f, canvas.ScaleFactor());
        // Emitted after the walk so it lands on top, and inside the pass because a second pass
        // clears its vertices too.
        if (const auto* nav = canvas.GetGameObject()->GetComponent<UIFocusNavigator>(); nav && nav->RingVisible())
            EmitFocusRing(nav->FocusRect());
        if (FontAtlas::LayoutVersion() == layout) break;
    }
}

// frame and alpha are passed by value, so what an object changes reaches its children and not its
// siblings.
void UIRenderer::Walk(const GameObject* go, const UiFrame& parent, float alpha, float canvasScale) {
    if (!go->ActiveInHierarchy()) return;
    UiFrame frame = parent;
    const RectTransform* rt = go->GetComponent<RectTransform>();
    // The canvas's own object keeps the root frame it was given.
    if (rt && !go->GetComponent<Canvas>()) frame = rt->ResolveFrame(parent);
    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
    for (auto& c : go->Components())
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->Enabled()) alpha *= g->Alpha;
    if (alpha <= 0.f) return;
    if (rt) {
        for (auto& c : go->Components()) {
            if (!c->Enabled()) continue;
            // Applied during the walk, ahead of the components after it and all child objects, so
            // what those emit comes after the look is set.
            if (auto* b = dynamic_cast<Button*>(c.get())) b->ApplyLook();
            if (auto* img = dynamic_cast<const Image*>(c.get()))
                EmitImage(*img, frame, alpha);
            else if (auto* label = dynamic_cast<const Label*>(c.get()))
                EmitLabel(*label, frame, alpha, canvasScale);
        }
    }
    for (size_t i = 0; i < go->ChildCount(); ++i) Walk(go->Child(i), frame, alpha, canvasScale);
}

void UIRenderer::EmitImage(const Image& img, const UiFrame& f, float alpha) {
    glm::vec4 color = img.Color * img.Tint;
    color.a *= alpha;
    if (color.a <= 0.f) return;
    const Sprite* s = img.SpriteRef;
    // Without a sprite of its own the image uses the atlas's white one, and without an atlas the 1
    // x 1 texture, so plain colours take the same path as art.
    if (!s && defaultAtlas) s = defaultAtlas->White();
    const UiTexture* tex = s ? s->Texture : fallbackWhite;
    const glm::vec4 uv = s ? s->Uv : glm::vec4(0.f, 0.f, 1.f, 1.f);
    const glm::vec2 lo = f.local.min, hi = f.local.Max();

    // A sliced image without a sized sprite falls through to the plain quad at the end.
    if (img.ImageType == Image::Type::Sliced && s && s->PixelSize.x > 0 && s->PixelSize.y > 0) {
        // Borders (l, b, r, t) stay at their pixel size times BorderScale, shrunk if the rect is small.
        glm::vec4 b = s->Border * img.BorderScale;
        const glm::vec2 size = hi - lo;
        // Borders of 20 + 20 on a rectangle 30 wide give fx 0.75: each shrinks to 15, the middle
        // column gets no width and its cells are skipped below.
        const float fx = (b.x + b.z) > size.x && b.x + b.z > 0.f ? size.x / (b.x + b.z) : 1.f;
        const float fy = (b.y + b.w) > size.y && b.y + b.w > 0.f ? size.y / (b.y + b.w) : 1.f;
        b *= glm::vec4(fx, fy, fx, fy);
        const float xs[4] = {lo.x, lo.x + b.x, hi.x - b.z, hi.x};
        const float ys[4] = {lo.y, lo.y + b.y, hi.y - b.w, hi.y};
        // Texture size of one sprite pixel. The coordinates below use the unscaled Border, because
        // BorderScale and shrinking change the size on the canvas, not which part of the art is
        // shown.
        const glm::vec2 du = glm::vec2(uv.z - uv.x, uv.w - uv.y) / glm::vec2(s->PixelSize);
        const float us[4] = {uv.x, uv.x + s->Border.x * du.x, uv.z - s->Border.z * du.x, uv.z};
        // v runs top-down: the bottom edge is uv.w.
        const float vs[4] = {uv.w, uv.w - s->Border.y * du.y, uv.y + s->Border.w * du.y, uv.y};
        // Rows run bottom to top. Corners keep the border size, while the edges and the middle
        // stretch to fill the rest.
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                    Quad(tex, f, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1], us[i + 1], vs[j]},
                         color);
        return;
    }
    if (img.ImageType == Image::Type::Filled) {
        const float amount = std::clamp(img.FillAmount, 0.f, 1.f);
        if (amount <= 0.f) return;
        if (img.Fill == Image::FillMethod::Horizontal) {
            // Position and texture are cut by the same share, so the art is uncovered from the
            // left, not squeezed: 0.25 of a width of 200 shows its first 50 units.
            const float x = lo.x + (hi.x - lo.x) * amount;
            Quad(tex, f, lo, {x, hi.y}, {uv.x, uv.y, uv.x + (uv.z - uv.x) * amount, uv.w}, color);
            return;
        }
        // Radial: clockwise from the top, a fan through every box corner inside the sweep.
        const glm::vec2 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
        // Maps a local point to the texture, with v flipped because its top row is uv.y. The small
        // floor avoids dividing by zero on an empty rectangle.
        auto uvAt = [&](glm::vec2 p) {
            glm::vec2 t = (p - lo) / glm::max(hi - lo, glm::vec2(1e-6f));
            return glm::vec2(uv.x + (uv.z - uv.x) * t.x, uv.w + (uv.y - uv.w) * t.y);
        };
        const float end = amount * TwoPi;
        // Angle from straight up to the top right corner: 45 degrees for a square, which puts the
        // stops at 45, 135, 225 and 315. The other three follow by symmetry.
        const float corner = std::atan2(h.x, h.y);
        const float stops[4] = {corner, TwoPi * 0.5f - corner, TwoPi * 0.5f + corner, TwoPi - corner};
        float a = 0.f;
        glm::vec2 prev = c + BoxEdge(0.f, h);
        for (int i = 0; i <= 4; ++i) {
            // Stops past the end are clamped to it. Half of a square gives slices ending at 45,
            // 135 and 180 degrees; the clamped third stop reaches the end and the loop breaks.
            const float next = i < 4 ? std::min(stops[i], end) : end;
            if (next <= a) continue;
            const glm::vec2 p = c + BoxEdge(next, h);
            Tri(tex, f.ToCanvas(c), f.ToCanvas(prev), f.ToCanvas(p), uvAt(c), uvAt(prev), uvAt(p), color);
            prev = p;
            a = next;
            if (a >= end) break;
        }
        return;
    }
    Quad(tex, f, lo, hi, uv, color);
}

void UIRenderer::EmitLabel(const Label& label, const UiFrame& f, float alpha, float canvasScale) {
    if (label.Text.empty() || label.WantedSize() <= 0.f) return;
    // Fitted with the same canvasScale as the drawing below, since the glyph atlas chosen depends
    // on it.
    const float size = label.ShrinkToFit ? TextLayout::FitFontSize(label.Text, label.WantedSize(), label.OutlineWidth,
                                                                   f.local.size, canvasScale)
                                         : label.WantedSize();
    const int px = FontAtlas::QuantizePixelSize(size * canvasScale);
    const FontAtlas* font = FontAtlas::Shared(px);
    if (!font) return;
    // Turns atlas pixels back into canvas units, which cancels the rounding of px. Size 20 drawn
    // from a 40 pixel atlas gives 0.5.
    const float unit = size / static_cast<float>(px);
    glm::vec4 color = label.Color * label.Tint;
    color.a *= alpha;
    if (color.a <= 0.f) return;
    if (label.OutlineWidth > 0.f && label.OutlineColor.a > 0.f) {
        glm::vec4 oc = label.OutlineColor;
        // The outline fades with the text, and fully transparent text has already returned without
        // one.
        oc.a *= color.a;
        const float w = label.OutlineWidth;
        // Eight shifted copies form the outline, and the text goes over them last. The diagonals
        // use 0.7 so they lie about as far out as the straight ones. An outlined label therefore
        // costs nine times the quads.
        const glm::vec2 dirs[8] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                   {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
        for (glm::vec2 d : dirs) EmitText(label, *font, f, d * w, oc, unit);
    }
    EmitText(label, *font, f, {0.f, 0.f}, color, unit);
}

void UIRenderer::EmitText(const Label& label, const FontAtlas& font, const UiFrame& f, glm::vec2 offset,
                          glm::vec4 color, float unit) {
    const std::string_view text = label.Text;
    // The alignment value is read as a grid of three columns: 5 gives column 2 and row 1, so hFrac
    // 1 (right) and vFrac 0.5 (centre).
    const int align = static_cast<int>(label.Alignment);
    const float hFrac = (align % 3) * 0.5f, vFrac = (align / 3) * 0.5f;
    int lines = 1;
    // Adds one per line break, which matches the loop below: text ending in a break has an empty
    // last line that still takes height.
    for (char ch : text) lines += ch == '\n';
    const float lineH = font.LineHeight() * unit;
    const glm::vec2 lo = f.local.min, hi = f.local.Max();
    // vFrac 0 = top, 0.5 = centre, 1 = bottom.
    float top = hi.y - ((hi.y - lo.y) - lines * lineH) * vFrac;
    size_t start = 0;
    // The <= lets that empty last line run; after it, start is one past the size and the loop
    // ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const float w = font.MeasureLine(line) * unit;
        float x = lo.x + ((hi.x - lo.x) - w) * hFrac;
        for (size_t i = 0; i < line.size();) {
            // The loop header has no step: NextCodepoint has to move i on. It does so before the
            // null check, so a missing glyph is skipped and takes no room.
            const FontAtlas::Glyph* g = font.Find(FontAtlas::NextCodepoint(line, i));
            if (!g) continue;
            // A glyph without width emits no quad but still advances x.
            if (g->size.x > 0.f) {
                // Glyph quads hang down from the line's shared top edge.
                const glm::vec2 gl{x, top - g->size.y * unit};
                Quad(&font.Texture(), f, gl + offset, glm::vec2(x + g->size.x * unit, top) + offset, g->uv,
                     color);
            }
            x += g->advance * unit;
        }
        top -= lineH;
        start = end + 1;
    }
}

// Builds the program and buffers once. A shader failure sets glFailed, so the error is logged a
// single time and later draws give up early.
bool UIRenderer::EnsureGl() {
    if (program) return true;
    if (glFailed) return false;
    std::string error;
    program = GlShader::Link(VertexSource, FragmentSource, error);
    if (!program) {
        Log::Error("UI shader failed; the UI will not be drawn: " + error);
        glFailed = true;
        return false;
    }
    uScale = glGetUniformLocation(program, "uScale");
    uOffset = glGetUniformLocation(program, "uOffset");
    uTex = glGetUniformLocation(program, "uTex");
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    // Bound before the attribute calls, because each of them stores the currently bound buffer in
    // the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

// Keeps one GL texture per id and uploads again into the same name when the version differs. A
// cached texture is returned without being bound, so the caller binds the result.
unsigned UIRenderer::TextureFor(const UiTexture& tex) {
    GlTexture& t = glTextures[tex.id];
    if (t.name && t.version == tex.version) return t.name;
    if (!t.name) glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    // Pixel rows are packed without padding. With GL's default alignment of 4, a one-channel
    // texture 5 wide would be read in steps of 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool alpha = tex.format == UiTexture::Format::Alpha;
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, tex.width, tex.height, 0, alpha ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, tex.pixels.data());
    // One channel samples as white with that coverage, so the shader needs no second path.
    const GLint swizzle[4] = {alpha ? GL_ONE : GL_RED, alpha ? GL_ONE : GL_GREEN, alpha ? GL_ONE : GL_BLUE,
                              alpha ? GL_RED : GL_ALPHA};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    // The default minifying filter expects mipmaps, and none are uploaded here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.version = tex.version;
    return t.name;
}

void UIRenderer::Draw(Canvas& canvas, const UiViewport& vp) {
    // Set before the walk, which passes the canvas's scale factor down to choose font sizes.
    canvas.SetViewport(vp);
    BuildGeometry(canvas);
    // EnsureGl is tested last, so an empty canvas or viewport creates no GL objects.
    if (vertices.empty() || vp.width <= 0.f || vp.height <= 0.f || !EnsureGl()) return;

    glViewport(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.width),
               static_cast<GLsizei>(vp.height));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one, so the target's alpha builds up as coverage: 0.5
    // over 0.5 gives 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program);
    // canvas -> screen pixel -> NDC of the viewport
    const float s = canvas.ScaleFactor();
    const glm::vec2 o = canvas.ScreenOrigin();
    // At scale 2 in a viewport 800 wide with the origin at its left edge, canvas x 200 becomes 200
    // * 4 / 800 - 1 = 0, the middle.
    glUniform2f(uScale, 2.f * s / vp.width, 2.f * s / vp.height);
    glUniform2f(uOffset, 2.f * (o.x - vp.x) / vp.width - 1.f, 2.f * (o.y - vp.y) / vp.height - 1.f);
    glUniform1i(uTex, 0);
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const size_t bytes = vertices.size() * sizeof(Vertex);
    if (bytes > vboCapacity) {
        // At least doubles, so a slowly growing UI does not reallocate at each draw. The upload
        // below needs the storage to hold all the bytes.
        vboCapacity = std::max(bytes, vboCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    for (const Batch& b : batches) {
        glBindTexture(GL_TEXTURE_2D, TextureFor(*b.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    }
    // Sets fixed values and does not restore what the caller had: blending ends up off and depth
    // testing on.
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

void UIRenderer::ReleaseGl() {
    for (auto& [id, t] : glTextures)
        if (t.name) glDeleteTextures(1, &t.name);
    glTextures.clear();
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (program) glDeleteProgram(program);
    // Zeroed names make the next Draw build everything again, and a zero capacity makes it
    // allocate storage for the new buffer.
    vbo = vao = program = 0;
    vboCapacity = 0;
}

}  // namespace lf
