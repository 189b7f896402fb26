/*
 * Draws the part of a texture that uvRect selects, scaled to fill the widget's rectangle and
 * placed by the pass's toScreen map.
 */
#include "engine/ui/UITexture.h"

#include <cmath>

#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"
#include "engine/ui/detail/UIDrawState.h"

namespace dw {

void UITexture::MakePixelPerfect() {
    UIWidget::MakePixelPerfect();
    if (mainTexture) {
        // A 256-pixel-wide texture with uvRect.width 0.5 gives a width of 128.
        width = int(std::lround(mainTexture->width() * uvRect.width));
        height = int(std::lround(mainTexture->height() * uvRect.height));
    }
}

void UITexture::DrawWidget(DrawContext& dc, const UIDrawState& state) {
    if (!mainTexture || width <= 0 || height <= 0) return;
    const float tw = float(mainTexture->width()), th = float(mainTexture->height());
    // uvRect counts from the bottom-left; texture pixels count from the top-left.
    const Rect src{uvRect.x * tw, (1 - uvRect.y - uvRect.height) * th, uvRect.width * tw, uvRect.height * th};
    // Both sizes are divisors below, so an empty or negative uvRect must stop here.
    if (src.width <= 0 || src.height <= 0) return;
    const Rect r = localRect();
    const Affine2 stretch{{r.width / src.width, 0}, {0, r.height / src.height}, {r.x, r.y}};
    dc.DrawTexturePlaced(*mainTexture, src, 1, {0, 0}, state.toScreen * stretch, state.color);
}

}  // namespace dw
