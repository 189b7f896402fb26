#pragma once
// The diplodocus of the canyon: paces between two markers and opens its mouth
// when a wheel of the digger rolls into it. Its art looks left unturned, so it
// walks with a negative speed and turns half about y to head the other way.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace dw {

class Animator;

class DiplodocusEvent : public Component {
public:
    DiplodocusEvent() { callbacks_ = kUpdate; }

    Ref<Transform> T_Target01, T_Target02;  // markers beside it (same parent), compared in local x

    Ref<Animator> creatureAnimator;
    float walkSpeed = -1;  // along its own x: with the half turn, world right
    bool isBusy = false;

    void Start() override;
    void Update() override;
    void OnWheelEnter(Collider2D* other);

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, T_Target01, T_Target02);
    }

private:
    Routine ReactRoutine(float seconds);
};

}  // namespace dw
