/*
 * Settles a small arm's drop: inside the trigger, closer than 2 units and with a mount point
 * present it is mounted, otherwise it flies home.
 */
#include "game/workshop/MenusSmallDragEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/workshop/SmallArmCollider.h"
#include "game/workshop/DiggerDemoSelect.h"

namespace dw {

Collider2D* MenusSmallDragEvent::hitCollider() const { return GetComponent<PolygonCollider2D>(); }

void MenusSmallDragEvent::Release() {
    // Outside the trigger the distance is not consulted and the start flag stays untouched.
    if (!SmallArmCollider::isInstall) {
        FlyBack();
        return;
    }
    DiggerDemoSelect* slot = bodySlot.get();
    if (SmallArmCollider::smallColliderDis < 2 && slot && CheckMountPoint(slot->T_SmallArm, "T_SmallArm")) {
        SmallArmCollider::_StartInstall = true;
        const float angle = -10.0f;
        MountAt(slot->T_SmallArm->position(), &angle);
        return;
    }
    SmallArmCollider::_StartInstall = false;
    FlyBack();
}

}  // namespace dw
