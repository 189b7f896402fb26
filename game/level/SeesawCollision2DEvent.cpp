/*
 * Plays the thud for a hard enough knock against the floor. The size of the relative velocity
 * counts, not its direction, and exactly 1 stays silent.
 */
#include "game/level/SeesawCollision2DEvent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "game/level/PropMotion.h"

namespace dw {

namespace {
constexpr float kThudSpeed = 1;  // units per second
}  // namespace

void SeesawCollision2DEvent::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Floor")) return;
    if (collision.relativeVelocity.Magnitude() > kThudSpeed) PropMotion::Play("hit_floor");
}

}  // namespace dw
