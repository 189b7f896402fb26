#include "game/level/MoveBridgeEvent.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "game/gems/TestGemsDestroy.h"
#include "game/level/PropControl.h"
#include "game/level/PropMotion.h"

namespace dw {

void MoveBridgeEvent::Start() {
    PropControl::Digger(digger);
    travelTime = moveSpeed != 0 ? std::fabs(F_BridgeOffestX / moveSpeed) : 0;
}

void MoveBridgeEvent::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    lastEntered = other->gameObject();
    DiggerMove* d = PropControl::Digger(digger);
    if (!d) return;
    // Taken while this deck is not carrying it: a gem approach is under way.
    if (d->_ControllerState == ControllerType::AnimatorController && !carrying_) CancelGemApproach(d);
    const bool right = PropControl::IsRightWheel(other);
    if (!right && !PropControl::IsLeftWheel(other)) return;
    // A second wheel rolling in while the deck is under way would send it on a second trip, off its rail.
    if (carrying_) return;
    carrying_ = true;
    Dir = right ? BridgeDirection::Right : BridgeDirection::Left;
    d->_ControllerState = ControllerType::AnimatorController;
    PropControl::FreezeWheels(d);
    PropControl::FreezeBody(d);
    d->PlayEngineSound(3);
    StartRoutine(CarryRoutine(), "MoveBridgeEvent.CarryRoutine");
}

void MoveBridgeEvent::CancelGemApproach(DiggerMove* d) {
    d->B_IsStartMove = false;
    d->clickNumber = 1;
    d->_state = PlayerAniState::Idle;
    // The ore it was going for glows again, waiting to be tapped.
    const TestGemsDestroy* ore = d->S_GemsCollider ? d->S_GemsCollider->GetComponent<TestGemsDestroy>() : nullptr;
    if (ore && ore->Glod_animator) ore->Glod_animator->Play("GemAnimation");
}

Routine MoveBridgeEvent::CarryRoutine() {
    co_await Wait(0.5f);

    PropMotion::Play("bridge_1_loop", true);
    const float sign = Dir == BridgeDirection::Right ? 1.0f : -1.0f;
    PropMotion::MoveBy(G_Bridge.get(), {sign * F_BridgeOffestX, 0, 0}, travelTime, 0.5f);
    if (DiggerMove* d = digger.get()) PropMotion::MoveBy(d->G_CarBody.get(), {sign * F_CarOffestX, 0, 0}, travelTime, 0.5f);
    co_await Wait(travelTime + 0.5f);

    PropMotion::Stop("bridge_1_loop");
    PropControl::EngineHandBack(digger.get());
    PropControl::FreeWheels(digger.get());
    PairedTriggers::Arm(L_boxcollider2d, R_boxcollider2d, Dir == BridgeDirection::Left);
    carrying_ = false;
}

}  // namespace dw
