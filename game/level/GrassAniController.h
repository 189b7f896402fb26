#pragma once
// A flower that closes its petals when the child taps it and opens them again
// a few seconds later. The end of its "Grass_Close" clip calls ReopenLater.
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace dw {

class Animator;

class GrassAniController : public Component {
public:
    GrassAniController() { callbacks_ = 0; }

    Ref<Animator> animator;
    float reopenDelay = 0;  // seconds the flower stays closed; drawn at each close
    AnimatorStateInfo stateInfo;
    bool isClosed = false;

    void Start() override;
    // Closes it when it is open and swaying ("idle"); a closed or reopening flower ignores taps.
    void CloseFlower();
    // Opens it again after 2 to 7 whole seconds; only while it is closed.
    void ReopenLater();

    template <class S> static void Reflect(S& s) {
        DW_METHODS(s, CloseFlower, ReopenLater);
    }

private:
    Routine ReopenRoutine();
    RoutineHandle reopening;
};

}  // namespace dw
