/*
 * Decides whether the screen is wide and, if so, moves an object to a fixed x for its kind.
 * PlaceForWideScreen joins the other two steps, the aspect test and the offset table.
 */
#include "game/menus/Detection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace dw {

bool Detection::IsWideScreen() {
    const Camera* camera = Camera::main();
    // Exactly 2:1 is not wide: 2000 x 1000 gives 2.0 and fails, 2200 x 1000 gives 2.2 and passes.
    return camera && camera->aspect() > 2.0f;
}

void Detection::RunOnWideScreen(const std::function<void()>& action) {
    if (action && IsWideScreen()) action();
}

bool Detection::WideScreenOffsetX(DetectionKind kind, float* x) {
    switch (kind) {
        case DetectionKind::Home: *x = 50; return true;
        case DetectionKind::Ad: *x = -170; return true;
        case DetectionKind::AdClose: *x = -432.3f; return true;
        case DetectionKind::Rate: *x = -3.5f; return true;
        default: return false;
    }
}

void Detection::PlaceForWideScreen(GameObject* object, DetectionKind kind) {
    if (!IsAlive(object) || !IsWideScreen()) return;
    float x = 0;
    if (!WideScreenOffsetX(kind, &x)) return;
    Transform* t = object->transform();
    Vector3 p = t->localPosition();
    // Replaces x and does not add to it, so placing the same object twice gives the same result.
    p.x = x;
    t->setLocalPosition(p);
}

}  // namespace dw
