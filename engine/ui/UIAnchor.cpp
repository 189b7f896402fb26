/*
 * Pins an object to a side, corner or the centre of the screen. Refresh computes the place from
 * the UI root's size if there is a root, else from the screen and a camera, and then Remember
 * stores the inputs used. Start and Update call Refresh again only if nothing was placed yet or
 * Changed finds a different input.
 */
#include "engine/ui/UIAnchor.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRoot.h"

namespace dw {

namespace {
// The side as a share of the screen from its centre: left -0.5, right +0.5, bottom -0.5, top +0.5.
Vector2 SideFraction(UIAnchor::Side side) {
    switch (side) {
        case UIAnchor::Side::TopLeft: return {-0.5f, 0.5f};
        case UIAnchor::Side::Top: return {0, 0.5f};
        case UIAnchor::Side::TopRight: return {0.5f, 0.5f};
        case UIAnchor::Side::Left: return {-0.5f, 0};
        case UIAnchor::Side::Center: return {0, 0};
        case UIAnchor::Side::Right: return {0.5f, 0};
        case UIAnchor::Side::BottomLeft: return {-0.5f, -0.5f};
        case UIAnchor::Side::Bottom: return {0, -0.5f};
        case UIAnchor::Side::BottomRight: return {0.5f, -0.5f};
    }
    return {0, 0};
}
}  // namespace

UIAnchor::UIAnchor() { callbacks_ = kUpdate; }

// An assigned worldCamera wins. Otherwise it is the camera with the greatest depth among those
// that draw the object's layer, the later one on a tie, and the main camera if none does.
const Camera* UIAnchor::CameraToUse() const {
    if (worldCamera) return worldCamera.get();
    const GameObject* go = gameObject();
    const Camera* best = nullptr;
    for (const Camera* c : Camera::allCameras()) {
        // The range check comes first because shifting by a negative count or by 32 and more is
        // undefined.
        if (go->layer < 0 || go->layer >= 32 || !(c->cullingMask & (1 << go->layer))) continue;
        if (!best || c->depth >= best->depth) best = c;
    }
    return best ? best : Camera::main();
}

void UIAnchor::Refresh() {
    Transform* t = transform();
    const Vector3 now = t->position();
    const Vector2 f = SideFraction(side);
    if (const UIRoot* root = UIRoot::Find(gameObject())) {
        const Vector2 size = root->activeSize();
        // Measured from the centre: TopRight in 800 x 600 with pixelOffset (-10, -20) gives (390,
        // 280).
        const Vector2 local{(f.x + relativeOffset.x) * size.x + pixelOffset.x, (f.y + relativeOffset.y) * size.y + pixelOffset.y};
        // Straight into the local position when the root is the parent: no far-away world floats.
        if (t->parent() == root->transform()) {
            t->setLocalPosition({local.x, local.y, t->localPosition().z});
        } else {
            const Vector3 world = root->transform()->TransformPoint({local.x, local.y, 0});
            t->setPosition({world.x, world.y, now.z});
        }
    } else if (const Camera* cam = CameraToUse()) {
        const float w = float(Screen::width()), h = float(Screen::height());
        // Screen coordinates start at a corner, so 0.5 is added: Left gives x = 0 and Right gives
        // x = w before the offsets.
        const Vector3 screen{(0.5f + f.x + relativeOffset.x) * w + pixelOffset.x, (0.5f + f.y + relativeOffset.y) * h + pixelOffset.y, 0};
        const Vector3 world = cam->ScreenToWorldPoint(screen);
        // Only x and y are anchored; the object keeps its own world z.
        t->setPosition({world.x, world.y, now.z});
    } else {
        // With neither root nor camera done_ stays as it was, so an object not yet placed tries
        // again at the next Update.
        return;
    }
    Remember();
    done_ = true;
}

void UIAnchor::Remember() {
    seenSide_ = side;
    seenPixelOffset_ = pixelOffset;
    seenRelativeOffset_ = relativeOffset;
    seenWidth_ = Screen::width();
    seenHeight_ = Screen::height();
    // Null under a root, where the camera plays no part in the placement.
    seenCamera_ = UIRoot::Find(gameObject()) ? nullptr : CameraToUse();
    seenCameraStamp_ = seenCamera_ ? seenCamera_->transform()->changeStamp() : 0;
    seenCameraSize_ = seenCamera_ ? seenCamera_->orthographicSize : 0;
}

bool UIAnchor::Changed() const {
    if (side != seenSide_ || pixelOffset != seenPixelOffset_ || relativeOffset != seenRelativeOffset_) return true;
    if (Screen::width() != seenWidth_ || Screen::height() != seenHeight_) return true;
    if (UIRoot::Find(gameObject())) return false;
    const Camera* cam = CameraToUse();
    if (cam != seenCamera_) return true;
    // A camera that moved or zoomed shifts the world point behind the same screen point.
    return cam && (cam->transform()->changeStamp() != seenCameraStamp_ || cam->orthographicSize != seenCameraSize_);
}

void UIAnchor::OnEnable() {
    // Makes a runOnlyOnce anchor place itself afresh each time it is enabled.
    done_ = false;
    Refresh();
}

void UIAnchor::Start() {
    // OnEnable may have placed it already; this catches settings changed since then, even with
    // runOnlyOnce.
    if (!done_ || Changed()) Refresh();
}

void UIAnchor::Update() {
    if (runOnlyOnce && done_) return;
    if (!done_ || Changed()) Refresh();
}

}  // namespace dw
