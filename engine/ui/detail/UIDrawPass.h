#pragma once
// Internal to the UI toolkit: draws every UI root over the world cameras. For
// each root (oldest first) its widgets are ordered by their panel's depth,
// then the widget's depth, then hierarchy order, and drawn with their final
// alpha, cut to the clipping rectangles of the panels above them.
namespace dw {

class DrawContext;

class UIDrawPass {
public:
    // Draws nothing into a context that does not draw (headless frames without a screenshot).
    static void Draw(DrawContext& dc);
};

}  // namespace dw
