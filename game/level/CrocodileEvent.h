#pragma once
// The crocodile on the river bank: paces between two markers and, when the
// child taps it while it walks, tips over into the water with a splash and
// climbs back out.
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace dw {

class Animator;

class CrocodileEvent : public Component {
public:
    CrocodileEvent() { callbacks_ = kUpdate; }

    // Markers beside the crocodile (same parent), compared in local x.
    Ref<Transform> T_Target01, T_Target02;

    Ref<Animator> creatureAnimator;
    AnimatorStateInfo stateInfo;
    float walkSpeed = 1;  // world units per second along its own x
    bool isBusy = false;

    void Start() override;
    void Update() override;
    void OnTap();

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, T_Target01, T_Target02);
    }

private:
    Routine ReactRoutine(float seconds);
};

}  // namespace dw
