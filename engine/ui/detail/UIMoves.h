#pragma once
// Internal to the UI toolkit: moving transforms by small amounts without
// going through absolute world positions. UI objects live far from the world
// origin (UIRoot::kWorldOrigin), where a float world position cannot hold a
// drag of a fraction of a pixel; their local positions can.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace dw::uimoves {

// A world-space displacement expressed in `t`'s local space (its rotation and lossy scale undone).
inline Vector3 WorldDeltaToLocal(const Transform* t, Vector3 worldDelta) {
    if (!t) return worldDelta;
    const Vector3 d = t->rotation().Inverse() * worldDelta;
    const Vector3 s = t->lossyScale();
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

// A displacement in `t`'s local space expressed in world space.
inline Vector3 LocalDeltaToWorld(const Transform* t, Vector3 localDelta) {
    if (!t) return localDelta;
    return t->rotation() * Vector3::Scale(localDelta, t->lossyScale());
}

// Moves `t` by a world-space displacement through its local position.
inline void MoveBy(Transform* t, Vector3 worldDelta) {
    if (!t || worldDelta == Vector3{}) return;
    t->setLocalPosition(t->localPosition() + WorldDeltaToLocal(t->parent(), worldDelta));
}

// A point in `t`'s local space expressed in the local space of `ancestor` (one of its
// parents), through local positions only; world space when `ancestor` is not above `t`.
inline Vector3 PointToAncestor(const Transform* t, const Transform* ancestor, Vector3 p) {
    for (; t && t != ancestor; t = t->parent()) p = t->localRotation() * Vector3::Scale(p, t->localScale()) + t->localPosition();
    return p;
}

}  // namespace dw::uimoves
