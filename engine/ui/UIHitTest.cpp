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
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace dw {
namespace {

struct UICandidate {
    GameObject* object;
    int rootIndex, panelDepth, widgetDepth, order;
};

struct WorldCandidate {
    GameObject* object;
    int layer, sortingOrder, order;
};

int WidgetDepthOf(const GameObject* go) {
    if (const UIWidget* w = go->GetComponent<UIWidget>()) return w->depth;
    const std::vector<UIWidget*> inside = go->GetComponentsInChildren<UIWidget>();
    if (inside.empty()) return 0;
    int best = INT_MIN;
    for (const UIWidget* w : inside) best = std::max(best, w->depth);
    return best;
}

// The renderer that decides how far in front a world object is: its own, else its front-most child's.
const Renderer* SortingRendererOf(const GameObject* go) {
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

bool InsidePolygon(const std::vector<Vector2>& pts, Vector2 p) {
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vector2 a = pts[i], b = pts[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace

bool UIHitTest::Contains(const Collider2D& collider, Vector2 worldPoint) {
    const Transform* t = collider.transform();
    if (!t) return false;
    if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&collider)) {
        const Vector3 s = t->lossyScale();
        const float radius = circle->radius() * std::max(std::fabs(s.x), std::fabs(s.y));
        const Vector3 centre = t->TransformPoint({collider.offset().x, collider.offset().y, 0});
        return Vector2::Distance(centre.xy(), worldPoint) <= radius;
    }
    const Vector3 s = t->lossyScale();
    if (s.x == 0 || s.y == 0) return false;
    const Vector3 world{worldPoint.x, worldPoint.y, t->position().z};
    const Vector2 local = t->InverseTransformPoint(world).xy() - collider.offset();
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&collider)) {
        const Vector2 half = box->size() * 0.5f;
        return std::fabs(local.x) <= std::fabs(half.x) && std::fabs(local.y) <= std::fabs(half.y);
    }
    if (const auto* poly = dynamic_cast<const PolygonCollider2D*>(&collider))
        return poly->points().size() >= 3 && InsidePolygon(poly->points(), local);
    return false;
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
            worldColliders.emplace_back(c, index);
            continue;
        }
        const auto it = std::find(roots.begin(), roots.end(), root);
        if (it == roots.end()) continue;  // its root is switched off
        const Vector3 point = root->ScreenToWorld(screenPx);
        if (!Contains(*c, point.xy())) continue;
        const UIPanel* panel = go->GetComponentInParent<UIPanel>();
        if (panel && !panel->IsVisible(point)) continue;
        ui.push_back({go, int(it - roots.begin()), panel ? panel->depth : 0, WidgetDepthOf(go), index});
    }
    std::stable_sort(ui.begin(), ui.end(), [](const UICandidate& a, const UICandidate& b) {
        if (a.rootIndex != b.rootIndex) return a.rootIndex > b.rootIndex;
        if (a.panelDepth != b.panelDepth) return a.panelDepth > b.panelDepth;
        if (a.widgetDepth != b.widgetDepth) return a.widgetDepth > b.widgetDepth;
        return a.order > b.order;
    });

    std::vector<GameObject*> out;
    auto add = [&out](GameObject* go) {
        if (std::find(out.begin(), out.end(), go) == out.end()) out.push_back(go);
    };
    for (const UICandidate& u : ui) add(u.object);
    if (worldColliders.empty()) return out;

    // Front-most camera first: the highest depth, and among equals the one drawn last.
    std::vector<Camera*> cameras = Camera::allCameras();
    std::reverse(cameras.begin(), cameras.end());
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
    for (const Camera* cam : cameras) {
        const Vector2 point = cam->ScreenToWorldPoint({screenPx.x, screenPx.y, 0}).xy();
        std::vector<WorldCandidate> hits;
        for (const auto& [c, index] : worldColliders) {
            GameObject* go = c->gameObject();
            if (go->layer < 0 || go->layer >= 32 || !(cam->cullingMask & (1 << go->layer))) continue;
            if (!Contains(*c, point)) continue;
            const Renderer* r = SortingRendererOf(go);
            hits.push_back({go, r ? r->sortingLayerID() : INT_MIN, r ? r->sortingOrder : INT_MIN, index});
        }
        std::stable_sort(hits.begin(), hits.end(), [](const WorldCandidate& a, const WorldCandidate& b) {
            if (a.layer != b.layer) return a.layer > b.layer;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
            return a.order > b.order;
        });
        for (const WorldCandidate& w : hits) add(w.object);
    }
    return out;
}

}  // namespace dw
