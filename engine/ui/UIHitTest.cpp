/*
 * Finds the objects whose 2D colliders lie under a screen point, front-most first. RaycastAll
 * splits the colliders into those below a UI root and those of the world, tests them with Touches
 * and sorts the hits in the reverse of drawing order, UI before world. Touches takes an exact hit
 * from Contains at once; otherwise it uses MeasureWithin to let a near miss count on shapes too
 * thin to press easily. Tests run in world units, so each screen point is first converted by its
 * root or camera.
 */
#include "engine/ui/detail/UIHitTest.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace dw {
namespace {

// A UI hit with its sort keys. The order is the collider's place in the scene walk.
struct UICandidate {
    GameObject* object;
    int rootIndex, panelDepth, widgetDepth, order;
    float distance;  // world units outside the shape; 0 for a real hit
};

struct WorldCandidate {
    GameObject* object;
    int layer, sortingOrder, order;
    float distance;
};

// Projects the point on the line and clamps to the ends. For (5, 4) and the segment (0, 0) to (2,
// 0), t is 2.5, clamped to 1, so the nearest point is (2, 0) and the distance 5.
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // Two equal ends have no direction, so the distance is taken to that single point.
    float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return Vector2::Distance(p, {a.x + ab.x * t, a.y + ab.y * t});
}

// The narrowest width of the outline's hull: over each edge, the farthest corner from its line.
float ThinnestWidth(const std::vector<Vector2>& pts) {
    // Stays -1 when no edge has a length, which Touches rejects.
    float best = -1;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vector2 a = pts[j], b = pts[i];
        const float len = Vector2::Distance(a, b);
        if (len <= 0) continue;
        float far = 0;
        // The cross product divided by the edge length is the corner's distance from the edge's
        // line. A 4 by 1 rectangle gives 1 over its long edges and 4 over its short ones, so its
        // width is 1.
        for (const Vector2& q : pts) far = std::max(far, std::fabs((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x)) / len);
        if (best < 0 || far < best) best = far;
    }
    return best;
}

// Andrew's monotone chain; the thinnest width of a concave outline is its hull's.
std::vector<Vector2> ConvexHull(std::vector<Vector2> pts) {
    std::sort(pts.begin(), pts.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return pts;
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    // The lower and upper chains together can briefly need more slots than there are points.
    std::vector<Vector2> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The upper chain runs back from the right end. The lower limit keeps it from removing points
    // of the finished lower chain.
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The last point repeats the first, so it is dropped.
    hull.resize(k - 1);
    return hull;
}

// Pixels of a screen point's neighbour, one pixel up, mapped to world units: how much one pixel spans there.
template <class ToWorld> float UnitsPerPixel(Vector2 screenPx, ToWorld&& toWorld) {
    return Vector2::Distance(toWorld(screenPx), toWorld({screenPx.x, screenPx.y + 1}));
}

// An object's own widget decides; a bare collider object takes the highest depth found below it,
// so it ranks with its front-most widget.
int WidgetDepthOf(const GameObject* go) {
    if (const UIWidget* w = go->GetComponent<UIWidget>()) return w->depth;
    const std::vector<UIWidget*> inside = go->GetComponentsInChildren<UIWidget>();
    if (inside.empty()) return 0;
    // Starting at INT_MIN lets negative depths win too.
    int best = INT_MIN;
    for (const UIWidget* w : inside) best = std::max(best, w->depth);
    return best;
}

// The renderer that decides how far in front a world object is: its own, else its front-most child's.
const Renderer* SortingRendererOf(const GameObject* go) {
    // A disabled renderer draws nothing, so it doesn't decide the order and the children are
    // asked.
    if (const Renderer* r = go->GetComponent<Renderer>(); r && r->enabled()) return r;
    const Renderer* best = nullptr;
    for (const Renderer* r : go->GetComponentsInChildren<Renderer>()) {
        if (!r->enabled()) continue;
        if (!best || r->sortingLayerID() > best->sortingLayerID() ||
            (r->sortingLayerID() == best->sortingLayerID() && r->sortingOrder > best->sortingOrder))
            best = r;
    }
    return best;
}

// Counts the edges crossed by a ray going right from the point; an odd count means inside. For (1,
// 1) in a square from 0 to 2, only the right edge is crossed.
bool InsidePolygon(const std::vector<Vector2>& pts, Vector2 p) {
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vector2 a = pts[i], b = pts[j];
        // Comparing with > on both ends counts a shared corner once and skips level edges, so the
        // division never meets a zero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace

// The exact test. Circles are compared in world space, boxes and polygons in the collider's local
// space, and a collider of another kind is never hit.
bool UIHitTest::Contains(const Collider2D& collider, Vector2 worldPoint) {
    const Transform* t = collider.transform();
    if (!t) return false;
    if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&collider)) {
        const Vector3 s = t->lossyScale();
        // The larger scale axis sets the radius, so a circle stays round under uneven scale.
        const float radius = circle->radius() * std::max(std::fabs(s.x), std::fabs(s.y));
        const Vector3 centre = t->TransformPoint({collider.offset().x, collider.offset().y, 0});
        return Vector2::Distance(centre.xy(), worldPoint) <= radius;
    }
    const Vector3 s = t->lossyScale();
    // A zero scale flattens the shape and can't be inverted.
    if (s.x == 0 || s.y == 0) return false;
    // The transform's own z is used so that depth doesn't shift the local point when the object is
    // tilted.
    const Vector3 world{worldPoint.x, worldPoint.y, t->position().z};
    const Vector2 local = t->InverseTransformPoint(world).xy() - collider.offset();
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&collider)) {
        const Vector2 half = box->size() * 0.5f;
        // The half size is made positive, so a box with a negative size still has an inside.
        return std::fabs(local.x) <= std::fabs(half.x) && std::fabs(local.y) <= std::fabs(half.y);
    }
    if (const auto* poly = dynamic_cast<const PolygonCollider2D*>(&collider))
        return poly->points().size() >= 3 && InsidePolygon(poly->points(), local);
    return false;
}

UIHitTest::Reach UIHitTest::Measure(const Collider2D& collider, Vector2 worldPoint) {
    return MeasureWithin(collider, worldPoint, -1);
}

// Gives the distance from the point to the shape and the shape's narrowest width, both in world
// units. A negative `within` turns off the shortcut for far points, which is how Measure gets
// exact numbers.
UIHitTest::Reach UIHitTest::MeasureWithin(const Collider2D& collider, Vector2 worldPoint, float within) {
    Reach r;
    const Transform* t = collider.transform();
    if (!t) return r;
    const Vector3 s = t->lossyScale();
    if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&collider)) {
        const float radius = circle->radius() * std::max(std::fabs(s.x), std::fabs(s.y));
        const Vector3 centre = t->TransformPoint({collider.offset().x, collider.offset().y, 0});
        // A point inside the circle would give a negative value, so it is raised to 0.
        r.distance = std::max(0.0f, Vector2::Distance(centre.xy(), worldPoint) - radius);
        r.thinnest = 2 * radius;
        return r;
    }
    if (s.x == 0 || s.y == 0) return r;
    std::vector<Vector2> local;
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&collider)) {
        const Vector2 h = box->size() * 0.5f;
        local = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    } else if (const auto* poly = dynamic_cast<const PolygonCollider2D*>(&collider)) {
        local = poly->points();
    }
    if (local.size() < 3) return r;
    std::vector<Vector2> world;
    world.reserve(local.size());
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector2& p : local) {
        // The corners go to world space before measuring, since uneven scale or rotation would
        // distort distances taken locally.
        const Vector2 w = t->TransformPoint({p.x + collider.offset().x, p.y + collider.offset().y, 0}).xy();
        world.push_back(w);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    // Far from the bounds: no need to look at the shape closely.
    const float dx = std::max({lo.x - worldPoint.x, 0.0f, worldPoint.x - hi.x});
    // On each axis the gap is 0 between the bounds and positive outside them.
    const float dy = std::max({lo.y - worldPoint.y, 0.0f, worldPoint.y - hi.y});
    // The bounds enclose the shape, so the true distance is at least this one. A point already
    // beyond `within` can skip the hull and the edge loop.
    if (within >= 0 && std::hypot(dx, dy) > within) {
        r.distance = std::hypot(dx, dy);
        r.thinnest = std::min(hi.x - lo.x, hi.y - lo.y);
        return r;
    }
    // The hull is used for the width only; the distance below follows the real outline, dents
    // included.
    r.thinnest = ThinnestWidth(ConvexHull(world));
    if (Contains(collider, worldPoint)) {
        r.distance = 0;
        return r;
    }
    float d = -1;
    for (size_t i = 0, j = world.size() - 1; i < world.size(); j = i++) {
        const float e = DistanceToSegment(worldPoint, world[j], world[i]);
        if (d < 0 || e < d) d = e;
    }
    r.distance = d;
    return r;
}

// Decides a hit, and reports how far outside the shape the point was so that exact hits can be
// ranked before near ones.
bool UIHitTest::Touches(const Collider2D& collider, Vector2 worldPoint, float unitsPerPixel, float* distance) {
    if (distance) *distance = 0;
    if (Contains(collider, worldPoint)) return true;
    if (unitsPerPixel <= 0) return false;
    // The minimum size is set for a 720 pixel high screen and grows with the height, doubling at
    // 1440, before it is turned into world units.
    const float minSize = kMinTouchSize * float(Screen::height()) / 720.0f * unitsPerPixel;
    const Reach r = MeasureWithin(collider, worldPoint, minSize * 0.5f);
    // Only shapes thinner than the minimum get extra reach, up to half of it beyond the edge. With
    // a minimum of 1 unit, a box 0.4 wide is hit up to 0.5 outside, while one 1 unit wide needs an
    // exact hit. Negative values mean nothing could be measured.
    if (r.distance < 0 || r.thinnest < 0 || r.thinnest >= minSize || r.distance > minSize * 0.5f) return false;
    if (distance) *distance = r.distance;
    return true;
}

std::vector<GameObject*> UIHitTest::RaycastAll(Vector2 screenPx) {
    const std::vector<UIRoot*> roots = UIRoot::All();
    std::vector<UICandidate> ui;
    std::vector<std::pair<Collider2D*, int>> worldColliders;
    // The scene is walked depth first, so a collider's place in this list is its drawing order.
    const std::vector<Collider2D*> colliders = GameObject::FindObjectsOfType<Collider2D>();
    for (int index = 0; index < int(colliders.size()); ++index) {
        Collider2D* c = colliders[index];
        if (!c->isActiveAndEnabled()) continue;
        GameObject* go = c->gameObject();
        UIRoot* root = UIRoot::Find(go);
        if (!root) {
            // World colliders wait until the cameras are known, because each camera sees the
            // screen point at a different world place.
            worldColliders.emplace_back(c, index);
            continue;
        }
        const auto it = std::find(roots.begin(), roots.end(), root);
        if (it == roots.end()) continue;  // its root is switched off
        const Vector3 point = root->ScreenToWorld(screenPx);
        // Roots and cameras differ in scale, so the size of a pixel is measured for the one in
        // use.
        const float perPixel = UnitsPerPixel(screenPx, [root](Vector2 px) { return root->ScreenToWorld(px).xy(); });
        float distance = 0;
        if (!Touches(*c, point.xy(), perPixel, &distance)) continue;
        const UIPanel* panel = go->GetComponentInParent<UIPanel>();
        // What the panel doesn't show at this point can't be pressed there.
        if (panel && !panel->IsVisible(point)) continue;
        ui.push_back({go, int(it - roots.begin()), panel ? panel->depth : 0, WidgetDepthOf(go), index, distance});
    }
    std::stable_sort(ui.begin(), ui.end(), [](const UICandidate& a, const UICandidate& b) {
        // Later roots are drawn over earlier ones, so the higher index comes first.
        if (a.rootIndex != b.rootIndex) return a.rootIndex > b.rootIndex;
        if (a.panelDepth != b.panelDepth) return a.panelDepth > b.panelDepth;
        if (a.widgetDepth != b.widgetDepth) return a.widgetDepth > b.widgetDepth;
        // At equal depth an exact hit, with distance 0, beats a neighbour reached only by its
        // extra touch area.
        if (a.distance != b.distance) return a.distance < b.distance;
        // What comes later in the scene walk is drawn on top, so it is hit first.
        return a.order > b.order;
    });

    std::vector<GameObject*> out;
    auto add = [&out](GameObject* go) {
        // An object with several colliders, or seen by several cameras, is listed once, at its
        // front-most place.
        if (std::find(out.begin(), out.end(), go) == out.end()) out.push_back(go);
    };
    for (const UICandidate& u : ui) add(u.object);
    if (worldColliders.empty()) return out;

    // Front-most camera first: the highest depth, and among equals the one drawn last.
    std::vector<Camera*> cameras = Camera::allCameras();
    // Reversing before the stable sort puts the later of two cameras with equal depth in front.
    std::reverse(cameras.begin(), cameras.end());
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
    for (const Camera* cam : cameras) {
        const Vector2 point = cam->ScreenToWorldPoint({screenPx.x, screenPx.y, 0}).xy();
        const float perPixel = UnitsPerPixel(screenPx, [cam](Vector2 px) { return cam->ScreenToWorldPoint({px.x, px.y, 0}).xy(); });
        std::vector<WorldCandidate> hits;
        for (const auto& [c, index] : worldColliders) {
            GameObject* go = c->gameObject();
            // A camera hits only the layers it draws. The range check keeps the shift within the
            // 32 bits of the mask.
            if (go->layer < 0 || go->layer >= 32 || !(cam->cullingMask & (1 << go->layer))) continue;
            float distance = 0;
            if (!Touches(*c, point, perPixel, &distance)) continue;
            const Renderer* r = SortingRendererOf(go);
            // INT_MIN puts objects without an enabled renderer behind those that have one.
            hits.push_back({go, r ? r->sortingLayerID() : INT_MIN, r ? r->sortingOrder : INT_MIN, index, distance});
        }
        std::stable_sort(hits.begin(), hits.end(), [](const WorldCandidate& a, const WorldCandidate& b) {
            if (a.layer != b.layer) return a.layer > b.layer;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
            if (a.distance != b.distance) return a.distance < b.distance;
            return a.order > b.order;
        });
        // Hits are appended camera by camera, so whatever a front camera sees comes before
        // anything first found by one behind it, whatever the sorting layers.
        for (const WorldCandidate& w : hits) add(w.object);
    }
    return out;
}

}  // namespace dw
