/*
 * Scales an object by writing a weighted mix of two local scales at each step.
 */
#include "engine/ui/TweenScale.h"

#include "engine/core/Transform.h"

namespace dw {

Vector3 TweenScale::value() const { return transform()->localScale(); }

void TweenScale::setValue(Vector3 scale) { transform()->setLocalScale(scale); }

// Each axis blends on its own: from 1 to 2 at factor 0.25 gives 0.75 + 0.5 = 1.25.
void TweenScale::OnUpdate(float factor, bool) { setValue(from * (1 - factor) + to * factor); }

TweenScale* TweenScale::Begin(GameObject* go, float durationSeconds, Vector3 scale) {
    TweenScale* t = BeginTween<TweenScale>(go, durationSeconds);
    if (!t) return nullptr;
    t->from = t->value();
    t->to = scale;
    t->FinishBegin();
    return t;
}

}  // namespace dw
