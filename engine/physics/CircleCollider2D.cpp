/*
 * Holds a radius and turns it into one Box2D circle in the body's frame. As with any shape
 * setting, a changed radius takes effect through a rebuild.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/PolygonSplitter.h"

namespace dw {

void CircleCollider2D::setRadius(float radius) {
    if (!std::isfinite(radius)) {
        Log::Warning(detail::PhysicsWorld::Describe(this) + ": radius must be a finite number; ignored");
        return;
    }
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(const detail::ShapeFrame& frame, const std::function<void(const b2Shape&)>& add) {
    // A radius of 0.5 under scale (2, -3) becomes 1.5, since the larger absolute axis counts.
    const float r = std::fabs(radius_) * frame.RadiusScale();
    // The negated comparison also catches NaN, which fails every ordering test.
    if (!(r >= 0.001f) || !std::isfinite(r)) {
        WarnDegenerate("the radius is 0 after its transform's scale");
        return;
    }
    const Vector2 c = frame.Apply(offset());
    if (!detail::WithinWorld(c) || r > detail::kMaxShapeExtent) {
        WarnDegenerate("the circle lies beyond " + std::to_string(int(detail::kMaxShapeExtent)) + " units (offset or scale too large)");
        return;
    }
    b2CircleShape shape;
    shape.m_p.Set(c.x, c.y);
    shape.m_radius = r;
    add(shape);
}

}  // namespace dw
