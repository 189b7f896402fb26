/*
 * Puts the right slot's shared values back to empty, with no install pending.
 */
#include "game/workshop/RightWheelsCollider.h"

#include "engine/physics/CircleCollider2D.h"

namespace dw {

void RightWheelsCollider::ResetShared() {
    isInstall = false;
    _StartInstall = false;
    Right_Trigger.reset();
    RightwheelColliderDis = 0;
}

}  // namespace dw
