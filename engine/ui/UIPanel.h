#pragma once
// A group of widgets: every widget below a panel (down to the next panel) is
// ordered by the panel's depth first, fades with the panel's alpha and, with
// SoftClip, is cut to the panel's clipping rectangle. Scroll views move a
// panel and shift clipOffset the other way, so the window stays where it is
// while the content slides through it.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace dw {

class UIRoot;

enum class UIClipping { None, SoftClip };

class UIPanel : public Component {
public:
    UIPanel();

    int depth = 0;     // panels with a higher depth draw on top
    float alpha = 1;   // 0..1, multiplies into every widget below
    UIClipping clipping = UIClipping::None;
    // The clipping rectangle in the panel's local virtual pixels: x, y is its CENTRE, then width and height.
    Rect baseClipRegion{0, 0, 300, 200};
    // Added to the centre of baseClipRegion (virtual pixels).
    Vector2 clipOffset;
    // Kept for content; edges are cut hard.
    Vector2 clipSoftness{4, 4};

    bool hasClipping() const { return clipping != UIClipping::None; }
    void setBaseClipRegion(Rect centreAndSize) { baseClipRegion = centreAndSize; }
    // The clip rectangle now (centre + offset, size), in local virtual pixels; without
    // clipping, the whole screen seen from the panel.
    Rect finalClipRegion() const;
    // Its size (virtual pixels).
    Vector2 viewSize() const;
    // The clip rectangle in the panel's local space with x, y its bottom-left corner.
    Rect localViewRect() const;
    // Corners of the view in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> worldCorners() const;

    // alpha x the alphas of the panels above.
    float finalAlpha() const;
    float getAlpha() const { return alpha; }
    void setAlpha(float a) { alpha = Clamp01(a); }
    // The next panel above this one; nullptr at the top.
    UIPanel* parentPanel() const;
    UIRoot* root() const;

    // True when a world point is inside this panel's clip rectangle and those of the clipping panels above.
    bool IsVisible(Vector3 worldPoint) const;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, depth);
        s.template Property<float>("alpha", &UIPanel::getAlpha, &UIPanel::setAlpha);
        DW_FIELDS(s, clipping, baseClipRegion, clipOffset, clipSoftness);
    }
};

}  // namespace dw

DW_ENUM_NAMES(dw::UIClipping, "None", "SoftClip")
