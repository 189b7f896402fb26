/*
 * Moves objects between parents and scenes while keeping both ends of a link in step: a
 * Transform's parent and children, and a root's scene and that scene's roots. The attach calls
 * detach first, insert at the wanted index, mark the transform changed, then let Refresh()
 * recompute the active state and report whether it flipped. An attached child's own scene pointer
 * is null, because its scene is found through its root.
 */
#include "engine/core/detail/Hierarchy.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace dw {

namespace {
// An index below 0 or past the end appends.
template <class List, class Item> void InsertAt(List& list, Item item, int index) {
    const int n = int(list.size());
    const int at = index < 0 || index > n ? n : index;
    list.insert(list.begin() + at, item);
}
}  // namespace

void Hierarchy::Detach(GameObject* go) {
    Transform* t = go->transform_;
    if (t->parent_) {
        std::erase(t->parent_->children_, t);
        // A child knows its scene through its root; a detached object keeps the one it was in.
        go->scene_ = t->parent_->root()->gameObject()->scene_;
        t->parent_ = nullptr;
    } else if (Scene* s = go->scene_) {
        std::erase(s->roots, go);
    }
}

Hierarchy::Change Hierarchy::AttachTo(GameObject* go, Transform* parent, int index) {
    // Taken before anything moves, since Refresh() compares it with the state in the new place.
    const bool wasActive = go->activeInHierarchy_;
    Detach(go);
    Transform* t = go->transform_;
    t->parent_ = parent;
    InsertAt(parent->children_, t, index);
    go->scene_ = nullptr;
    t->MarkChanged();
    return Refresh(go, wasActive);
}

Hierarchy::Change Hierarchy::AttachToScene(GameObject* go, Scene* scene, int index) {
    const bool wasActive = go->activeInHierarchy_;
    Detach(go);
    go->scene_ = scene;
    if (scene) InsertAt(scene->roots, go, index);
    go->transform_->MarkChanged();
    return Refresh(go, wasActive);
}

void Hierarchy::SetSiblingIndex(GameObject* go, int index) {
    Transform* t = go->transform_;
    if (t->parent_) {
        auto& list = t->parent_->children_;
        if (std::find(list.begin(), list.end(), t) == list.end()) return;
        std::erase(list, t);
        // The index counts after the removal: moving A to 2 in A, B, C gives B, C, A. A negative
        // index means first here, where InsertAt() alone would append.
        InsertAt(list, t, std::max(index, 0));
    } else if (Scene* s = go->scene_) {
        auto& list = s->roots;
        // A detached object still names its scene without being among the roots; reordering must
        // not put it back.
        if (std::find(list.begin(), list.end(), go) == list.end()) return;
        std::erase(list, go);
        InsertAt(list, go, std::max(index, 0));
    }
}

int Hierarchy::SiblingIndex(const GameObject* go) {
    const Transform* t = go->transform_;
    if (t->parent_) {
        const auto& list = t->parent_->children_;
        return int(std::find(list.begin(), list.end(), t) - list.begin());
    }
    if (const Scene* s = go->scene_) return int(std::find(s->roots.begin(), s->roots.end(), go) - s->roots.begin());
    return 0;
}

void Hierarchy::ClearRoots(Scene* scene) { scene->roots.clear(); }

Hierarchy::Change Hierarchy::Refresh(GameObject* go, bool wasActive) {
    const Transform* parent = go->transform_->parent_;
    // A root has no parent to switch it off, so it is refreshed as if under an active one.
    go->RefreshActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
    if (wasActive == go->activeInHierarchy_) return Change::None;
    return go->activeInHierarchy_ ? Change::Activated : Change::Deactivated;
}

}  // namespace dw
