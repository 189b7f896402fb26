#pragma once
// A 2D affine map, used to place things on screen: p' = axisX * p.x + axisY * p.y + origin.
// Screen pixels have their origin at the top-left with y growing down.
#include "engine/core/Math.h"

namespace dw {

struct Affine2 {
    Vector2 axisX{1, 0};   // where the local unit x lands (relative to origin)
    Vector2 axisY{0, 1};   // where the local unit y lands
    Vector2 origin{0, 0};  // where the local origin lands

    Vector2 Apply(Vector2 p) const { return {axisX.x * p.x + axisY.x * p.y + origin.x, axisX.y * p.x + axisY.y * p.y + origin.y}; }
    // this(other(p)).
    Affine2 operator*(const Affine2& o) const {
        return {{axisX.x * o.axisX.x + axisY.x * o.axisX.y, axisX.y * o.axisX.x + axisY.y * o.axisX.y},
                {axisX.x * o.axisY.x + axisY.x * o.axisY.y, axisX.y * o.axisY.x + axisY.y * o.axisY.y},
                Apply(o.origin)};
    }
};

}  // namespace dw
