/*
 * Bakes placed copies of source meshes into per-submesh vertex and index lists, then joins those
 * lists into one mesh. Both Add overloads end in the Part version, which transforms the vertices
 * at once, so the source mesh isn't needed afterwards. Build only reads the collected pieces, so
 * more parts can be added and the mesh built again.
 */
#include "platform/render/MeshBuilder.h"

#include "platform/core/MathUtil.h"

namespace lf {

MeshBuilder& MeshBuilder::Add(const Mesh& mesh, glm::vec3 offset, glm::vec3 eulerDegrees, glm::vec3 scale) {
    Part part;
    part.Offset = offset;
    part.Rotation = QuatFromEuler(eulerDegrees);
    part.Scale = scale;
    return Add(mesh, part);
}

MeshBuilder& MeshBuilder::Add(const Mesh& mesh, const Part& part) {
    // A negative submesh goes to 0. Using submesh 2 first also creates empty pieces 0 and 1, which
    // Build keeps as ranges with no indices so that later submesh numbers still match their
    // materials.
    size_t sub = static_cast<size_t>(std::max(part.SubMesh, 0));
    if (pieces.size() <= sub) pieces.resize(sub + 1);
    Piece& piece = pieces[sub];
    const uint32_t base = static_cast<uint32_t>(piece.positions.size());

    glm::mat4 m = glm::translate(glm::mat4(1.f), part.Offset) * glm::mat4_cast(part.Rotation) *
                  glm::scale(glm::mat4(1.f), part.Scale);
    // The inverse transpose keeps normals perpendicular to their faces when the scale differs per
    // axis.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    // A mirroring scale flips the winding: swap two corners of every triangle back.
    bool mirrored = glm::determinant(glm::mat3(m)) < 0.f;

    bool tinted = part.Tint.has_value() || mesh.HasColors() || !piece.colors.empty();
    // Colours must be absent or one per vertex. When the first coloured part joins a piece, the
    // vertices already there are filled in as white, and from then on untinted parts add white
    // too.
    if (tinted && piece.colors.size() < base) piece.colors.resize(base, glm::vec4(1.f));

    for (size_t v = 0; v < mesh.VertexCount(); ++v) {
        piece.positions.push_back(glm::vec3(m * glm::vec4(mesh.Positions()[v], 1.f)));
        piece.normals.push_back(glm::normalize(nm * mesh.Normals()[v]));
        if (tinted) {
            glm::vec4 c = mesh.HasColors() ? mesh.Colors()[v] : glm::vec4(1.f);
            piece.colors.push_back(part.Tint ? c * *part.Tint : c);
        }
    }
    const auto& idx = mesh.Indices();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        piece.indices.push_back(base + idx[t]);
        piece.indices.push_back(base + idx[mirrored ? t + 2 : t + 1]);
        piece.indices.push_back(base + idx[mirrored ? t + 1 : t + 2]);
    }
    ++parts;
    return *this;
}

std::shared_ptr<Mesh> MeshBuilder::Build() const {
    std::vector<glm::vec3> pos, nor;
    std::vector<glm::vec4> col;
    std::vector<uint32_t> idx;
    std::vector<SubMesh> subs;
    bool anyColor = false;
    for (auto& p : pieces) anyColor = anyColor || !p.colors.empty();
    for (auto& p : pieces) {
        uint32_t base = static_cast<uint32_t>(pos.size());
        SubMesh sm{static_cast<uint32_t>(idx.size()), static_cast<uint32_t>(p.indices.size())};
        pos.insert(pos.end(), p.positions.begin(), p.positions.end());
        nor.insert(nor.end(), p.normals.begin(), p.normals.end());
        if (anyColor) {
            if (p.colors.empty())
                col.resize(pos.size(), glm::vec4(1.f));
            else
                col.insert(col.end(), p.colors.begin(), p.colors.end());
        }
        // Indices are local to their piece, so they shift by the vertices already joined: after a
        // piece of 8 vertices, index 3 becomes 11.
        for (uint32_t i : p.indices) idx.push_back(base + i);
        subs.push_back(sm);
    }
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetData(std::move(pos), std::move(nor), std::move(idx), std::move(col), std::move(subs));
    return mesh;
}

}  // namespace lf
