/*
 * Hands the lift's two triggers to PairedTriggers::Arm whenever either wheel of the digger enters.
 */
#include "game/level/EnterLiftbridge.h"

#include "engine/physics/BoxCollider2D.h"
#include "game/level/PropControl.h"

namespace dw {

void EnterLiftbridge::OnTriggerEnter2D(Collider2D* other) {
    if (PropControl::IsWheel(other)) PairedTriggers::Arm(L_boxcollider2d, R_boxcollider2d, true);
}

}  // namespace dw
