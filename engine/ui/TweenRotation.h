#pragma once
// A tweener that turns its object's local rotation from the Euler angles
// `from` to `to` (degrees), each axis on its own: 0 to 270 turns three
// quarters forward, it does not take the short way back.
#include "engine/core/Math.h"
#include "engine/ui/UITweener.h"

namespace dw {

class TweenRotation : public UITweener {
public:
    Vector3 from;  // Euler degrees
    Vector3 to;    // Euler degrees

    Quaternion value() const;  // the local rotation now
    void setValue(Quaternion rotation);

    void SetStartToCurrentValue() override { from = value().eulerAngles(); }
    void SetEndToCurrentValue() override { to = value().eulerAngles(); }

    // Finds or adds the tween on `go` and plays it once from the current local
    // Euler angles (each in [0, 360)) to `eulerDegrees` over `durationSeconds`;
    // 0 or less jumps there at once.
    static TweenRotation* Begin(GameObject* go, float durationSeconds, Vector3 eulerDegrees);
    // The same to a rotation, tweened between the Euler angles of both ends.
    static TweenRotation* Begin(GameObject* go, float durationSeconds, Quaternion rotation);

    template <class S> static void Reflect(S& s) {
        ReflectTweener(s);
        DW_FIELDS(s, from, to);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace dw
