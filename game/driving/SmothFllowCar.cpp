/*
 * Places the camera from the body's position in each late update while the switch is on.
 */
#include "game/driving/SmothFllowCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/driving/DiggerMove.h"
#include "game/driving/DiggerParts.h"

namespace dw {


void SmothFllowCar::Start() { digger = DiggerParts::Digger(); }

void SmothFllowCar::LateUpdate() {
    if (!isOpenControllerCamera) return;
    // A digger that arrives from a bundle is built after this camera started.
    if (!digger) digger = DiggerParts::Digger();
    if (!digger || !digger->G_CarBody) return;
    // The camera aims for b.x + 2, held between the limits. With limits 0 and 50, a body at -3
    // gives 0 and one at 10 gives 12. At a limit the height and depth stay as they were.
    const Vector3 b = digger->G_CarBody->transform()->position();
    Transform* t = transform();
    const Vector3 p = t->position();
    if (leftPos >= b.x + 2) t->setPosition({leftPos, p.y, p.z});
    else if (rightPos <= b.x + 2) t->setPosition({rightPos, p.y, p.z});
    else t->setPosition({b.x + 2, b.y + 2, cameraZ});
}

}  // namespace dw
