/*
 * Clears the left wheel slot's shared install flags, trigger reference and distance together.
 */
#include "game/workshop/LeftWheelsCollider.h"

#include "engine/physics/CircleCollider2D.h"

namespace dw {

void LeftWheelsCollider::ResetShared() {
    isInstall = false;
    _StartInstall = false;
    Left_Trigger.reset();
    LeftwheelColliderDis = 0;
}

}  // namespace dw
