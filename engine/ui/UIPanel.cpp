/*
 * Works out how a panel fades and which area it shows, computing each answer on demand from its
 * fields, its transform and the panels above. The clip region is the base for the size, the
 * corners and the visibility test. Nothing is cached, so a moved panel or changed field counts
 * from the next call.
 */
#include "engine/ui/UIPanel.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRoot.h"

namespace dw {

// Pulls the whole toolkit into any program that links this file.

UIPanel::UIPanel() { callbacks_ = 0; }

UIPanel* UIPanel::parentPanel() const {
    const Transform* p = transform() ? transform()->parent() : nullptr;
    // The search starts at the parent object because it includes the object it starts on; from its
    // own object a panel would find itself and the loops over parents would never end.
    return p ? p->gameObject()->GetComponentInParent<UIPanel>() : nullptr;
}

UIRoot* UIPanel::root() const { return UIRoot::Find(gameObject()); }

float UIPanel::finalAlpha() const {
    float a = alpha;
    // Multiplies the plain alpha of each panel above: 0.5 below 0.8 gives 0.4. Using finalAlpha
    // here would count the upper panels more than once.
    for (const UIPanel* p = parentPanel(); p; p = p->parentPanel()) a *= p->alpha;
    return a;
}

Rect UIPanel::finalClipRegion() const {
    if (hasClipping())
        return {baseClipRegion.x + clipOffset.x, baseClipRegion.y + clipOffset.y, baseClipRegion.width,
                baseClipRegion.height};
    // No clipping: the panel sees the whole screen.
    const UIRoot* r = root();
    const Transform* t = transform();
    Vector2 size{float(Screen::width()), float(Screen::height())};
    Vector3 centre;
    if (r) {
        size = r->activeSize();
        centre = t->InverseTransformPoint(r->transform()->position());
    }
    const Vector3 s = t->lossyScale();
    // Turns the size into the panel's own units: a 1280 wide screen is 640 wide for a panel scaled
    // by 2. The absolute value keeps mirrored panels positive, and a zero scale skips the
    // division.
    if (s.x != 0) size.x /= std::abs(s.x);
    if (s.y != 0) size.y /= std::abs(s.y);
    return {centre.x, centre.y, size.x, size.y};
}

Vector2 UIPanel::viewSize() const {
    const Rect r = finalClipRegion();
    return {r.width, r.height};
}

Rect UIPanel::localViewRect() const {
    const Rect r = finalClipRegion();
    // Moves x, y from the centre to the corner: {0, 0, 300, 200} becomes {-150, -100, 300, 200}.
    return {r.x - r.width * 0.5f, r.y - r.height * 0.5f, r.width, r.height};
}

std::array<Vector3, 4> UIPanel::worldCorners() const {
    const Rect r = localViewRect();
    const Transform* t = transform();
    return {t->TransformPoint({r.x, r.y, 0}), t->TransformPoint({r.x, r.y + r.height, 0}),
            t->TransformPoint({r.x + r.width, r.y + r.height, 0}), t->TransformPoint({r.x + r.width, r.y, 0})};
}

bool UIPanel::IsVisible(Vector3 worldPoint) const {
    for (const UIPanel* p = this; p; p = p->parentPanel()) {
        if (!p->hasClipping()) continue;
        // Each panel tests the point in its own space, since position, rotation and scale may
        // differ between panels. Points exactly on an edge count as inside.
        const Vector3 local = p->transform()->InverseTransformPoint(worldPoint);
        const Rect r = p->localViewRect();
        if (local.x < r.x || local.x > r.x + r.width || local.y < r.y || local.y > r.y + r.height) return false;
    }
    return true;
}

}  // namespace dw
