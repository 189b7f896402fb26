#pragma once
// A tweener that moves its object from `from` to `to`, in local coordinates
// of its parent or, with worldSpace, in world coordinates (world units; under
// the UI root these are virtual pixels).
#include "engine/core/Math.h"
#include "engine/ui/UITweener.h"

namespace dw {

class TweenPosition : public UITweener {
public:
    Vector3 from;
    Vector3 to;
    bool worldSpace = false;

    // The position now, in the space `worldSpace` selects.
    Vector3 value() const;
    void setValue(Vector3 position);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    // Finds or adds the tween on `go` and plays it once from the current local
    // position to `position` over `durationSeconds`; 0 or less jumps there at once.
    static TweenPosition* Begin(GameObject* go, float durationSeconds, Vector3 position);
    // The same in world coordinates when `worldSpace` is set.
    static TweenPosition* Begin(GameObject* go, float durationSeconds, Vector3 position, bool worldSpace);

    template <class S> static void Reflect(S& s) {
        ReflectTweener(s);
        DW_FIELDS(s, from, to, worldSpace);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace dw
