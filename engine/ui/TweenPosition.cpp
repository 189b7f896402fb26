/*
 * Moves an object by blending two positions, read and written in the space that worldSpace
 * selects.
 */
#include "engine/ui/TweenPosition.h"

#include "engine/core/Transform.h"

namespace dw {

Vector3 TweenPosition::value() const { return worldSpace ? transform()->position() : transform()->localPosition(); }

void TweenPosition::setValue(Vector3 position) {
    if (worldSpace) transform()->setPosition(position);
    else transform()->setLocalPosition(position);
}

// A factor above 1 carries on past the end: from 0 to 10, 1.1 gives 11.
void TweenPosition::OnUpdate(float factor, bool) { setValue(from * (1 - factor) + to * factor); }

TweenPosition* TweenPosition::Begin(GameObject* go, float durationSeconds, Vector3 position) {
    return Begin(go, durationSeconds, position, false);
}

TweenPosition* TweenPosition::Begin(GameObject* go, float durationSeconds, Vector3 position, bool worldSpace) {
    TweenPosition* t = BeginTween<TweenPosition>(go, durationSeconds);
    if (!t) return nullptr;
    // Must be set before value() is called, or the start would be read in the space of an earlier
    // use.
    t->worldSpace = worldSpace;
    t->from = t->value();
    t->to = position;
    t->FinishBegin();
    return t;
}

}  // namespace dw
