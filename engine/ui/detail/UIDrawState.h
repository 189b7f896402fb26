#pragma once
// Internal to the UI toolkit: how one widget is drawn in one pass: the map
// from its object's local virtual pixels (y up) to screen pixels (origin
// top-left, y down), its final colour and the root's scale.
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"

namespace dw {

struct UIDrawState {
    Affine2 toScreen;          // local virtual pixels to screen pixels
    Color color;               // the widget's colour with its final alpha
    float pixelScale = 1;      // screen pixels per virtual pixel
};

}  // namespace dw
