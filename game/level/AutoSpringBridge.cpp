/*
 * Runs one bridge trip as a timed routine. The matching wheel entering an armed trigger starts
 * SpringRoutine, which takes control of the digger, moves deck and springs, calls Launch 0.5 s
 * after the entry and hands the digger back at landing. Launch either throws with a single push
 * or, for a slow digger, lifts it and starts a repeating push that a delayed call ends. That carry
 * runs on after SpringRoutine itself has finished.
 */
#include "game/level/AutoSpringBridge.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/App.h"
#include "game/level/PropControl.h"
#include "game/level/PropMotion.h"
#include "game/services/MgrTool.h"

namespace dw {

namespace {
constexpr float kSlowSpeed = 5;       // units per second: slower diggers are carried, not thrown
constexpr float kCarrySpeed = 8;      // units per second
constexpr float kCarryLift = 30000;   // N, on the body and on every wheel
constexpr float kCarrySeconds = 2;    // game seconds after the launch step
}  // namespace

void AutoSpringBridge::Start() {
    PropControl::Digger(digger);
    // The triggers start out as they stand after a trip from the left.
    PairedTriggers::Arm(L_boxcollider2d, R_boxcollider2d, true);
}

void AutoSpringBridge::OnTriggerEnter2D(Collider2D* other) {
    const bool left = PairedTriggers::IsLeftTrigger(gameObject());
    const bool matches = left ? PropControl::IsLeftWheel(other) : PropControl::IsRightWheel(other);
    // isReady stays false for the whole trip, so further wheel contacts cannot start a second
    // routine. It belongs to this trigger's component alone; the other trigger is kept quiet by
    // DisarmBoth.
    if (!matches || !isReady || !PropControl::Digger(digger)) return;
    fromLeft = left;
    isReady = false;
    StartRoutine(SpringRoutine(), "AutoSpringBridge.SpringRoutine");
}

Routine AutoSpringBridge::SpringRoutine() {
    // 1. Take the digger: its position stays free, so it can fly.
    PairedTriggers::DisarmBoth(L_boxcollider2d, R_boxcollider2d);
    if (DiggerMove* d = digger.get()) {
        d->_ControllerState = ControllerType::AnimatorController;
        if (Rigidbody2D* body = d->body()) {
            body->setFreezeRotation(true);
            body->setVelocity({0, 0});
        }
        d->_state = PlayerAniState::Idle;
        PropControl::ForEveryWheel(d, [](Rigidbody2D& w) { w.setDrag(2); });
    }
    co_await Wait(0.1f);

    // 2. Squash.
    PropMotion::MoveToY(G_Bridge.get(), -1.4f, 0.2f);
    PropMotion::ScaleSprings(G_Left.get(), G_Right.get(), 0.85f, 0.2f);
    co_await Wait(0.2f);

    // 3. Bounce.
    PropMotion::Play("spring_boing");
    PropMotion::MoveToY(G_Bridge.get(), 0, 0.5f);
    PropMotion::ScaleSprings(G_Left.get(), G_Right.get(), 1.52f, 0.5f);
    // Shorter than the 0.5 s bounce, so the launch comes while the deck is still rising. With the
    // next wait of 0.3 s the bounce is just over when the settling starts.
    co_await Wait(0.2f);

    // 4. Launch.
    Launch();
    co_await Wait(0.3f);

    // 5. Settle.
    PropMotion::Play("spring_hit");
    PropMotion::MoveToY(G_Bridge.get(), -1, 0.3f);
    PropMotion::ScaleSprings(G_Left.get(), G_Right.get(), 1, 0.3f);
    // Ends the rotation lock of step 1, which has kept the digger level through the launch.
    if (Rigidbody2D* body = PropControl::Body(digger.get())) body->setConstraints(RigidbodyConstraints2D::None);
    co_await Wait(0.3f);

    // 6. Hand back on landing; the other trigger waits for the digger coming back.
    PropControl::LandingHandBack(digger.get());
    PairedTriggers::Arm(L_boxcollider2d, R_boxcollider2d, fromLeft);
    isReady = true;
}

void AutoSpringBridge::Launch() {
    const Rigidbody2D* body = PropControl::Body(digger.get());
    // Read 0.5 s after step 1 set the velocity to zero, so this is not the speed at which the
    // digger drove in.
    const float vx = body ? body->velocity().x : 0;
    // With F_Speed 10 and F_SpeedRate 2, up is 20 and side 500: a throw in the bridge's own
    // direction pushes 10000 N up and 500 N sideways, the way back 6000 N up and 500 N the other
    // way.
    const float up = F_Speed * F_SpeedRate;
    const float side = F_Speed * 50;
    MgrTool* tool = App::Tool();
    Ref<AutoSpringBridge> self(this);
    if (IsRight && !fromLeft) {
        if (vx < kSlowSpeed) {
            pushing_ = StartRoutine(Repeat(&AutoSpringBridge::PushRight, 0.2f), "AutoSpringBridge.PushRight");
            PushAll(kCarryLift, 0);
            // The call may come after this component is gone, hence the Ref that is tested first.
            // The push starts 0.2 s after the launch and stops at 2 s, so at 8 units per second it
            // covers about 14 units.
            if (tool) tool->DelayCall(kCarrySeconds, [self] { if (self) self->StopPushRight(); }, false);
        } else {
            PushAll(up * 500, side);
        }
    } else if (IsRight && fromLeft) {
        PushAll(up * 300, -side);
    } else if (fromLeft) {
        // The mirror image of the first case: moving left is negative, so anything above -5 counts
        // as slow.
        if (vx > -kSlowSpeed) {
            pushing_ = StartRoutine(Repeat(&AutoSpringBridge::PushLeft, 0.2f), "AutoSpringBridge.PushLeft");
            PushAll(kCarryLift, 0);
            if (tool) tool->DelayCall(kCarrySeconds, [self] { if (self) self->StopPushLeft(); }, false);
        } else {
            PushAll(up * 500, -side);
        }
    } else {
        PushAll(up * 300, side);
    }
}

void AutoSpringBridge::PushAll(float up, float side) {
    DiggerMove* d = digger.get();
    const Vector2 force(side, up);
    if (Rigidbody2D* body = PropControl::Body(d)) body->AddForce(force);
    // Body and wheels each get the full force, not a share; with two wheels the total is three
    // times the arguments.
    PropControl::ForEveryWheel(d, [force](Rigidbody2D& w) { w.AddForce(force); });
}

Routine AutoSpringBridge::Repeat(void (AutoSpringBridge::*op)(), float delay) {
    co_await Wait(delay);
    // The loop has no end of its own; StopPushing ends it through the handle in pushing_.
    for (;;) {
        (this->*op)();
        co_await NextFixedStep();
    }
}

void AutoSpringBridge::PushRight() {
    // Only the sideways speed is replaced, so lift and gravity go on shaping the flight.
    if (Rigidbody2D* body = PropControl::Body(digger.get())) body->setVelocity({kCarrySpeed, body->velocity().y});
}

void AutoSpringBridge::PushLeft() {
    if (Rigidbody2D* body = PropControl::Body(digger.get())) body->setVelocity({-kCarrySpeed, body->velocity().y});
}

void AutoSpringBridge::StopPushRight() { StopPushing(); }
void AutoSpringBridge::StopPushLeft() { StopPushing(); }

void AutoSpringBridge::StopPushing() {
    StopRoutine(pushing_);
    if (DiggerMove* d = digger.get()) d->_state = PlayerAniState::Idle;
}

}  // namespace dw
