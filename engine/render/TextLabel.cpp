/*
 * Measures world text and draws it as one rendered texture. size() works at the nominal fontSize,
 * while Draw picks a raster size from the camera's zoom and scales the result back, so the block's
 * place in the world does not depend on the zoom.
 */
#include "engine/render/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameSettings.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"

namespace dw {

Vector2 TextLabel::pivot() const {
    return {alignment == TextAlign::Left ? 0.0f : alignment == TextAlign::Center ? 0.5f : 1.0f, 0.5f};
}

Vector2 TextLabel::size() const {
    if (text.empty() || fontSize <= 0) return {0, 0};
    const float ppu = GameSettings::PixelsPerUnit();
    const Vector2 px = Font::Measure(text, fontSize, wrapWidth * ppu, richText);
    return px / ppu;
}

Bounds TextLabel::bounds() const {
    const Vector2 s = size();
    if (s.x <= 0 || s.y <= 0) return {};
    const Vector2 p = pivot();
    return BoundsOfLocalRect({-p.x * s.x, -p.y * s.y, s.x, s.y});
}

void TextLabel::Draw(DrawContext& ctx, const CameraView& view) {
    if (text.empty() || fontSize <= 0 || color.a <= 0) return;
    const Affine2 toPixels = LocalToPixels(view);
    const float ppu = GameSettings::PixelsPerUnit();
    // Screen pixels per art pixel, vertically: the size the glyphs should be rendered at.
    const float zoom = toPixels.axisY.Magnitude() / ppu;
    // With 100 pixels per unit and an axisY length of 150, zoom is 1.5 and a fontSize of 32
    // rasters at 48.
    int raster = std::min(Font::kMaxSize, int(std::lround(fontSize * zoom)));
    // Coarser steps for big sizes: a zooming camera must not open a font for every pixel size.
    const int step = raster > 128 ? 8 : raster > 64 ? 4 : raster > 24 ? 2 : 1;
    // Rounds to the nearest step: 67 has step 4, so (67 + 2) / 4 * 4 = 68.
    raster = std::min(Font::kMaxSize, (raster + step / 2) / step * step);
    if (raster < 2) return;
    const float rasterPerArt = float(raster) / float(fontSize);
    auto tex = Font::Render(text, raster, wrapWidth * ppu * rasterPerArt, alignment, richText, color);
    if (!tex) return;
    // Rich text takes only the label's alpha here, so its runs' own colours are not multiplied by
    // the label colour.
    const Color tint = richText ? Color{1, 1, 1, color.a} : color;
    ctx.DrawTexturePlaced(*tex, {}, ppu * rasterPerArt, pivot(), toPixels, tint);
}

}  // namespace dw
