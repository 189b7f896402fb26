#pragma once
// An axis-aligned box in world units: what a renderer covers, for culling and
// visibility. Empty until something is added to it.
#include <algorithm>

#include "engine/core/Math.h"

namespace dw {

struct Bounds {
    Vector3 min, max;  // world units
    bool empty = true;

    static Bounds FromPoint(Vector3 p) { return {p, p, false}; }
    void Encapsulate(Vector3 p) {
        if (empty) {
            min = max = p;
            empty = false;
            return;
        }
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    // Overlap in x and y only: cameras look along z.
    bool Overlaps2D(const Rect& r) const {
        return !empty && max.x >= r.x && min.x <= r.x + r.width && max.y >= r.y && min.y <= r.y + r.height;
    }
};

}  // namespace dw
