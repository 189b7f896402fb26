#pragma once
// The poster carousel of the promotion view: every 5 s it slides the posters
// one place to the right, a sideways drag on a poster nudges it either way,
// and after each slide the poster that fell off one end moves round to the
// other, so the row wraps. With two posters or fewer it never moves.
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace dw {

class PosterMove : public Component {
public:
    PosterMove() { callbacks_ = kUpdate; }

    AnimationCurve _AniCurve;
    std::vector<Ref<GameObject>> _PosterLists;
    int MoveDis = 532;   // design units per slide
    float MoveTime = 1;  // seconds per slide
    std::vector<Vector3> slideTargets;
    bool isMove = false;
    float autoInterval = 5;  // seconds between automatic slides
    float autoTimer = 0;

    void Update() override;
    // 1 moves the posters left, -1 right; ignored while a slide runs.
    void Nudge(int direction);

    template <class S> static void Reflect(S& s) {
        s.Field("_AniCurve", &PosterMove::_AniCurve);
        s.Field("MoveDis", &PosterMove::MoveDis);
        s.Field("MoveTime", &PosterMove::MoveTime);
        s.Field("autoInterval", &PosterMove::autoInterval);
    }

private:
    Routine SlideRoutine(int direction);
    void WrapEnd(int direction);
};

}  // namespace dw
