/*
 * Keeps a list of the floating bodies inside a water trigger and pushes on them at each physics
 * step. The trigger callbacks maintain bodies and floaters as parallel lists, where one index
 * means one body, and FixedUpdate reads both. Start must run first, as it supplies the box and the
 * gravity behind the surface height and the lift.
 */
#include "game/water/Buoyancy2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace dw {

namespace {
// The floater of a collider: on its own object, else on the body it belongs to.
FloatingObject* FloaterOf(const Collider2D* c) {
    if (!c) return nullptr;
    if (auto* f = c->gameObject()->GetComponent<FloatingObject>()) return f;
    const Rigidbody2D* rb = c->attachedRigidbody();
    return rb ? rb->gameObject()->GetComponent<FloatingObject>() : nullptr;
}

// Brings an angle into -180 to 180, so that 270 becomes -90 and -200 becomes 160.
float Wrap180(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}
}  // namespace

void Buoyancy2D::Start() {
    waterBox = GetComponent<BoxCollider2D>();
    gravityY = std::fabs(Physics2D::gravity().y);
}

float Buoyancy2D::SurfaceY() const {
    const Vector2 size = waterBox ? waterBox->size() : Vector2(0, 0);
    return transform()->TransformPoint({size.x, size.y, 0}).y;
}

void Buoyancy2D::OnTriggerEnter2D(Collider2D* other) {
    FloatingObject* floater = FloaterOf(other);
    Rigidbody2D* rb = other ? other->attachedRigidbody() : nullptr;
    if (!floater || !rb) return;
    // A body with several colliders enters once for each, but must be listed once or it would be
    // lifted twice.
    for (const auto& f : floaters)
        if (f.get() == floater) return;
    bodies.emplace_back(rb);
    floaters.emplace_back(floater);
}

void Buoyancy2D::OnTriggerExit2D(Collider2D* other) {
    const FloatingObject* floater = FloaterOf(other);
    if (!floater) return;
    for (size_t k = 0; k < floaters.size(); ++k)
        if (floaters[k].get() == floater) {
            floaters.erase(floaters.begin() + long(k));
            bodies.erase(bodies.begin() + long(k));
            return;
        }
}

void Buoyancy2D::FixedUpdate() {
    const float surface = SurfaceY();
    const float dt = Time::fixedDeltaTime();
    for (size_t k = 0; k < floaters.size() && k < bodies.size(); ++k) {
        Rigidbody2D* rb = bodies[k].get();
        const FloatingObject* f = floaters[k].get();
        // Skips bodies destroyed while inside, and sizes or densities that would divide by zero.
        if (!rb || !f || f->m_Size.y <= 0 || f->m_Density <= 0) continue;
        const Vector3 c = f->WorldCenter();
        // The share of the box under water: with the surface at 10, a box centred at 10 and 1 high
        // gives (10 - 9.5) / 1 = 0.5. At density 0.5 the lift is then 0.5 / 0.5 = 1 times the
        // weight, and the body rests.
        const float submerged = std::clamp((surface - (c.y - f->m_Size.y * 0.5f) - f->m_SinikDepth) / f->m_Size.y, 0.0f, 1.0f);
        const float lift = submerged * rb->mass() * rb->gravityScale() * gravityY / f->m_Density;
        const Vector2 drag = rb->velocity() * (-m_Drag * rb->mass());
        rb->AddForce(Vector2(0, lift) + drag);
        if (f->m_FixRotation) {
            // The wrapped angle picks the shorter way round: at 270 degrees and a step of 0.02 s,
            // a is -90 and the rotation moves to 271.8.
            const float a = Wrap180(rb->rotation());
            rb->setRotation(rb->rotation() - a * dt);
        }
        rb->AddTorque(-rb->angularVelocity() * m_AngularDrag);
    }
}

}  // namespace dw
