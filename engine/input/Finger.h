#pragma once
// One finger (or the mouse's left button) that is down on the screen.
// Positions are in pixels with the origin at the bottom-left of the screen.
#include "engine/core/Math.h"

namespace dw {

struct Finger {
    int index = 0;            // 0 for the first finger down; freed indices are reused lowest first
    Vector2 position;         // where it is now (px)
    Vector2 startPosition;    // where it went down (px)
    float startTime = 0;      // unscaled seconds when it went down
    long startFrame = 0;      // frame number when it went down
};

}  // namespace dw
