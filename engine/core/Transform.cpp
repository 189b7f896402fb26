#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace dw {
namespace {
uint64_t gStampCounter = 0;
}

Transform::Transform() { callbacks_ = 0; }

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[index];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == part) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::RemoveFromParentList() {
    if (parent_) {
        std::erase(parent_->children_, this);
    } else if (GameObject* go = gameObject()) {
        if (Scene* s = go->scene_) std::erase(s->roots, go);
    }
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a loop
    GameObject* go = gameObject();
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    Scene* oldScene = go->scene();
    const bool wasActive = go->activeInHierarchy();

    RemoveFromParentList();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        go->scene_ = nullptr;
    } else {
        go->scene_ = oldScene ? oldScene : SceneManager::GetActiveScene();
        if (go->scene_) go->scene_->roots.push_back(go);
    }
    if (keepWorld) {
        if (parent) {
            const Vector3 ps = parent->lossyScale();
            localRotation_ = (parent->rotation().Inverse() * wr).Normalized();
            localPosition_ = parent->InverseTransformPoint(wp);
            localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    MarkChanged();
    if (!go->isTemplate()) {
        const bool parentActive = parent ? parent->gameObject()->activeInHierarchy() : true;
        const bool nowActive = parentActive && go->activeSelf();
        go->RefreshActiveInHierarchy(parentActive);
        if (wasActive && !nowActive) World::DeactivateHierarchy(go);
        if (!wasActive && nowActive) World::ActivateHierarchy(go);
    }
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return int(it - parent_->children_.begin());
    }
    if (Scene* s = gameObject()->scene_) {
        auto it = std::find(s->roots.begin(), s->roots.end(), gameObject());
        return int(it - s->roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto move = [&](auto& list, auto item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        index = std::clamp(index, 0, int(list.size()));
        list.insert(list.begin() + index, item);
    };
    if (parent_) move(parent_->children_, this);
    else if (Scene* s = gameObject()->scene_) move(s->roots, gameObject());
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::setLocalPosition(Vector3 p) { localPosition_ = p; MarkChanged(); }
void Transform::setLocalRotation(Quaternion q) { localRotation_ = q.Normalized(); MarkChanged(); }
void Transform::setLocalScale(Vector3 s) { localScale_ = s; MarkChanged(); }

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkChanged();
}

Quaternion Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::setRotation(Quaternion q) {
    localRotation_ = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q.Normalized();
    MarkChanged();
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 p = position() + rotation() * Vector3::Scale(lossyScale(), local);
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 d = rotation().Inverse() * (world - position());
    const Vector3 s = lossyScale();
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

void Transform::SetWorldFromPhysics(Vector3 p, Quaternion q) {
    const uint64_t keep = stamp_;
    setPosition(p);
    setRotation(q);
    // Children still move with it; only this transform keeps its stamp.
    stamp_ = keep;
}

void Transform::MarkChanged() {
    const uint64_t s = ++gStampCounter;
    // Hierarchies are shallow; recursion saves an allocation per transform write.
    struct Walk {
        static void Run(Transform* t, uint64_t stamp) {
            t->stamp_ = stamp;
            for (Transform* c : t->children_) Run(c, stamp);
        }
    };
    Walk::Run(this, s);
}

}  // namespace dw
