#pragma once
// The dragon of the canyon that minds the traffic: paces between two markers
// and reacts only to the wheel leading in the digger's direction of travel
// ("轮_R" of a digger driving right, "轮_L" of one driving left), by wagging its
// tail or opening its mouth with a roar. Its art looks left unturned.
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace dw {

class Animator;
class DiggerMove;

class JingDragonAnimatorController : public Component {
public:
    JingDragonAnimatorController() { callbacks_ = kUpdate; }

    Ref<GameObject> G_Digger;  // the creature object
    float speed = -1;          // world units per second; its sign is the way it walks first
    // target02 is the left end, target01 the right one (same parent as the creature, local x).
    Ref<Transform> target01, target02;

    Ref<Animator> creatureAnimator;
    AnimatorStateInfo stateInfo;
    int reaction = 0;  // the last draw: 1 open mouth, 2 wag tail
    Ref<DiggerMove> digger;
    bool isBusy = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, G_Digger, speed, target01, target02);
    }

private:
    Routine ReactRoutine(float seconds);
};

}  // namespace dw
