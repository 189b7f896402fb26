#pragma once
// The base of everything the UI toolkit draws (sprites, textures, labels): a
// rectangle of width x height virtual pixels placed on its object by a pivot,
// a depth that orders it among the widgets of its panel, a colour and an
// alpha. The alpha it is drawn with is its own times the alphas of every
// panel above it.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace dw {

class UIPanel;
class UIRoot;
class DrawContext;
struct UIDrawState;

// Which point of the rectangle sits on the object's position.
enum class UIPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class UIWidget : public Component {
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
    virtual void Draw(DrawContext& dc, const UIDrawState& state);

    template <class S> static void ReflectWidget(S& s) {
        s.Field("width", &UIWidget::width);
        s.Field("height", &UIWidget::height);
        s.Field("pivot", &UIWidget::pivot);
        s.Field("depth", &UIWidget::depth);
        s.Field("color", &UIWidget::color);
        s.template Property<float>("alpha", &UIWidget::alpha, &UIWidget::setAlpha);
        s.Method("MakePixelPerfect", &UIWidget::MakePixelPerfect);
    }
};

}  // namespace dw

DW_ENUM_NAMES(dw::UIPivot, "TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom", "BottomRight")
