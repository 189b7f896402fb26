/*
 * Turns an object by blending Euler angles and building a local rotation from them at each step.
 */
#include "engine/ui/TweenRotation.h"

#include "engine/core/Transform.h"

namespace dw {

Quaternion TweenRotation::value() const { return transform()->localRotation(); }

void TweenRotation::setValue(Quaternion rotation) { transform()->setLocalRotation(rotation); }

void TweenRotation::OnUpdate(float factor, bool) {
    // Blending the angles, not the quaternions, keeps the direction of the numbers: 350 to 10 at
    // factor 0.5 gives 180.
    setValue(Quaternion::Euler(Lerp(from.x, to.x, factor), Lerp(from.y, to.y, factor), Lerp(from.z, to.z, factor)));
}

TweenRotation* TweenRotation::Begin(GameObject* go, float durationSeconds, Vector3 eulerDegrees) {
    TweenRotation* t = BeginTween<TweenRotation>(go, durationSeconds);
    if (!t) return nullptr;
    t->from = t->value().eulerAngles();
    t->to = eulerDegrees;
    t->FinishBegin();
    return t;
}

TweenRotation* TweenRotation::Begin(GameObject* go, float durationSeconds, Quaternion rotation) {
    // Only the Euler form of the rotation is kept, so whole turns cannot be asked for this way.
    return Begin(go, durationSeconds, rotation.eulerAngles());
}

}  // namespace dw
