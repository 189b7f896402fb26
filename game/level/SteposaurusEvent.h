#pragma once
// The stegosaurus of the meadow: paces between two points and, when a wheel of
// the digger rolls into it, either wags its tail or opens its mouth and calls.
// It does not react again while either reaction is still showing.
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace dw {

class Animator;

class SteposaurusEvent : public Component {
public:
    SteposaurusEvent() { callbacks_ = kUpdate; }

    Ref<GameObject> G_Steposaurus;  // the creature object
    float F_Speed = 1;              // world units per second; its sign is the way it walks first
    Ref<Transform> T_LeftPoint, T_RightPoint;  // compared in world x

    Ref<Animator> creatureAnimator;
    AnimatorStateInfo stateInfo;  // the animator's state, read every frame and at each wheel
    bool isBusy = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, G_Steposaurus, F_Speed, T_LeftPoint, T_RightPoint);
    }

private:
    void ReadState();
    Routine ReactRoutine(float seconds);
};

}  // namespace dw
