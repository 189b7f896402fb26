/*
 * Raises a lowered lift deck for a digger whose left wheel enters the trigger. The digger is held
 * first, then the deck tween and the routine start together, and the routine releases the digger
 * when its wait ends.
 */
#include "game/level/OpenLiftBridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tween.h"
#include "game/level/LiftBridgeEvent.h"
#include "game/level/PropControl.h"

namespace dw {

void OpenLiftBridge::Start() { PropControl::Digger(digger); }

void OpenLiftBridge::OnTriggerEnter2D(Collider2D* other) {
    if (!PropControl::IsLeftWheel(other) || !Sc_LiftBridgeEvent) return;
    GameObject* deck = Sc_LiftBridgeEvent->G_LiftBridge.get();
    // A deck at local y -1 or higher counts as up, so the digger drives on unheld.
    if (!deck || deck->transform()->localPosition().y >= -1) return;
    DiggerMove* d = PropControl::Digger(digger);
    if (!d) return;
    PropControl::Hold(d);
    const Vector3 p = deck->transform()->localPosition();
    Tween::MoveTo(deck, Vector3(p.x, 0, p.z), 2, 0, Ease::Linear, true);
    PairedTriggers::DisarmBoth(Sc_LiftBridgeEvent->L_LiftBridge, Sc_LiftBridgeEvent->R_LiftBridge);
    StartRoutine(ResetLiftRoutine(), "OpenLiftBridge.ResetLiftRoutine");
}

Routine OpenLiftBridge::ResetLiftRoutine() {
    // Matches the tween's 2 seconds, so the digger stays frozen until the deck is level.
    co_await Wait(2);
    PropControl::Release(digger.get());
}

}  // namespace dw
