/*
 * Moves a target by pointer deltas and lets it coast after release. OnDrag turns a pixel delta
 * into world units, moves the target at once and adds the delta to frameMove_. While pressed,
 * Update turns that sum into a smoothed velocity_, and the release in OnPress hands it to
 * momentum_, which later Update calls spend. Drags and coasting both go through Move, so axis
 * scaling and the panel limit apply to both.
 */
#include "engine/ui/UIDragObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/detail/UIMoves.h"

namespace dw {

namespace {
// How far [lo, hi] must move to lie inside [vlo, vhi] (or cover it when it is larger).
float KeepAxis(float lo, float hi, float vlo, float vhi) {
    // The range fits, so it is pushed in from whichever side it sticks out: 0..50 in a view of
    // 10..100 moves by 10.
    if (hi - lo <= vhi - vlo) {
        if (lo < vlo) return vlo - lo;
        if (hi > vhi) return vhi - hi;
        return 0;
    }
    // A larger range may not show a gap at either edge: 10..150 over a view of 0..100 moves by
    // -10, while -20..150 already covers it and stays.
    if (lo > vlo) return vlo - lo;
    if (hi < vhi) return vhi - hi;
    return 0;
}
}  // namespace

UIDragObject::UIDragObject() { callbacks_ = kUpdate; }

Transform* UIDragObject::Target() const {
    // A target that was set and is gone moves nothing, rather than this object instead.
    if (target.IsDestroyed()) return nullptr;
    return target ? target.get() : transform();
}

const Camera* UIDragObject::CameraFor(const GameObject* go) const {
    // The front-most camera that draws the object's layer.
    const Camera* best = nullptr;
    for (const Camera* c : Camera::allCameras()) {
        if (go->layer < 0 || go->layer >= 32 || !(c->cullingMask & (1 << go->layer))) continue;
        // With equal depths the later camera in the list wins, hence >= and not >.
        if (!best || c->depth >= best->depth) best = c;
    }
    return best ? best : Camera::main();
}

Vector3 UIDragObject::ScreenDeltaToWorld(Vector2 screenDeltaPx) const {
    const Transform* t = Target();
    if (!t) return {};
    if (const UIRoot* root = UIRoot::Find(t->gameObject()))
        return uimoves::LocalDeltaToWorld(root->transform(), Vector3(screenDeltaPx * root->pixelSizeAdjustment()));
    const Camera* cam = CameraFor(t->gameObject());
    if (!cam) return {};
    // Subtracting two converted points cancels the camera's position and leaves only the movement.
    const Vector3 a = cam->ScreenToWorldPoint({0, 0, 0}), b = cam->ScreenToWorldPoint({screenDeltaPx.x, screenDeltaPx.y, 0});
    return {b.x - a.x, b.y - a.y, 0};
}

void UIDragObject::Move(Vector3 worldDelta) {
    Transform* t = Target();
    if (!t) return;
    const Vector3 d = Vector3::Scale(worldDelta, dragMovement);
    if (d == Vector3{}) return;
    uimoves::MoveBy(t, d);
    if (restrictWithinPanel) KeepInsidePanel();
}

void UIDragObject::KeepInsidePanel() {
    Transform* t = Target();
    const UIPanel* p = t->parent() ? t->parent()->gameObject()->GetComponentInParent<UIPanel>() : nullptr;
    if (!p) return;
    const Transform* pt = p->transform();
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const UIWidget* w : t->gameObject()->GetComponentsInChildren<UIWidget>()) {
        const Rect r = w->localRect();
        for (Vector2 c : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x, r.y + r.height},
                          Vector2{r.x + r.width, r.y + r.height}}) {
            // Corners are compared in the panel's own space, where its view rectangle is given, so
            // widgets under scaled children are measured correctly.
            const Vector3 q = uimoves::PointToAncestor(w->transform(), pt, {c.x, c.y, 0});
            if (!any) {
                x0 = x1 = q.x;
                y0 = y1 = q.y;
                any = true;
            }
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
    }
    // A target without widgets has no bounds to keep inside, so it moves freely.
    if (!any) return;
    const Rect v = p->localViewRect();
    const Vector3 local{KeepAxis(x0, x1, v.x, v.x + v.width), KeepAxis(y0, y1, v.y, v.y + v.height), 0};
    if (local == Vector3{}) return;
    uimoves::MoveBy(t, uimoves::LocalDeltaToWorld(pt, local));
    // An axis that was pushed back stops coasting, or the target would press against the edge
    // frame after frame.
    if (local.x != 0) momentum_.x = 0;
    if (local.y != 0) momentum_.y = 0;
}

void UIDragObject::OnPress(bool pressed) {
    if (pressed) {
        pressed_ = true;
        momentum_ = velocity_ = frameMove_ = {};
        return;
    }
    // OnDisable clears pressed_, so a release that arrives after it starts no momentum.
    if (!pressed_) return;
    pressed_ = false;
    momentum_ = dragEffect == DragEffect::Momentum ? Vector3::Scale(velocity_ * momentumAmount, dragMovement) : Vector3{};
    velocity_ = frameMove_ = {};
}

void UIDragObject::OnDrag(Vector2 deltaPx) {
    const Vector3 d = ScreenDeltaToWorld(deltaPx);
    Move(d);
    // Several drags may arrive in one frame; Update divides their sum by the frame time.
    frameMove_ += d;
}

void UIDragObject::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    if (pressed_) {
        // Averaging with the previous velocity evens out jumpy frames, and a finger held still
        // lets the speed fall by half a frame. Dragging 0.2 units in 0.02 s is 10 units per
        // second, so from rest velocity_ becomes 5, then 7.5.
        velocity_ = velocity_ * 0.5f + (frameMove_ / dt) * 0.5f;
        frameMove_ = {};
        return;
    }
    if (momentum_ == Vector3{}) return;
    Move(momentum_ * dt);
    // The exponential makes the decay depend on elapsed time and not on frame count: at strength 9
    // about 41% is left after 0.1 s.
    momentum_ = momentum_ * std::exp(-dampenStrength * dt);
    // Coasting ends below a screen pixel per second.
    if (momentum_.Magnitude() < ScreenDeltaToWorld({1, 0}).Magnitude()) momentum_ = {};
}

void UIDragObject::OnDisable() {
    pressed_ = false;
    momentum_ = velocity_ = frameMove_ = {};
}

}  // namespace dw
