/*
 * Decides a dropped big arm's fate: it is mounted on the demo body or flies home, and the shared
 * start flag follows the outcome.
 */
#include "game/workshop/MenusBigArmDragEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/workshop/BigArmCollider.h"
#include "game/workshop/DiggerDemoSelect.h"

namespace dw {

Collider2D* MenusBigArmDragEvent::hitCollider() const { return GetComponent<PolygonCollider2D>(); }

void MenusBigArmDragEvent::Release() {
    if (!BigArmCollider::isInstall) {
        FlyBack();
        return;
    }
    DiggerDemoSelect* slot = bodySlot.get();
    // The distance comes first, so a missing mount point is only logged for a drop that was near
    // enough.
    if (BigArmCollider::bigArmColliderDis < 2 && slot && CheckMountPoint(slot->T_BigArm, "T_BigArm")) {
        BigArmCollider::_StartInstall = true;
        const float angle = -2.607388f;
        MountAt(slot->T_BigArm->position(), &angle);
        return;
    }
    BigArmCollider::_StartInstall = false;
    FlyBack();
}

}  // namespace dw
