/*
 * Implements the scene object's active state, component access, searches and destruction requests.
 * Lifecycle work is handed to World: this code updates the flags first and then asks World to
 * activate or deactivate the hierarchy. The searches cover the active scene and then the
 * persistent one, skip dead objects and return only objects active in their hierarchy. Tag
 * searches share one walk over all live objects, while name and path searches have their own and
 * stop at the first match.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/Hierarchy.h"
#include "engine/core/detail/World.h"

namespace dw {

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    return World::NewObject(std::move(name), SceneManager::GetActiveScene(), false);
}

// Only a root's scene_ counts, so moving a root moves its whole tree without touching the
// children. The object's own field serves while it has no Transform.
Scene* GameObject::scene() const {
    const Transform* r = transform_ ? transform_->root() : nullptr;
    return r ? r->gameObject()->scene_ : scene_;
}

int GameObject::childObjectCount() const { return transform_->childCount(); }
GameObject* GameObject::childObject(int index) const {
    Transform* t = transform_->GetChild(index);
    return t ? t->gameObject() : nullptr;
}
GameObject* GameObject::parentObject() const {
    return transform_->parent() ? transform_->parent()->gameObject() : nullptr;
}

// Under an inactive parent, SetActive(true) changes only activeSelf_: activeInHierarchy_ stays
// false and World is not called. Templates get their flags updated but never reach World.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    const bool parentActive = transform_->parent() ? transform_->parent()->gameObject()->activeInHierarchy() : true;
    if (isTemplate_) {
        activeSelf_ = active;
        RefreshActiveInHierarchy(parentActive);
        return;
    }
    if (!active) {
        // Read before the refresh overwrites it. An object already inactive through its parent has
        // nothing to deactivate.
        const bool was = activeInHierarchy_;
        activeSelf_ = false;
        RefreshActiveInHierarchy(parentActive);
        if (was) World::DeactivateHierarchy(this);
    } else {
        activeSelf_ = true;
        RefreshActiveInHierarchy(parentActive);
        if (activeInHierarchy_) World::ActivateHierarchy(this);
    }
}

// Pushes the state down the whole subtree but calls no component. A child with activeSelf_ false
// stays inactive, and so does all below it.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (Transform* c : transform_->children()) c->gameObject()->RefreshActiveInHierarchy(activeInHierarchy_);
}

Component* GameObject::AddComponent(const std::string& typeName) {
    auto c = ComponentRegistry::Create(typeName);
    if (!c) {
        Log::Error("AddComponent: no component kind named '" + typeName + "'");
        return nullptr;
    }
    return AttachComponent(std::move(c));
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    // The raw pointer is taken before ownership moves away with the unique_ptr; the caller gets it
    // without owning it.
    Component* c = component.get();
    World::AdoptComponent(this, std::move(component));
    return c;
}

// An exact type name wins over a derived kind even if the derived component was attached earlier.
// The second pass needs the named kind to be registered.
Component* GameObject::GetComponent(const std::string& typeName) const {
    for (const auto& c : components_)
        if (c->IsAlive() && c->schema() && c->schema()->typeName == typeName) return c.get();
    // Also a kind derived from the one named (a scene manager deriving from MgrScene).
    if (const ComponentSchema* want = ComponentRegistry::Find(typeName))
        for (const auto& c : components_)
            if (c->IsAlive() && want->isInstance(c.get())) return c.get();
    return nullptr;
}

namespace {
// For "a/b/c" it looks for a root "a" and lets its Transform find "b/c". Several roots may share a
// name, so a root without an active match does not end the search. A path without a slash comes
// from input like "/a".
GameObject* FindInScene(Scene* scene, std::string_view path) {
    if (!scene) return nullptr;
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* root : scene->roots) {
        if (!root->IsAlive() || root->name != first) continue;
        if (slash == std::string_view::npos) {
            if (root->activeInHierarchy()) return root;
            continue;
        }
        Transform* t = root->transform()->Find(path.substr(slash + 1));
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

// Depth first, parent before children. An inactive object ends its branch, since nothing below it
// can be active.
GameObject* FindByNameAnywhere(GameObject* o, std::string_view name) {
    if (!o->IsAlive() || !o->activeInHierarchy()) return nullptr;
    if (o->name == name) return o;
    for (Transform* c : o->transform()->children())
        if (GameObject* f = FindByNameAnywhere(c->gameObject(), name)) return f;
    return nullptr;
}

// The order matters: on equal names or tags, the active scene wins over the persistent one.
std::vector<Scene*> LoadedScenes() {
    std::vector<Scene*> out;
    if (Scene* a = SceneManager::GetActiveScene()) out.push_back(a);
    if (Scene* p = SceneManager::PersistentScene()) out.push_back(p);
    return out;
}
}  // namespace

namespace detail {
void ForEachLiveObject(const std::function<void(GameObject*)>& fn) {
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        if (!o->IsAlive()) return;
        fn(o);
        // Copied after fn has run, so the loop does not depend on the live list if fn attaches or
        // moves children further down. Inactive objects are visited too; callers filter them.
        const auto children = o->transform()->children();
        for (Transform* c : children) walk(c->gameObject());
    };
    for (Scene* s : LoadedScenes()) {
        const auto roots = s->roots;
        for (GameObject* r : roots) walk(r);
    }
}
}  // namespace detail

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (Scene* s : LoadedScenes()) {
        if (isPath) {
            std::string_view p = nameOrPath;
            // The leading slash restricts the search to roots: "/a" matches only a root, while "a"
            // matches at any depth.
            if (p.front() == '/') p.remove_prefix(1);
            if (GameObject* f = FindInScene(s, p)) return f;
        } else {
            for (GameObject* r : s->roots)
                if (GameObject* f = FindByNameAnywhere(r, nameOrPath)) return f;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    detail::ForEachLiveObject([&](GameObject* o) {
        // The walk cannot be stopped early, so the test on found keeps the first match while the
        // remaining objects pass by.
        if (!found && o->activeInHierarchy() && o->tag == tag) found = o;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    detail::ForEachLiveObject([&](GameObject* o) {
        if (o->activeInHierarchy() && o->tag == tag) out.push_back(o);
    });
    return out;
}

void Destroy(Object* object, float delaySeconds) {
    // Null or already dead objects are ignored, so repeated calls do no harm.
    if (!object || !object->IsAlive()) return;
    World::ScheduleDestroy(object, delaySeconds);
}

void DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    World::DestroyNow(object);
}

// Called on "b" in "a/b", it moves "a" with everything under it, because a child's scene is that
// of its root. Templates are refused, and a root already in the persistent scene is left in place.
void DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive() || object->isTemplate()) return;
    Transform* root = object->transform()->root();
    GameObject* r = root->gameObject();
    if (root != object->transform())
        Log::Warning("DontDestroyOnLoad only works for root objects; moving the root of '" + object->name + "'");
    Scene* persistent = SceneManager::PersistentScene();
    if (r->scene() == persistent) return;
    Hierarchy::AttachToScene(r, persistent);
}

}  // namespace dw
