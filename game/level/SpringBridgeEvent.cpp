/*
 * Sinks a sprung deck under the wheels and then throws the digger up once. The trigger only starts
 * the deck's tweens; Update watches the deck's height and moves phase from 0 to 3: sunk, rising,
 * thrown, settled. Nothing here sets phase back, so the throw happens once.
 */
#include "game/level/SpringBridgeEvent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/driving/DiggerMove.h"
#include "game/level/PropControl.h"
#include "game/level/PropMotion.h"

namespace dw {

namespace {
constexpr float kFastWheels = 250;  // degrees per second
constexpr float kSlowFactor = 5000, kFastFactor = 12000;
}  // namespace

// Also called again from the trigger while carBody is empty, so it must stay harmless to repeat.
void SpringBridgeEvent::Start() {
    carObject = GameObject::Find("Car");
    const DiggerMove* d = carObject ? carObject->GetComponent<DiggerMove>() : nullptr;
    carBody = d ? d->G_CarBody : Ref<GameObject>();
}

Rigidbody2D* SpringBridgeEvent::Body() const { return carBody ? carBody->GetComponent<Rigidbody2D>() : nullptr; }

void SpringBridgeEvent::OnTriggerEnter2D(Collider2D* other) {
    // Only the deck's look: one wheel on it sinks it a little, both sink it far.
    if (PropControl::IsRightWheel(other)) {
        PropMotion::ScaleSprings(left.get(), right.get(), 0.9f, 0.5f);
        PropMotion::MoveToY(bridge.get(), -1.32f, 0.5f);
    } else if (PropControl::IsLeftWheel(other)) {
        PropMotion::ScaleSprings(left.get(), right.get(), 0.8f, 0.2f);
        PropMotion::MoveToY(bridge.get(), -1.54f, 0.2f);
    }
    // The digger may have been built after this bridge started.
    if (PropControl::IsWheel(other) && !carBody) Start();
}

void SpringBridgeEvent::Update() {
    if (!bridge || phase >= 3) return;
    const float y = bridge->transform()->localPosition().y;
    // Just short of the left wheel's target of -1.54, so the tween is sure to cross it; the right
    // wheel's -1.32 never does.
    if (phase == 0 && y <= -1.53f) {
        PropMotion::ScaleSprings(left.get(), right.get(), 1.2f, 0.8f);
        PropMotion::MoveToY(bridge.get(), -0.6f, 0.8f);
        phase = 1;
    } else if (phase == 1 && y >= -1) {
        // The throw comes partway up, at -1, while the deck is still rising to -0.6.
        const DiggerMove* d = carObject ? carObject->GetComponent<DiggerMove>() : nullptr;
        const float spin = d ? d->angularVelocity : 0;
        // Spin counts in both directions, and only the upward force grows with it: at speed 2,
        // fast wheels give (10000, 24000) and slow ones (10000, 10000).
        const float factor = (spin <= -kFastWheels || spin >= kFastWheels) ? kFastFactor : kSlowFactor;
        if (Rigidbody2D* body = Body()) {
            // Keeps the body from turning over in the air until ReleaseBody lifts it.
            body->setFreezeRotation(true);
            body->AddForce({speed * kSlowFactor, speed * factor});
        }
        phase = 2;
    } else if (phase == 2 && y >= -0.61f) {
        PropMotion::ScaleSprings(left.get(), right.get(), 1, 0.5f);
        PropMotion::MoveToY(bridge.get(), -1.02f, 0.5f);
        StartRoutine(ReleaseBody(), "SpringBridgeEvent.ReleaseBody");
        phase = 3;
    }
}

Routine SpringBridgeEvent::ReleaseBody() {
    // The body is looked up again after the wait, as it may be gone by then.
    co_await Wait(2);
    if (Rigidbody2D* body = Body()) body->setConstraints(RigidbodyConstraints2D::None);
}

}  // namespace dw
