#pragma once
// What one camera sees on one target, frozen for a drawing pass: the world
// point at the centre, pixels per world unit, the target size and the layers
// it draws. Maps world units (y up) to target pixels (origin top-left, y down).
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"

namespace dw {

struct CameraView {
    Vector2 center;             // world units
    float pixelsPerUnit = 72;   // target pixels per world unit
    int width = 0, height = 0;  // target pixels
    int cullingMask = -1;       // layer bits drawn

    Vector2 WorldToPixel(Vector2 world) const {
        return {(world.x - center.x) * pixelsPerUnit + width * 0.5f, height * 0.5f - (world.y - center.y) * pixelsPerUnit};
    }
    // The same map as an affine transform (for placing sprites and text).
    Affine2 WorldToPixelMap() const {
        return {{pixelsPerUnit, 0}, {0, -pixelsPerUnit}, WorldToPixel({0, 0})};
    }
    // The world rectangle in view (world units, y up: x, y is the bottom-left corner).
    Rect worldRect() const {
        const float hw = width * 0.5f / pixelsPerUnit, hh = height * 0.5f / pixelsPerUnit;
        return {center.x - hw, center.y - hh, 2 * hw, 2 * hh};
    }
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }
};

}  // namespace dw
