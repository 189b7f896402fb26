#pragma once
// An open line of connected segments through local points: ground, ramps,
// walls. Solid from both sides and smooth across its joints, so wheels roll
// over them without bumps. Holds no area, so it never contains a point.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace dw {

class EdgeCollider2D final : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }  // local units, around `offset`
    void setPoints(std::vector<Vector2> points);

    template <class S> static void Reflect(S& s) {
        ReflectCommon(s);
        s.template Property<std::vector<Vector2>>("points", &EdgeCollider2D::points, &EdgeCollider2D::setPoints);
    }

protected:
    void BuildShapes(const detail::ShapeFrame& frame, const std::function<void(const b2Shape&)>& add) override;

private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace dw
