#pragma once
// A tweener that fades its object from alpha `from` to `to` (0..1). It fades
// the object's UI widget or panel, else its sprite renderer's colour, else the
// first widget below it.
#include "engine/ui/UITweener.h"

namespace dw {

class TweenAlpha : public UITweener {
public:
    float from = 1;
    float to = 1;

    // The alpha now; 1 when the object has nothing to fade.
    float value() const;
    void setValue(float alpha);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    // Finds or adds the tween on `go` and plays it once from the current alpha
    // to `alpha` over `durationSeconds`; 0 or less jumps there at once.
    static TweenAlpha* Begin(GameObject* go, float durationSeconds, float alpha);

    template <class S> static void Reflect(S& s) {
        ReflectTweener(s);
        DW_FIELDS(s, from, to);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace dw
