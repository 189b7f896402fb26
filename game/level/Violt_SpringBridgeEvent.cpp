/*
 * Throws the digger off a spring bridge toward the side it is heading for, then readies the bridge
 * for the opposite trip. A matching wheel on a trigger sets goRight and starts SpringRoutine,
 * which takes control, squashes, launches, bounces and settles before handing back. The whole run
 * takes about 1.3 seconds, and its waits are matched to the prop movements.
 */
#include "game/level/Violt_SpringBridgeEvent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/PropControl.h"
#include "game/level/PropMotion.h"

namespace dw {

void Violt_SpringBridgeEvent::Start() {
    PropControl::Digger(digger);
    PairedTriggers::Arm(L_boxcollider2d, R_boxcollider2d, true);
}

void Violt_SpringBridgeEvent::OnTriggerEnter2D(Collider2D* other) {
    const bool left = PairedTriggers::IsLeftTrigger(gameObject());
    // The left trigger answers only to the left wheel and the right one to the right wheel; a
    // right match throws right, a left match throws left.
    const bool matches = left ? PropControl::IsLeftWheel(other) : PropControl::IsRightWheel(other);
    if (!matches || !PropControl::Digger(digger)) return;
    goRight = !left;
    StartRoutine(SpringRoutine(), "Violt_SpringBridgeEvent.SpringRoutine");
}

Routine Violt_SpringBridgeEvent::SpringRoutine() {
    // 1. Take the digger, free to fly.
    if (DiggerMove* d = digger.get()) {
        d->_ControllerState = ControllerType::AnimatorController;
        d->_state = PlayerAniState::Idle;
        // Stops the body first, so the driving speed at the trigger does not add to the throw.
        if (Rigidbody2D* body = d->body()) body->setVelocity({0, 0});
        PropControl::ForEveryWheel(d, [](Rigidbody2D& w) { w.setDrag(0.5f); });
    }
    co_await Wait(0.1f);

    // 2. Squash.
    PropMotion::MoveToY(G_Bridge.get(), -1.4f, 0.4f);
    PropMotion::ScaleSprings(G_Left.get(), G_Right.get(), 0.85f, 0.4f);
    // Half of the 0.4-second squash: the launch comes while the deck is still sinking, and the two
    // 0.1 waits after it cover the other half.
    co_await Wait(0.2f);

    // 3. Launch: sideways on the body, up on the body and every wheel, then sideways on every wheel.
    {
        // With F_Speed 2 and F_SpeedRate 3, up is 2 * 3 * 500 = 3000 and side is 1000, or -1000 to
        // the left. The rate raises only the upward part.
        const float up = F_Speed * F_SpeedRate * 500;
        const float side = (goRight ? 1.0f : -1.0f) * F_Speed * 500;
        DiggerMove* d = digger.get();
        Rigidbody2D* body = PropControl::Body(d);
        if (body) body->AddForce({side, 0});
        if (body) body->AddForce({0, up});
        // Each wheel gets the full force, not a share of it, so the wheels are thrown along with
        // the body.
        PropControl::ForEveryWheel(d, [up](Rigidbody2D& w) { w.AddForce({0, up}); });
        PropControl::ForEveryWheel(d, [side](Rigidbody2D& w) { w.AddForce({side, 0}); });
    }
    co_await Wait(0.1f);

    // 4.
    co_await Wait(0.1f);

    // 5. Bounce.
    PropMotion::Play("spring_boing");
    PropMotion::MoveToY(G_Bridge.get(), 0, 0.5f);
    PropMotion::ScaleSprings(G_Left.get(), G_Right.get(), 1.52f, 0.5f);
    co_await Wait(0.5f);

    // 6. Settle.
    PropMotion::Play("spring_hit");
    PropMotion::MoveToY(G_Bridge.get(), -1, 0.3f);
    PropMotion::ScaleSprings(G_Left.get(), G_Right.get(), 1, 0.3f);
    if (Rigidbody2D* body = PropControl::Body(digger.get())) body->setConstraints(RigidbodyConstraints2D::None);
    co_await Wait(0.3f);

    // 7. Hand back on landing and swap the triggers.
    PropControl::LandingHandBack(digger.get());
    // Start arms with true; a throw to the right passes false here and a throw to the left passes
    // true again.
    PairedTriggers::Arm(L_boxcollider2d, R_boxcollider2d, !goRight);
}

}  // namespace dw
