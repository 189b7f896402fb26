/*
 * Mounts a dropped body at the slot's stored position when it is inside and closer than 2 units,
 * and otherwise sends it home.
 */
#include "game/workshop/MenusBodyDragEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/workshop/DiggerDemoSelect.h"

namespace dw {

Collider2D* MenusBodyDragEvent::hitCollider() const { return GetComponent<PolygonCollider2D>(); }

void MenusBodyDragEvent::Release() {
    const bool inside = DiggerDemoSelect::otherGameObjcet && DiggerDemoSelect::isOpen;
    if (inside && DiggerDemoSelect::colliderDistance < 2) {
        DiggerDemoSelect::startInstall = true;
        MountAt(DiggerDemoSelect::digger_bodyPos, nullptr);
        return;
    }
    // Outside the slot the start flag is left as it was.
    if (inside) DiggerDemoSelect::startInstall = false;
    FlyBack();
}

}  // namespace dw
