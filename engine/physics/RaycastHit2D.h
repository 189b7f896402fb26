#pragma once
// What Physics2D::Raycast found: the first collider along the ray, or nothing.
#include "engine/core/Math.h"

namespace dw {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // null: nothing was hit
    Vector2 point;                   // world point of the hit
    Vector2 normal;                  // surface normal at the hit, unit length
    float distance = 0;              // world units from the origin to the hit
    float fraction = 0;              // distance / the distance asked for (0..1; rays are cut at 1e6 units)

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace dw
