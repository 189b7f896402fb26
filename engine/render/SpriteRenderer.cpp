#include "engine/render/SpriteRenderer.h"

#include "engine/render/CameraView.h"
#include "engine/render/DrawContext.h"

namespace dw {

Bounds SpriteRenderer::bounds() const {
    if (!sprite_) return {};
    const Vector2 size = sprite_->size(), pivot = sprite_->pivot();
    // Mirroring about the pivot moves the picture to the pivot's other side.
    const float left = flipX ? -(1 - pivot.x) * size.x : -pivot.x * size.x;
    const float bottom = flipY ? -(1 - pivot.y) * size.y : -pivot.y * size.y;
    return BoundsOfLocalRect({left, bottom, size.x, size.y});
}

void SpriteRenderer::Draw(DrawContext& ctx, const CameraView& view) {
    if (!sprite_ || color_.a <= 0) return;
    ctx.DrawSprite(*sprite_, LocalToPixels(view), color_, flipX, flipY);
}

}  // namespace dw
