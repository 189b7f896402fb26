#pragma once
// A polygon collider from one outline of local points (either winding). A
// concave outline is split into convex pieces the physics can use; an
// outline that crosses itself or has no area is refused with a warning.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace dw {

class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }  // local units, around `offset`
    void setPoints(std::vector<Vector2> points);
    // Convex pieces currently in the world (after splitting), for tests and tools.
    int pieceCount() const;

    template <class S> static void Reflect(S& s) {
        ReflectCommon(s);
        s.template Property<std::vector<Vector2>>("points", &PolygonCollider2D::points, &PolygonCollider2D::setPoints);
    }

protected:
    void BuildShapes(const detail::ShapeFrame& frame, const std::function<void(const b2Shape&)>& add) override;

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace dw
