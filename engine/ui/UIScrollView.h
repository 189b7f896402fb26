#pragma once
// Makes a clipping panel scrollable: dragging (on the panel's own collider or
// on a child with a UIDragScrollView) slides the content through the panel's
// window along the chosen axes. On release the content keeps its speed and
// slows down (Momentum); with restrictWithinPanel it is kept within its
// bounds: dragged past an edge it follows at half speed and springs back when
// let go (MomentumAndSpring) or is stopped at the edge at once (Momentum,
// None). Moves run on the unscaled clock, so scrolling works while paused.
// Distances are the panel's local virtual pixels unless a name says screen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIEventHandler.h"

namespace dw {

class UIPanel;

class UIScrollView : public Component, public UIEventHandler {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };
    enum class DragEffect { None, Momentum, MomentumAndSpring };

    UIScrollView();

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    float momentumAmount = 1;    // release speed as a share of the finger's speed
    float dampenStrength = 9;    // per second: how fast the release speed dies away
    float springStrength = 13;   // per second: how fast the content springs back into bounds

    UIPanel* panel() const;
    bool canMoveHorizontally() const { return movement != Movement::Vertical; }
    bool canMoveVertically() const { return movement != Movement::Horizontal; }
    bool isDragging() const { return pressed_; }
    // The release speed left (virtual pixels per second).
    Vector2 currentMomentum() const { return momentum_; }
    // True while it is coasting or springing back.
    bool isMoving() const;

    // The box around every active widget below the panel (x, y: bottom-left; panel-local pixels).
    Rect bounds() const;
    // How far the content must move to lie within bounds (zero when it does; only the movable axes).
    Vector2 CalculateConstrainOffset() const;
    // Moves the content back within bounds, at once or by springing; false when it already was.
    bool RestrictWithinBounds(bool instant);
    // Back to the start: content's left edge at the window's left, top edge at its top.
    void ResetPosition();
    // Scrolls to a share of the scrollable range: x 0 = left end, 1 = right end; y 0 = top, 1 = bottom.
    void SetDragAmount(float x, float y);
    // Slides the content by `delta` (panel-local pixels); the window stays.
    void MoveRelative(Vector2 delta);

    // Driven by the pointer (the event system, UIDragScrollView).
    void Press(bool pressed);
    void Drag(Vector2 screenDeltaPx);

    void OnPress(bool pressed) override { Press(pressed); }
    void OnDrag(Vector2 deltaPx) override { Drag(deltaPx); }

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, movement, dragEffect, restrictWithinPanel, momentumAmount, dampenStrength, springStrength);
        DW_METHODS(s, ResetPosition);
    }

protected:
    void Update() override;
    void OnDisable() override;

private:
    Vector2 Mask(Vector2 v) const;
    Vector2 ScreenToLocalDelta(Vector2 screenDelta) const;

    bool pressed_ = false;
    bool springing_ = false;
    Vector2 frameMove_;  // dragged this frame, panel-local pixels
    Vector2 velocity_;   // finger speed while pressed, pixels per second
    Vector2 momentum_;
};

}  // namespace dw

DW_ENUM_NAMES(dw::UIScrollView::Movement, "Horizontal", "Vertical", "Unrestricted")
DW_ENUM_NAMES(dw::UIScrollView::DragEffect, "None", "Momentum", "MomentumAndSpring")
