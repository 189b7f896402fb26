#pragma once
// The little dragon of the canyon: trots between two marker objects and, when
// the child taps it during its walk, crouches, hops with a spin and wiggles.
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace dw {

class Animator;

class ZiDragonAnimation : public Component {
public:
    ZiDragonAnimation() { callbacks_ = kUpdate; }

    Ref<GameObject> target01, target02;  // the left and the right end, compared in world x
    float speed = 3;                     // world units per second along its own x

    Ref<Animator> creatureAnimator;
    AnimatorStateInfo stateInfo;
    bool isBusy = false;

    void Start() override;
    void Update() override;
    void OnTap();

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, target01, target02, speed);
    }

private:
    Routine ReactRoutine(float seconds);
};

}  // namespace dw
