/*
 * Brings down the remaining pieces of a bridge on a fixed timeline. Counted from the right wheel's
 * entry, the rocks come loose at 5 seconds, the pieces are hidden at 6 and the trigger object is
 * destroyed at 7.
 */
#include "game/level/GravelBridgeEvent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/level/GravelDropOutAni.h"
#include "game/level/PropControl.h"
#include "game/level/PropMotion.h"

namespace dw {

void GravelBridgeEvent::OnTriggerEnter2D(Collider2D* other) {
    if (!PropControl::IsRightWheel(other) || crumbling_) return;
    // Never cleared, so later entries can't start a second routine.
    crumbling_ = true;
    StartRoutine(CrumbleRoutine(), "GravelBridgeEvent.CrumbleRoutine");
}

Routine GravelBridgeEvent::CrumbleRoutine() {
    co_await Wait(5);
    for (const auto& piece : gravels) {
        if (!piece || !piece->gameObject()->activeSelf()) continue;
        BoxCollider2D* bar = piece->barCollider();
        // The crack sounds only for a bar still enabled, but the rocks of each active piece are
        // loosened either way.
        if (bar && bar->enabled()) {
            bar->setEnabled(false);
            PropMotion::PlaySound("rock_crack");
        }
        piece->LooseRocks();
    }
    co_await Wait(1);
    for (const auto& piece : gravels)
        if (piece && piece->gameObject()->activeSelf()) piece->gameObject()->SetActive(false);
    co_await Wait(1);
    Destroy(gameObject());
}

}  // namespace dw
