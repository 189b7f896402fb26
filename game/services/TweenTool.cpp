/*
 * Offers one typed entry point per kind of tween, all passing through the Start template, which
 * reuses the object's existing tween component or adds one. The returned tween belongs to the
 * object and is null only when the object is null.
 */
#include "game/services/TweenTool.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"

namespace dw {
namespace {
// Finds or adds the tween, runs it from the current value to `to`, then applies
// the caller's method, style, delay and scaled time.
template <class T, class V>
T* Start(GameObject* go, float duration, V to, TweenTool::Method method, TweenTool::Style style, float delay) {
    if (!go) return nullptr;
    T* t = go->GetComponent<T>();
    if (!t) t = go->AddComponent<T>();
    // Replaces the start value left by an earlier run of a reused component; it has to be read
    // before the tween is reset and played.
    t->SetStartToCurrentValue();
    t->to = to;
    t->duration = duration;
    t->method = method;
    t->style = style;
    t->ignoreTimeScale = false;
    t->delay = delay;
    // With no time to run, the end value is applied at once, the delay is ignored and the tween is
    // left disabled.
    if (duration <= 0) {
        t->Sample(1, true);
        t->setEnabled(false);
        return t;
    }
    t->ResetToBeginning();
    t->PlayForward();
    return t;
}
}  // namespace

TweenPosition* TweenTool::TweenPositionTo(GameObject* go, float duration, Vector3 target, Method method, Style style, float delay) {
    return Start<TweenPosition>(go, duration, target, method, style, delay);
}

TweenScale* TweenTool::TweenScaleTo(GameObject* go, float duration, Vector3 target, Method method, Style style, float delay) {
    return Start<TweenScale>(go, duration, target, method, style, delay);
}

TweenRotation* TweenTool::TweenRotationTo(GameObject* go, float duration, Quaternion target, Method method, Style style, float delay) {
    // This tween's target is held as Euler angles, so the quaternion is converted first.
    return Start<TweenRotation>(go, duration, target.eulerAngles(), method, style, delay);
}

TweenAlpha* TweenTool::TweenAlphaTo(GameObject* go, float duration, float target, Method method, Style style, float delay) {
    return Start<TweenAlpha>(go, duration, target, method, style, delay);
}

}  // namespace dw
