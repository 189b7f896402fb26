/*
 * Scrolls content by moving its panel and shifting the clip window the opposite way. While
 * pressed, Drag moves the content and collects the distance, and Update turns that into a
 * velocity. Release turns the velocity into momentum, which Update plays out before springing or
 * snapping the content back inside the window. Moves go through MoveRelative and limits through
 * CalculateConstrainOffset, both in the panel's local space. A UIPanel on the same object is
 * required for scrolling.
 */
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/detail/UIMoves.h"

namespace dw {

namespace {
// Below this the content is put exactly on its bound (panel pixels).
constexpr float kSnap = 0.5f;
// Below this a release speed is over (pixels per second).
constexpr float kStopSpeed = 1;

// How far [lo, hi] must move to sit within [vlo, vhi]; content smaller than the
// window goes to its start edge (`alignHigh`: the top for the vertical axis).
float ConstrainAxis(float lo, float hi, float vlo, float vhi, bool alignHigh) {
    // Content from 0 to 50 in a window from 0 to 200 moves by 0 to the low edge, or by 150 to the
    // high one.
    if (hi - lo <= vhi - vlo) return alignHigh ? vhi - hi : vlo - lo;
    // Content larger than the window can leave a gap at one end only. With lo at 30 and vlo at 0
    // the result is -30, which closes the gap.
    if (lo > vlo) return vlo - lo;
    if (hi < vhi) return vhi - hi;
    return 0;
}
}  // namespace

UIScrollView::UIScrollView() { callbacks_ = kUpdate; }

UIPanel* UIScrollView::panel() const { return GetComponent<UIPanel>(); }

// A held drag doesn't count as moving, because a press clears both the spring and the momentum.
bool UIScrollView::isMoving() const { return springing_ || momentum_ != Vector2{}; }

Vector2 UIScrollView::Mask(Vector2 v) const {
    return {canMoveHorizontally() ? v.x : 0.0f, canMoveVertically() ? v.y : 0.0f};
}

Rect UIScrollView::bounds() const {
    const Transform* t = transform();
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const UIWidget* w : gameObject()->GetComponentsInChildren<UIWidget>()) {
        if (!w->enabled()) continue;
        const Rect r = w->localRect();
        for (Vector2 c : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x, r.y + r.height},
                          Vector2{r.x + r.width, r.y + r.height}}) {
            // All four corners are converted, since a rotated widget can reach furthest with any
            // of them. The result shares the panel's space with localViewRect, so the two can be
            // compared directly.
            const Vector3 p = uimoves::PointToAncestor(w->transform(), t, {c.x, c.y, 0});
            // The first corner starts the box; otherwise the point (0, 0) would always be part of
            // it.
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            }
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 UIScrollView::CalculateConstrainOffset() const {
    const UIPanel* p = panel();
    if (!p) return {};
    const Rect b = bounds();
    if (b.width <= 0 && b.height <= 0) return {};
    const Rect v = p->localViewRect();
    Vector2 c;
    if (canMoveHorizontally()) c.x = ConstrainAxis(b.x, b.x + b.width, v.x, v.x + v.width, false);
    if (canMoveVertically()) c.y = ConstrainAxis(b.y, b.y + b.height, v.y, v.y + v.height, true);
    return c;
}

void UIScrollView::MoveRelative(Vector2 delta) {
    UIPanel* p = panel();
    if (!p || delta == Vector2{}) return;
    Transform* t = transform();
    // The delta is in the panel's own space but localPosition is in the parent's, so it is scaled
    // and rotated first.
    t->setLocalPosition(t->localPosition() + t->localRotation() * Vector3::Scale({delta.x, delta.y, 0}, t->localScale()));
    // Shifting the window back by the same delta keeps it still on screen. In panel space the
    // content's bounds stay put and the window moves, so a constrain offset, once applied, brings
    // the next one to zero.
    p->clipOffset -= delta;
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
    const Vector2 c = CalculateConstrainOffset();
    if (c == Vector2{}) {
        springing_ = false;
        return false;
    }
    // Only an axis that is out of bounds loses its momentum; the other one keeps gliding.
    if (c.x != 0) momentum_.x = 0;
    if (c.y != 0) momentum_.y = 0;
    if (instant) {
        MoveRelative(c);
        springing_ = false;
    } else {
        // This only starts the spring; Update does the moving.
        springing_ = true;
    }
    return true;
}

void UIScrollView::ResetPosition() { SetDragAmount(0, 0); }

void UIScrollView::SetDragAmount(float x, float y) {
    const UIPanel* p = panel();
    if (!p) return;
    momentum_ = {};
    springing_ = false;
    const Rect b = bounds();
    const Rect v = p->localViewRect();
    Vector2 o;
    // Places the low edge by the share of hidden width: content 500 wide in a 300 wide window
    // starting at 0 has its left edge at -100 for x = 0.5. Content that fits has nothing hidden
    // and stays at the start edge.
    if (canMoveHorizontally()) o.x = (v.x - Clamp01(x) * std::max(0.0f, b.width - v.width)) - b.x;
    // Counts from the top: 0 lines up the top edges, and 1 raises the content until the bottom
    // edges meet.
    if (canMoveVertically()) o.y = (v.y + v.height + Clamp01(y) * std::max(0.0f, b.height - v.height)) - (b.y + b.height);
    MoveRelative(o);
}

Vector2 UIScrollView::ScreenToLocalDelta(Vector2 screenDelta) const {
    const UIRoot* root = UIRoot::Find(gameObject());
    // Without a root above, screen pixels are used as they are.
    const Vector2 virt = root ? screenDelta * root->pixelSizeAdjustment() : screenDelta;
    return uimoves::WorldDeltaToLocal(transform(), Vector3(virt)).xy();
}

void UIScrollView::Press(bool pressed) {
    if (pressed) {
        if (!panel()) {
            Log::Warning("UIScrollView on '" + name() + "' needs a UIPanel on the same object");
            return;
        }
        pressed_ = true;
        springing_ = false;
        momentum_ = velocity_ = frameMove_ = {};
        return;
    }
    // Ignores a release whose press was refused for lack of a panel.
    if (!pressed_) return;
    pressed_ = false;
    // Uses the velocity from the last Update; movement collected since then is dropped on the next
    // line.
    momentum_ = dragEffect == DragEffect::None ? Vector2{} : Mask(velocity_ * momentumAmount);
    velocity_ = frameMove_ = {};
    if (restrictWithinPanel) RestrictWithinBounds(dragEffect != DragEffect::MomentumAndSpring);
}

void UIScrollView::Drag(Vector2 screenDeltaPx) {
    if (!panel()) return;
    Vector2 d = Mask(ScreenToLocalDelta(screenDeltaPx));
    const bool spring = dragEffect == DragEffect::MomentumAndSpring;
    if (restrictWithinPanel && spring) {
        // Past an edge the content follows the finger at half speed.
        const Vector2 c = CalculateConstrainOffset();
        if (c.x != 0) d.x *= 0.5f;
        if (c.y != 0) d.y *= 0.5f;
    }
    MoveRelative(d);
    // Adds up the moves after masking and halving, so several drags in one frame count together
    // and the release speed matches the slowed content.
    frameMove_ += d;
    if (restrictWithinPanel && !spring) RestrictWithinBounds(true);
}

void UIScrollView::Update() {
    const float dt = Time::unscaledDeltaTime();
    // A frame without elapsed time is skipped, which also protects the division by dt below.
    if (dt <= 0) return;
    if (pressed_) {
        // Averages the old velocity with this frame's: a steady 600 pixels per second reads 300,
        // 450, then 525. A finger held still halves the value each frame, so a late release barely
        // throws the content.
        velocity_ = velocity_ * 0.5f + (frameMove_ / dt) * 0.5f;
        frameMove_ = {};
        return;
    }
    if (momentum_ != Vector2{}) {
        MoveRelative(Mask(momentum_ * dt));
        // Exponential decay loses the same share of speed over a given time, whatever the frame
        // rate.
        momentum_ = momentum_ * std::exp(-dampenStrength * dt);
        if (momentum_.Magnitude() < kStopSpeed) momentum_ = {};
    }
    if (!restrictWithinPanel) return;
    Vector2 c = CalculateConstrainOffset();
    if (c != Vector2{}) {
        if (dragEffect != DragEffect::MomentumAndSpring) {
            RestrictWithinBounds(true);
            return;
        }
        if (c.x != 0) momentum_.x = 0;
        if (c.y != 0) momentum_.y = 0;
        springing_ = true;
    }
    if (!springing_) return;
    // Also ends the spring when the offset is already zero.
    if (c.Magnitude() <= kSnap) {
        MoveRelative(c);
        springing_ = false;
        return;
    }
    // Covers a share of the remaining distance each frame, so the content slows as it nears the
    // edge; the offset is computed afresh next frame.
    MoveRelative(c * (1 - std::exp(-springStrength * dt)));
}

void UIScrollView::OnDisable() {
    // Clears the whole motion state, so a view enabled again starts at rest and waits for a new
    // press.
    pressed_ = springing_ = false;
    momentum_ = velocity_ = frameMove_ = {};
}

}  // namespace dw
