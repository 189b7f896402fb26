#pragma once
// Triangles to draw in an object's local space: positions, texture
// coordinates, per-corner colours. Code may change the lists every frame
// (the water surface does); the renderer reads them when it draws.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace dw {

class Mesh {
public:
    std::vector<Vector3> vertices;  // local units
    std::vector<Vector2> uv;        // 0..1 from the texture's bottom-left, one per vertex (or none)
    std::vector<int> triangles;     // three vertex indices per triangle
    std::vector<Color> colors;      // one per vertex, or none for white

    void Clear();
    // The local box around every vertex; empty for no vertices.
    Bounds localBounds() const;
};

}  // namespace dw
