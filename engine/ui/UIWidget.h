#pragma once
// The base of everything the UI toolkit draws (sprites, textures, labels): a
// rectangle of width x height virtual pixels placed on its object by a pivot,
// a depth that orders it among the widgets of its panel, a colour and an
// alpha. The alpha it is drawn with is its own times the alphas of every
// panel above it. Below a UI root it is drawn over the world; anywhere else
// it is a world renderer like a sprite: the world cameras draw it at the
// project's pixels per unit (100), sorted by its sorting layer and order.
#include <array>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace dw {

class UIPanel;
class UIRoot;
class DrawContext;
struct UIDrawState;

// Which point of the rectangle sits on the object's position.
enum class UIPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class UIWidget : public Renderer {
public:
    UIWidget();

    int width = 100;   // virtual pixels
    int height = 100;  // virtual pixels
    UIPivot pivot = UIPivot::Center;
    int depth = 0;     // higher draws on top within the same panel
    Color color = Color::White();  // color.a is the widget's alpha

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = Clamp01(a); }
    // alpha x the alpha of every panel above.
    float finalAlpha() const;

    // The nearest panel on this object or above it; nullptr when none.
    UIPanel* panel() const;
    UIRoot* root() const;

    // The pivot as a fraction of the size, from the bottom-left (Center = 0.5, 0.5).
    Vector2 pivotOffset() const { return PivotOffset(pivot); }
    static Vector2 PivotOffset(UIPivot pivot);
    // The rectangle in the object's local space: x, y is its bottom-left corner.
    Rect localRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> worldCorners() const;

    // Snaps the position to whole virtual pixels and the size to the content's natural size.
    virtual void MakePixelPerfect();

    // Draws the widget; `state` carries its final colour and where it goes on screen.
    virtual void DrawWidget(DrawContext& dc, const UIDrawState& state);

    // As a world renderer (outside a UI root): world units; empty below a UI root.
    Bounds bounds() const override;
    void Draw(DrawContext& dc, const CameraView& view) override;

    template <class S> static void ReflectWidget(S& s) {
        DW_FIELDS(s, width, height, pivot, depth, color);
        s.template Property<float>("alpha", &UIWidget::alpha, &UIWidget::setAlpha);
        DW_FIELDS(s, sortingLayerName, sortingOrder);
        DW_METHODS(s, MakePixelPerfect);
    }
};

}  // namespace dw

DW_ENUM_NAMES(dw::UIPivot, "TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom", "BottomRight")
