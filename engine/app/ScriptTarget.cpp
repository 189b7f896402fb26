/*
 * Resolves a script's target text to an object, and the object to a pixel, in two stages. Find
 * picks the object by name, path or component type; ScreenCentre picks a world point on it,
 * projects that through the UI root or a camera, flips it to a top-left origin and rejects points
 * outside the screen. Locate chains the two. When one of these three fails it writes a sentence to
 * *why without testing the pointer, so callers must pass a real string. Nothing is kept between
 * calls, so an answer holds only for the scene as it is at that moment.
 */
#include "engine/app/detail/ScriptTarget.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace dw {
namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

GameObject* FindByType(const std::string& typeName, std::string* why) {
    // A type registered without an instance test is reported like an unknown one, because the
    // search below has no other way to recognise its components.
    const ComponentSchema* schema = ComponentRegistry::Find(typeName);
    if (!schema || !schema->isInstance) {
        *why = "no component type named " + Quoted(typeName);
        return nullptr;
    }
    for (Component* c : GameObject::FindObjectsOfType<Component>())
        if (schema->isInstance(c) && c->gameObject()->activeInHierarchy()) return c->gameObject();
    *why = "no active object has a " + typeName + " component";
    return nullptr;
}

// Said when a name is not found among active objects, because an inactive one is the usual surprise.
bool ExistsInactive(const std::string& nameOrPath) {
    const auto slash = nameOrPath.rfind('/');
    // Only the last path part is compared, so the hint is loose: for "A/B" an inactive B under any
    // parent counts.
    const std::string leaf = slash == std::string::npos ? nameOrPath : nameOrPath.substr(slash + 1);
    for (Transform* t : GameObject::FindObjectsOfType<Transform>(true))
        if (t->gameObject()->name == leaf && !t->gameObject()->activeInHierarchy()) return true;
    return false;
}

// The middle of the bounding box, not the average of the points: (0,0), (4,0), (4,2) gives (2,1)
// however many points crowd one side. No points gives zero, which leaves the collider's offset
// alone to decide.
Vector2 MiddleOf(const std::vector<Vector2>& points) {
    if (points.empty()) return {};
    Vector2 lo = points[0], hi = points[0];
    for (Vector2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return (lo + hi) * 0.5f;
}

// The collider's middle where its transform puts it now, as the pointer hit
// test sees it; the physics world may only catch up with a moved transform at
// the next step.
Vector3 ColliderCentre(const Collider2D& c) {
    // Offset and points are both in local space, so they are summed before TransformPoint applies
    // the object's position, rotation and scale to the total.
    Vector2 local = c.offset();
    if (auto* polygon = dynamic_cast<const PolygonCollider2D*>(&c)) local += MiddleOf(polygon->points());
    else if (auto* edge = dynamic_cast<const EdgeCollider2D*>(&c)) local += MiddleOf(edge->points());
    return c.transform()->TransformPoint({local.x, local.y, 0});
}

const Camera* CameraFor(const GameObject* object) {
    const int layer = object->layer;
    // The range test comes first because shifting by a negative or too large layer is undefined;
    // an object on such a layer is drawn by no camera.
    auto draws = [layer](const Camera* c) { return layer >= 0 && layer < 32 && (c->cullingMask & (1 << layer)) != 0; };
    if (const Camera* main = Camera::main(); main && draws(main)) return main;
    const Camera* best = nullptr;
    // The strict comparison means that of several cameras with equal depth, the first one listed
    // wins.
    for (const Camera* c : Camera::allCameras())
        if (draws(c) && (!best || c->depth > best->depth)) best = c;
    return best;
}

}  // namespace

GameObject* ScriptTarget::Find(const std::string& target, std::string* why) {
    if (!target.empty() && target[0] == '@') return FindByType(target.substr(1), why);
    if (GameObject* go = GameObject::Find(target)) return go;
    *why = "no active object named " + Quoted(target) + (ExistsInactive(target) ? " (there is an inactive one)" : "");
    return nullptr;
}

GameObject* ScriptTarget::FindInactive(const std::string& target) {
    // "@Type" targets are turned away here, so only names and paths can match.
    if (target.empty() || target[0] == '@') return nullptr;
    for (Transform* t : GameObject::FindObjectsOfType<Transform>(true)) {
        GameObject* go = t->gameObject();
        if (go->activeInHierarchy()) continue;
        // The path from the root, as GameObject::Find reads one.
        std::string path = go->name;
        for (const Transform* p = t->parent(); p; p = p->parent()) path = p->gameObject()->name + "/" + path;
        // A target with a slash must equal the whole path from the root, while a bare name matches
        // at any depth. For c under b under a, both "a/b/c" and "c" match, but "b/c" does not.
        if (target.find('/') != std::string::npos ? path == target : go->name == target) return go;
    }
    return nullptr;
}

bool ScriptTarget::ScreenCentre(const GameObject* object, Vector2* topLeftPx, std::string* why, bool orPosition) {
    Vector3 centre;
    const Collider2D* collider = nullptr;
    for (const Collider2D* c : object->GetComponents<Collider2D>())
        if (c->enabled()) {
            collider = c;
            break;
        }
    const Renderer* renderer = nullptr;
    for (const Renderer* r : object->GetComponents<Renderer>())
        if (r->enabled() && !r->bounds().empty) {
            renderer = r;
            break;
        }
    const UIWidget* widget = nullptr;
    for (const UIWidget* w : object->GetComponents<UIWidget>())
        if (w->enabled()) {
            widget = w;
            break;
        }
    // The first kind found wins even if the point it gives turns out to be off screen; the others
    // are not tried as a fallback.
    if (collider) {
        centre = ColliderCentre(*collider);
    } else if (renderer) {
        centre = renderer->bounds().center();
    } else if (widget) {
        const auto corners = widget->worldCorners();
        // The midpoint of a diagonal, which relies on corners 0 and 2 being opposite each other.
        centre = (corners[0] + corners[2]) * 0.5f;
    } else if (orPosition) {
        centre = object->transform()->position();
    } else {
        *why = Quoted(object->name) + " has no enabled 2D collider, renderer or widget to aim at";
        return false;
    }

    Vector2 screen;
    // UI objects are laid out by their root, whatever the cameras do.
    if (const UIRoot* root = UIRoot::Find(object)) {
        screen = root->WorldToScreen(centre);
    } else if (const Camera* camera = CameraFor(object)) {
        const Vector3 s = camera->WorldToScreenPoint(centre);
        screen = {s.x, s.y};
    } else {
        *why = "no camera draws " + Quoted(object->name) + " (layer " + std::to_string(object->layer) + ")";
        return false;
    }
    // The flip must come before the bounds test, since both OnScreen and the caller's result count
    // y from the top.
    const Vector2 topLeft = Camera::ScreenToGUI(screen);
    if (!OnScreen(topLeft)) {
        *why = Quoted(object->name) + " is off screen (its centre is at " + std::to_string(int(std::lround(topLeft.x))) +
               ", " + std::to_string(int(std::lround(topLeft.y))) + " px on a " + std::to_string(Screen::width()) + "x" +
               std::to_string(Screen::height()) + " screen)";
        return false;
    }
    *topLeftPx = topLeft;
    // *topLeftPx is written only on this path; after a failure it still holds what the caller put
    // there.
    return true;
}

bool ScriptTarget::Locate(const std::string& target, Vector2* topLeftPx, std::string* why) {
    const GameObject* object = Find(target, why);
    return object && ScreenCentre(object, topLeftPx, why);
}

bool ScriptTarget::OnScreen(Vector2 p) {
    // The far edges are excluded: on an 800 pixel wide screen x may be 0 or 799.5, but not 800.
    return p.x >= 0 && p.y >= 0 && p.x < float(Screen::width()) && p.y < float(Screen::height());
}

}  // namespace dw
