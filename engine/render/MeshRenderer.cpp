/*
 * Projects the vertices of the object's MeshFilter to pixels and submits them as one textured,
 * tinted triangle list. Draw refills scratch_ on each call that has something to draw, so edits to
 * the mesh need no notification; vertex z is dropped on the way.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/CameraView.h"
#include "engine/render/DrawContext.h"
#include "engine/render/MeshFilter.h"

namespace dw {

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) return {};
    const Bounds local = filter->mesh().localBounds();
    // No vertices means empty bounds, not a zero-sized box at the object.
    if (local.empty) return {};
    return BoundsOfLocalRect({local.min.x, local.min.y, local.max.x - local.min.x, local.max.y - local.min.y});
}

void MeshRenderer::Draw(DrawContext& ctx, const CameraView& view) {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || color.a <= 0) return;
    const Mesh& mesh = filter->mesh();
    if (mesh.vertices.empty() || mesh.triangles.size() < 3) return;
    const Affine2 toPixels = LocalToPixels(view);
    // A list of the wrong length is ignored whole: 3 uvs for 4 vertices give every corner {0, 0},
    // and indexing stays in range.
    const bool hasUv = mesh.uv.size() == mesh.vertices.size();
    const bool hasColors = mesh.colors.size() == mesh.vertices.size();
    scratch_.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vertex2D& v = scratch_[i];
        v.position = toPixels.Apply({mesh.vertices[i].x, mesh.vertices[i].y});
        v.color = hasColors ? mesh.colors[i] * color : color;
        // Mesh coordinates start at the texture's bottom-left, the renderer's at its top-left.
        v.uv = hasUv ? Vector2{mesh.uv[i].x, 1.0f - mesh.uv[i].y} : Vector2{0, 0};
    }
    ctx.DrawGeometry(texture.get(), scratch_, mesh.triangles);
}

}  // namespace dw
