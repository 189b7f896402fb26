/*
 * A released tool is either mounted at T_Tool or sent home. Setting _StartInstall tells the slot
 * that a mount has begun, and it is cleared when the tool flies back.
 */
#include "game/workshop/MenusTopDragEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/workshop/TopToolCollider.h"
#include "game/workshop/DiggerDemoSelect.h"

namespace dw {

Collider2D* MenusTopDragEvent::hitCollider() const { return GetComponent<PolygonCollider2D>(); }

void MenusTopDragEvent::Release() {
    if (!TopToolCollider::isInstall) {
        FlyBack();
        return;
    }
    DiggerDemoSelect* slot = bodySlot.get();
    // A distance of exactly 2 already fails, and the slot is tested before its T_Tool is read.
    if (TopToolCollider::topColliderDis < 2 && slot && CheckMountPoint(slot->T_Tool, "T_Tool")) {
        TopToolCollider::_StartInstall = true;
        const float angle = -43.41989f;
        MountAt(slot->T_Tool->position(), &angle);
        return;
    }
    TopToolCollider::_StartInstall = false;
    FlyBack();
}

}  // namespace dw
