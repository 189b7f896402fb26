/*
 * Turns trigger contact into a splash: Start finds the Water on the parent, and Push hands it the
 * strip's local x and the body's scaled momentum.
 */
#include "game/water/WaterDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/water/Water.h"

namespace dw {

namespace {
constexpr float kPushPerMomentum = 0.001f;
}  // namespace

void WaterDetector::Start() {
    Transform* parent = transform()->parent();
    water = parent ? parent->gameObject()->GetComponent<Water>() : nullptr;
    strip = transform();
}

void WaterDetector::Push(Collider2D* other) {
    const Rigidbody2D* rb = other ? other->attachedRigidbody() : nullptr;
    if (!rb || !water || !strip) return;
    // A body of mass 2 moving at 5 passes on 2 * 5 * 0.001 = 0.01, still pointing along its
    // velocity.
    water->Splash(strip->localPosition().x, rb->velocity() * rb->mass() * kPushPerMomentum);
}

}  // namespace dw
