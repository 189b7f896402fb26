/*
 * Keeps each transform's pose relative to its parent and works out world values on demand by
 * walking the parent chain, so no world value is cached here. World setters go the other way: they
 * convert the given value into the parent's space and store the local result. Writes finish with
 * MarkChanged, which stamps the whole subtree from one global counter so that a reader can spot a
 * move by comparing stamps. Changes to the tree itself are left to Hierarchy, and SetParent calls
 * into World when the move switches the object on or off.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/detail/Hierarchy.h"
#include "engine/core/detail/World.h"

namespace dw {
namespace {
// Shared by all transforms, so two separate changes never get the same stamp; the first change
// gets 1, and 0 means never changed.
uint64_t gStampCounter = 0;
}

// With no callback bits set, World::AddToPhases never puts a transform in a per-frame list.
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

// For "a/b" it looks for "a" among the direct children, then "b" among that child's. The first
// match at each level is final: if two children are called "a" and only the second has a "b", the
// result is nullptr. An empty path also gives nullptr, while "a/" finds "a".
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

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a loop
    GameObject* go = gameObject();
    // The world pose has to be read before Hierarchy relinks the object, because afterwards it
    // would be computed through the new parent.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    Scene* oldScene = go->scene();

    Hierarchy::Change change;
    if (parent) {
        change = Hierarchy::AttachTo(go, parent);
    } else {
        // Objects of a template stay out of every scene.
        Scene* scene = go->isTemplate() ? nullptr : (oldScene ? oldScene : SceneManager::GetActiveScene());
        change = Hierarchy::AttachToScene(go, scene);
    }
    if (keepWorld) {
        if (parent) {
            const Vector3 ps = parent->lossyScale();
            localRotation_ = (parent->rotation().Inverse() * wr).Normalized();
            localPosition_ = parent->InverseTransformPoint(wp);
            // Dividing by the parent's scale keeps the world size: 6 under a parent of 2 becomes
            // 3. On an axis where the parent is 0 no local value can do that, so the world scale
            // is stored as it is.
            localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    MarkChanged();
    if (go->isTemplate()) return;
    // Hooks run last, so OnEnable and OnDisable see the new parent and the final pose.
    if (change == Hierarchy::Change::Deactivated) World::DeactivateHierarchy(go);
    if (change == Hierarchy::Change::Activated) World::ActivateHierarchy(go);
}

int Transform::GetSiblingIndex() const { return Hierarchy::SiblingIndex(gameObject()); }

void Transform::SetSiblingIndex(int index) { Hierarchy::SetSiblingIndex(gameObject(), index); }

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::setLocalPosition(Vector3 p) { localPosition_ = p; MarkChanged(); }
void Transform::setLocalRotation(Quaternion q) { localRotation_ = q.Normalized(); MarkChanged(); }
void Transform::setLocalScale(Vector3 s) { localScale_ = s; MarkChanged(); }

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::GetWorldPose(Vector3& position, Quaternion& rotation, Vector3& scale) const {
    if (!parent_) {
        position = localPosition_;
        rotation = localRotation_;
        scale = localScale_;
        return;
    }
    Vector3 pp, ps;
    Quaternion pr;
    parent_->GetWorldPose(pp, pr, ps);
    // The very operations of TransformPoint, rotation() and lossyScale(), so the results match them bit for bit.
    position = pp + pr * Vector3::Scale(ps, localPosition_);
    rotation = (pr * localRotation_).Normalized();
    scale = Vector3::Scale(ps, localScale_);
}

void Transform::setPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkChanged();
}

// Normalizing at each level keeps rounding errors from growing along a deep chain.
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
    Vector3 p, s;
    Quaternion r;
    GetWorldPose(p, r, s);
    return p + r * Vector3::Scale(s, local);
}

// Undoes TransformPoint in reverse order: move, unrotate, unscale. With an unrotated transform at
// x 10 and scale 2, world x 16 gives (16 - 10) / 2 = 3. An axis scaled to 0 gives 0 instead of a
// division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p, s;
    Quaternion r;
    GetWorldPose(p, r, s);
    const Vector3 d = r.Inverse() * (world - p);
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

void Transform::SetWorldFromPhysics(Vector3 p, Quaternion q) {
    // Saved so that physics does not mistake its own write for a move made by code.
    const uint64_t keep = stamp_;
    // setPosition then setRotation, with the parent's pose worked out once.
    if (parent_) {
        Vector3 pp, ps;
        Quaternion pr;
        parent_->GetWorldPose(pp, pr, ps);
        const Vector3 d = pr.Inverse() * (p - pp);
        localPosition_ = {ps.x != 0 ? d.x / ps.x : 0, ps.y != 0 ? d.y / ps.y : 0, ps.z != 0 ? d.z / ps.z : 0};
        localRotation_ = (pr.Inverse() * q).Normalized();
    } else {
        localPosition_ = p;
        localRotation_ = q.Normalized();
    }
    MarkChanged();
    MarkChanged();
    // Children still move with it; only this transform keeps its stamp.
    stamp_ = keep;
}

// Gives this transform and everything below it the same new stamp, since moving a parent moves its
// children in the world too.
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
