/*
 * Supplies the geometry, alpha and world drawing that widgets share. The pivot gives localRect,
 * from which corners and bounds follow. Bounds and Draw do nothing below a UI root; elsewhere Draw
 * builds a UIDrawState and passes it to the DrawWidget override.
 */
#include "engine/ui/UIWidget.h"

#include <cmath>

#include "engine/core/GameSettings.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/detail/UIDrawState.h"

namespace dw {

// Pulls the whole toolkit into any program that links this file.

UIWidget::UIWidget() { callbacks_ = 0; }

namespace {
// Widget pixels to world units for widgets outside a UI root.
Affine2 PixelsToUnits() {
    // A setting of zero or less falls back to 100, which keeps the division valid.
    const float ppu = GameSettings::PixelsPerUnit() > 0 ? GameSettings::PixelsPerUnit() : 100.0f;
    return {{1 / ppu, 0}, {0, 1 / ppu}, {0, 0}};
}
}  // namespace

float UIWidget::finalAlpha() const {
    const UIPanel* p = panel();
    // Without a panel, the widget's own alpha counts alone.
    return color.a * (p ? p->finalAlpha() : 1.0f);
}

UIPanel* UIWidget::panel() const { return gameObject() ? gameObject()->GetComponentInParent<UIPanel>() : nullptr; }

UIRoot* UIWidget::root() const { return UIRoot::Find(gameObject()); }

Vector2 UIWidget::PivotOffset(UIPivot pivot) {
    switch (pivot) {
        case UIPivot::TopLeft: return {0, 1};
        case UIPivot::Top: return {0.5f, 1};
        case UIPivot::TopRight: return {1, 1};
        case UIPivot::Left: return {0, 0.5f};
        case UIPivot::Center: return {0.5f, 0.5f};
        case UIPivot::Right: return {1, 0.5f};
        case UIPivot::BottomLeft: return {0, 0};
        case UIPivot::Bottom: return {0.5f, 0};
        case UIPivot::BottomRight: return {1, 0};
    }
    return {0.5f, 0.5f};
}

Rect UIWidget::localRect() const {
    const Vector2 p = pivotOffset();
    const float w = float(width), h = float(height);
    // The pivot lands on the local origin: a 100 x 40 widget with TopLeft gives x 0, y -40.
    return {-p.x * w, -p.y * h, w, h};
}

std::array<Vector3, 4> UIWidget::worldCorners() const {
    const Rect r = localRect();
    const Transform* t = transform();
    return {t->TransformPoint({r.x, r.y, 0}), t->TransformPoint({r.x, r.y + r.height, 0}),
            t->TransformPoint({r.x + r.width, r.y + r.height, 0}), t->TransformPoint({r.x + r.width, r.y, 0})};
}

// Rounds x and y but keeps z. The size is left to overrides, which call this first.
void UIWidget::MakePixelPerfect() {
    Transform* t = transform();
    Vector3 p = t->localPosition();
    t->setLocalPosition({std::round(p.x), std::round(p.y), p.z});
}

void UIWidget::DrawWidget(DrawContext&, const UIDrawState&) {}

Bounds UIWidget::bounds() const {
    // Widgets below a root are drawn by the UI pass, never by a world camera.
    if (root()) return {};
    const Rect r = localRect();
    const Affine2 s = PixelsToUnits();
    return BoundsOfLocalRect({r.x * s.axisX.x, r.y * s.axisY.y, r.width * s.axisX.x, r.height * s.axisY.y});
}

void UIWidget::Draw(DrawContext& dc, const CameraView& view) {
    if (root()) return;
    UIDrawState state;
    // The right-hand map applies first: widget pixels become world units, then screen pixels.
    state.toScreen = LocalToPixels(view) * PixelsToUnits();
    state.color = color;
    state.color.a = finalAlpha();
    // The length of the mapped y axis, so rotation does not affect the scale.
    state.pixelScale = state.toScreen.axisY.Magnitude();
    // Fully transparent widgets skip drawing.
    if (state.color.a > 0) DrawWidget(dc, state);
}

}  // namespace dw
