#pragma once
// Starts the UI toolkit's tweens from an object's current value to a target,
// with an easing method, a play style and a delay, in scaled time.
#include "engine/core/Math.h"
#include "engine/ui/UITweener.h"

namespace dw {

class GameObject;
class TweenPosition;
class TweenScale;
class TweenRotation;
class TweenAlpha;

class TweenTool {
public:
    using Method = UITweener::Method;
    using Style = UITweener::Style;

    static TweenPosition* TweenPositionTo(GameObject* go, float duration, Vector3 target, Method method, Style style, float delay);
    static TweenScale* TweenScaleTo(GameObject* go, float duration, Vector3 target, Method method, Style style, float delay);
    static TweenRotation* TweenRotationTo(GameObject* go, float duration, Quaternion target, Method method, Style style, float delay);
    static TweenAlpha* TweenAlphaTo(GameObject* go, float duration, float target, Method method, Style style, float delay);
};

}  // namespace dw
