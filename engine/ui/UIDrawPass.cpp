/*
 * Draws the widgets of each UI root over the frame. Draw has the roots placed, then Visit walks a
 * root's active objects depth first and gathers enabled widgets with their sort keys and clip
 * rectangle. The gathered items are sorted back to front and drawn one by one. Sorting stays
 * within one root, so a later root in UIRoot::All() covers an earlier one.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderHooks.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/detail/UIDrawPass.h"
#include "engine/ui/detail/UIDrawState.h"
#include "engine/ui/detail/UIModule.h"

namespace dw {
namespace {

// One widget to draw, with the keys of the panel in force at its object. Widgets on the same
// object share one order value, and the stable sort keeps them as gathered.
struct Item {
    UIWidget* widget;
    int panelDepth;
    int panelOrder;
    int order;
    std::optional<Rect> clip;  // screen pixels
};

struct Walk {
    Affine2 rootToScreen;
    Vector3 rootOrigin;
    std::vector<Item> items;
    int order = 0;
};

// The columns are where the local x and y axes land after scale and rotation, followed by the
// offset from the root. Depth along z is dropped.
Affine2 LocalToRoot(const Transform* t, Vector3 rootOrigin) {
    const Vector3 p = t->position() - rootOrigin;
    const Quaternion r = t->rotation();
    const Vector3 s = t->lossyScale();
    const Vector3 ax = r * Vector3(s.x, 0, 0), ay = r * Vector3(0, s.y, 0);
    return {{ax.x, ax.y}, {ay.x, ay.y}, {p.x, p.y}};
}

std::optional<Rect> Intersect(const std::optional<Rect>& a, Rect b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    // Rectangles that don't overlap give an empty one and not nullopt, because nullopt means no
    // clipping and would show what should be hidden.
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Visit(Walk& w, GameObject* go, const UIPanel* panel, int panelOrder, std::optional<Rect> clip) {
    if (!go->activeInHierarchy()) return;
    // Numbers are taken before the children are visited, so a child gets a higher one than its
    // parent and draws over it when the other keys are equal.
    const int myOrder = w.order++;
    if (UIPanel* p = go->GetComponent<UIPanel>(); p && p->enabled()) {
        // A nested panel replaces the outer one's sort keys but only narrows its clip. A disabled
        // panel changes nothing, so its widgets belong to the panel above.
        panel = p;
        panelOrder = myOrder;
        if (p->hasClipping()) {
            // The clip rectangle on screen: the box around its corners (panels are not turned).
            const Affine2 m = w.rootToScreen * LocalToRoot(p->transform(), w.rootOrigin);
            const Rect v = p->localViewRect();
            const Vector2 a = m.Apply({v.x, v.y}), b = m.Apply({v.x + v.width, v.y + v.height});
            clip = Intersect(clip, {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
        }
    }
    for (UIWidget* widget : go->GetComponents<UIWidget>())
        if (widget->enabled()) w.items.push_back({widget, panel ? panel->depth : 0, panelOrder, myOrder, clip});
    const auto children = go->transform()->children();
    for (Transform* c : children) Visit(w, c->gameObject(), panel, panelOrder, clip);
}

}  // namespace

// Over the world cameras, under the immediate-mode passes; once for every engine run.
void UIModule::AddDrawPass() { RenderHooks::AddOverlay(100, [](DrawContext& dc) { UIDrawPass::Draw(dc); }); }

void UIDrawPass::Draw(DrawContext& dc) {
    if (!dc.drawing()) return;
    UIRoot::PlaceAll();
    for (UIRoot* root : UIRoot::All()) {
        const float scale = root->pixelScaleFor(dc.width(), dc.height());
        Walk w;
        // The root's origin goes to the middle of the screen and y is flipped. At 1280x720 with
        // scale 2, root point (10, 5) lands on (660, 350).
        w.rootToScreen = {{scale, 0}, {0, -scale}, {dc.width() * 0.5f, dc.height() * 0.5f}};
        w.rootOrigin = root->transform()->position();
        Visit(w, root->gameObject(), nullptr, -1, std::nullopt);
        std::stable_sort(w.items.begin(), w.items.end(), [](const Item& a, const Item& b) {
            // Panel depth decides first, then the panel's place in the walk, which keeps panels of
            // equal depth from mixing their widgets.
            if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
            if (a.panelOrder != b.panelOrder) return a.panelOrder < b.panelOrder;
            if (a.widget->depth != b.widget->depth) return a.widget->depth < b.widget->depth;
            return a.order < b.order;
        });
        for (const Item& item : w.items) {
            UIWidget* widget = item.widget;
            UIDrawState state;
            state.toScreen = w.rootToScreen * LocalToRoot(widget->transform(), w.rootOrigin);
            state.color = widget->color;
            state.color.a = widget->finalAlpha();
            state.pixelScale = scale;
            // Both skips come before PushClip, so that each push is met by its pop.
            if (state.color.a <= 0) continue;
            if (item.clip) {
                if (item.clip->width <= 0 || item.clip->height <= 0) continue;
                dc.PushClip(*item.clip);
            }
            widget->DrawWidget(dc, state);
            if (item.clip) dc.PopClip();
        }
    }
}

}  // namespace dw
