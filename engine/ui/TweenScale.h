#pragma once
// A tweener that scales its object's local scale from `from` to `to`.
#include "engine/core/Math.h"
#include "engine/ui/UITweener.h"

namespace dw {

class TweenScale : public UITweener {
public:
    Vector3 from{1, 1, 1};
    Vector3 to{1, 1, 1};

    Vector3 value() const;  // the local scale now
    void setValue(Vector3 scale);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    // Finds or adds the tween on `go` and plays it once from the current local
    // scale to `scale` over `durationSeconds`; 0 or less jumps there at once.
    static TweenScale* Begin(GameObject* go, float durationSeconds, Vector3 scale);

    template <class S> static void Reflect(S& s) {
        ReflectTweener(s);
        DW_FIELDS(s, from, to);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace dw
