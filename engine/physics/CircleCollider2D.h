#pragma once
// A circle collider: `radius` (local units) around `offset`. The radius
// scales by the larger of the transform's |scale.x| and |scale.y|.
#include "engine/physics/Collider2D.h"

namespace dw {

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }  // local units
    void setRadius(float radius);

    template <class S> static void Reflect(S& s) {
        ReflectCommon(s);
        s.template Property<float>("radius", &CircleCollider2D::radius, &CircleCollider2D::setRadius);
    }

protected:
    void BuildShapes(const detail::ShapeFrame& frame, const std::function<void(const b2Shape&)>& add) override;

private:
    float radius_ = 0.5f;
};

}  // namespace dw
