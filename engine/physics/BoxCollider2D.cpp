/*
 * Holds a rectangle's size and turns it into one four-cornered Box2D polygon in the body's frame.
 * A new size goes through ShapeChanged, which leads back to BuildShapes while the collider is
 * attached.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/PolygonSplitter.h"

namespace dw {

void BoxCollider2D::setSize(Vector2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) {
        Log::Warning(detail::PhysicsWorld::Describe(this) + ": size must be finite numbers; ignored");
        return;
    }
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(const detail::ShapeFrame& frame, const std::function<void(const b2Shape&)>& add) {
    const float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
    const Vector2 o = offset();
    // Size (2, 1) with offset (1, 0) gives local corners from (0, -0.5) to (2, 0.5), before the
    // frame scales and turns them.
    std::vector<Vector2> corners = {frame.Apply({o.x - hx, o.y - hy}), frame.Apply({o.x + hx, o.y - hy}),
                                    frame.Apply({o.x + hx, o.y + hy}), frame.Apply({o.x - hx, o.y + hy})};
    if (!detail::IsUsableConvexPiece(corners)) {
        WarnDegenerate("the box is too small, or too far out, after its offset and its transform's scale");
        return;
    }
    b2Vec2 v[4];
    for (int i = 0; i < 4; ++i) v[i].Set(corners[i].x, corners[i].y);
    b2PolygonShape shape;
    shape.Set(v, 4);
    add(shape);
}

}  // namespace dw
