#pragma once
// A rectangle collider: `size` (local units, before the transform's scale)
// centred on `offset`, turned with its object.
#include "engine/physics/Collider2D.h"

namespace dw {

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size() const { return size_; }  // width and height, local units
    void setSize(Vector2 size);

    template <class S> static void Reflect(S& s) {
        ReflectCommon(s);
        s.template Property<Vector2>("size", &BoxCollider2D::size, &BoxCollider2D::setSize);
    }

protected:
    void BuildShapes(const detail::ShapeFrame& frame, const std::function<void(const b2Shape&)>& add) override;

private:
    Vector2 size_{1, 1};
};

}  // namespace dw
