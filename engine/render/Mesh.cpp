/*
 * Empties a mesh's lists together and measures the box around its vertices.
 */
#include "engine/render/Mesh.h"

namespace dw {

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    triangles.clear();
    colors.clear();
}

Bounds Mesh::localBounds() const {
    Bounds b;
    for (const Vector3& v : vertices) b.Encapsulate(v);
    return b;
}

}  // namespace dw
