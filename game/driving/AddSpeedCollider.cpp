/*
 * Pushes the digger's body forward whenever an object named 轮_R enters the trigger, finding the
 * digger at start or, failing that, on entry.
 */
#include "game/driving/AddSpeedCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/driving/DiggerMove.h"
#include "game/driving/DiggerParts.h"

namespace dw {


void AddSpeedCollider::Start() { digger = DiggerParts::Digger(); }

void AddSpeedCollider::OnTriggerEnter2D(Collider2D* other) {
    if (!other || other->gameObject()->name != "轮_R") return;
    // The digger may have been built after this trigger started.
    if (!digger) digger = DiggerParts::Digger();
    // Without a digger or a body the entry has no effect.
    Rigidbody2D* rb = digger ? digger->body() : nullptr;
    if (!rb) return;
    rb->AddForce(Vector2(speed, 0));
    rb->setAngularDrag(10);
}

}  // namespace dw
