/*
 * Brings a distant bridge to the digger while the digger is held. OnTriggerEnter2D checks the
 * wheel and the distance, holds the digger and calls CallBridge, which starts the move and a
 * routine. After the wait that routine stops the sound, arms the entry trigger and releases the
 * digger, in that order.
 */
#include "game/level/EnterMoveBridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "game/level/PropControl.h"
#include "game/level/PropMotion.h"

namespace dw {

namespace {
constexpr float kBridgeNear = 12;  // units: a deck this close to the wheel is not called
}  // namespace

void EnterMoveBridge::Start() { PropControl::Digger(digger); }

void EnterMoveBridge::OnTriggerEnter2D(Collider2D* other) {
    const bool right = PropControl::IsRightWheel(other);
    if ((!right && !PropControl::IsLeftWheel(other)) || !G_Bridge) return;
    DiggerMove* d = PropControl::Digger(digger);
    if (!d) return;
    wheelDistance = Vector2::Distance(other->transform()->position().xy(), G_Bridge->transform()->position().xy());
    // With the deck near, the digger is neither held nor are the triggers changed.
    if (wheelDistance <= kBridgeNear) return;
    PropControl::Hold(d);
    // A right wheel means the digger comes from the left. This is set before CallBridge because
    // the routine reads the field, not the argument.
    approachSide = right ? ApproachSide::Left : ApproachSide::Right;
    CallBridge(approachSide);
}

void EnterMoveBridge::CallBridge(ApproachSide side) {
    if (side != ApproachSide::Left && side != ApproachSide::Right) return;
    PropMotion::Play("bridge_1_loop");
    const float dx = side == ApproachSide::Left ? F_BridgeOffestX : -F_BridgeOffestX;
    PropMotion::MoveBy(G_Bridge.get(), {dx, 0, 0}, 3, 0.5f);
    StartRoutine(CallBridgeRoutine(), "EnterMoveBridge.CallBridgeRoutine");
}

Routine EnterMoveBridge::CallBridgeRoutine() {
    // Equals the 3 + 0.5 passed to MoveBy; a wait shorter than the move would release the digger
    // too early.
    co_await Wait(3.5f);
    PropMotion::Stop("bridge_1_loop");
    PropControl::FreeBodyAndWheels(digger.get());
    // The deck now waits on this side: its trigger facing the digger is the one to arm.
    PairedTriggers::Arm(L_boxCollider2d, R_boxCollider2d, approachSide == ApproachSide::Left);
    PropControl::Release(digger.get());
}

}  // namespace dw
