#pragma once
// An axis-aligned box in world units: what a collider covers in the world.
#include "engine/core/Math.h"

namespace dw {

struct Bounds2D {
    Vector2 center;  // world units
    Vector2 size;    // full width and height, world units

    Vector2 extents() const { return size * 0.5f; }
    Vector2 min() const { return center - extents(); }
    Vector2 max() const { return center + extents(); }
    bool Contains(Vector2 p) const {
        const Vector2 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
    bool operator==(const Bounds2D&) const = default;
};

}  // namespace dw
