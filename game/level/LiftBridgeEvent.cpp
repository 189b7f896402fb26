/*
 * Carries the digger up or down with a moving deck. A wheel entering the trigger takes control
 * from the player, softens the springs, freezes the body and starts a trip whose direction depends
 * on which wheel it was. StartTrip moves deck and body over the same time, and LiftRoutine waits
 * that time before it frees the digger, then restores the springs and the controls.
 */
#include "game/level/LiftBridgeEvent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/PropControl.h"
#include "game/level/PropMotion.h"

namespace dw {

namespace {
// The bouncy springs the digger rides down and up on.
constexpr JointSuspension2D kSoft{0.1f, 2, 90};
}  // namespace

void LiftBridgeEvent::Start() {
    PropControl::Digger(digger);
    FindWheelJoints();
}

// The suspension the digger has outside a trip is the one it came with: the level digger is
// tuned on its own springs, and a softer one for the whole level (0.7 at 2 Hz) left it crawling
// up the hills.
void LiftBridgeEvent::FindWheelJoints() {
    wheelJoints.clear();
    const DiggerMove* d = digger.get();
    if (!d || !d->G_CarBody) return;
    for (WheelJoint2D* j : d->G_CarBody->GetComponents<WheelJoint2D>()) wheelJoints.emplace_back(j);
    // Must be read before a trip applies kSoft, or the soft springs would be remembered as the
    // digger's own. The first joint's setting stands for all of them.
    if (!wheelJoints.empty()) firm_ = wheelJoints.front()->suspension();
}

void LiftBridgeEvent::SetSuspension(const JointSuspension2D& s) {
    suspension = s;
    for (const auto& j : wheelJoints)
        if (j) j->setSuspension(suspension);
}

void LiftBridgeEvent::OnTriggerEnter2D(Collider2D* other) {
    const bool right = PropControl::IsRightWheel(other);
    if (!right && !PropControl::IsLeftWheel(other)) return;
    if (!digger) {
        // The digger was built after this lift started.
        PropControl::Digger(digger);
        FindWheelJoints();
    }
    if (!digger) return;
    if (right) {
        digger->_state = PlayerAniState::Handbrake;
        digger->_ControllerState = ControllerType::AnimatorController;
        SetSuspension(kSoft);
        PropControl::FreezeBody(digger.get());
        PropMotion::PlaySound("bridge_change");
        // Both offsets are negated here and positive for the left wheel: with F_BridgeOffestY at
        // 4, the deck moves by -4 on this trip and by 4 on the other.
        StartTrip(-F_BridgeOffestY, -F_CarOffestY);
        PairedTriggers::Arm(L_LiftBridge, R_LiftBridge, false);
    } else {
        digger->_ControllerState = ControllerType::AnimatorController;
        SetSuspension(kSoft);
        PropControl::FreezeBody(digger.get());
        PropMotion::Play("bridge_change");
        StartTrip(F_BridgeOffestY, F_CarOffestY + F_VibrateOffestY);
        if (L_LiftBridge) L_LiftBridge->setEnabled(false);
        if (R_LiftBridge) R_LiftBridge->setEnabled(IsOpenRightCollider);
    }
}

// Needs a digger, which OnTriggerEnter2D has checked.
void LiftBridgeEvent::StartTrip(float deckBy, float bodyBy) {
    DiggerMove* d = digger.get();
    for (int i = 0; i < 2; ++i)
        if (Rigidbody2D* w = PropControl::Wheel(d, i)) {
            w->setFreezeRotation(true);
            w->setDrag(2);
        }
    d->PlayEngineSound(3);
    // Only the size of the offset counts, so both directions take equally long: 6 units at speed 3
    // take 2 seconds. A speed of 0 gives 0 instead of dividing by it. LiftRoutine waits on this
    // value, so it is set before the routine starts.
    travelTime = F_BridgeMoveSpeed != 0 ? std::fabs(F_BridgeOffestY / F_BridgeMoveSpeed) : 0;
    PropMotion::MoveBy(G_LiftBridge.get(), {0, deckBy, 0}, travelTime, 0);
    PropMotion::MoveBy(d->G_CarBody.get(), {0, bodyBy, 0}, travelTime, 0);
    for (const auto& ps : d->PS_Smoke)
        if (ps) ps->emissionEnabled = false;
    StartRoutine(LiftRoutine(), "LiftBridgeEvent.LiftRoutine");
}

Routine LiftBridgeEvent::LiftRoutine() {
    co_await Wait(travelTime);
    // Fetched again after the wait, since the digger may have gone during the trip.
    DiggerMove* d = digger.get();
    if (d) {
        d->PlayEngineSound(4);
        d->_ControllerState = ControllerType::InertiaController;
        PropControl::FreeBodyAndWheels(d);
        for (int i = 0; i < 2; ++i)
            if (Rigidbody2D* w = PropControl::Wheel(d, i)) w->setDrag(0);
    }
    // The freed digger spends one more second on the soft springs before its own suspension and
    // the player's control come back.
    co_await Wait(1);
    SetSuspension(firm_);
    PropControl::ResumeWithOneFinger(digger.get());
}

}  // namespace dw
