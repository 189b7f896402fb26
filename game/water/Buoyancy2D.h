#pragma once
// The water volume (a box trigger) that lifts and damps every body carrying a
// FloatingObject while it is inside: the deeper its box is under the surface,
// the more it is lifted, up to its weight over its density.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/water/FloatingObject.h"

namespace dw {

class Buoyancy2D : public Component {
public:
    Buoyancy2D() { callbacks_ = kFixedUpdate; }

    float m_Drag = 0.4f;         // 1/s, against the body's velocity, times its mass
    float m_AngularDrag = 0.4f;  // against its angular velocity (degrees per second)

    Ref<BoxCollider2D> waterBox;
    float gravityY = 0;          // m/s², the size of the vertical gravity
    std::vector<Ref<Rigidbody2D>> bodies;
    std::vector<Ref<FloatingObject>> floaters;  // in the order of bodies

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

    // World height of the surface: the water's local point (box width, box height).
    float SurfaceY() const;

    template <class S> static void Reflect(S& s) {
        s.Field("m_Drag", &Buoyancy2D::m_Drag);
        s.Field("m_AngularDrag", &Buoyancy2D::m_AngularDrag);
    }
};

}  // namespace dw
