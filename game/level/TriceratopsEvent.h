#pragma once
// The triceratops of the river level: paces between two markers beside it and,
// when a wheel of the digger rolls into it, opens its mouth and calls.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace dw {

class Animator;

class TriceratopsEvent : public Component {
public:
    TriceratopsEvent() { callbacks_ = kUpdate; }

    Ref<GameObject> G_Digger;  // the creature object (its root carries the animator and the shadow)
    float F_Speed = 1;         // world units per second; its sign is the way it walks first
    // Markers beside the creature (same parent): it turns when its local x passes theirs.
    Ref<Transform> T_Target01, T_Target02;

    Ref<Animator> creatureAnimator;
    bool isBusy = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, G_Digger, F_Speed, T_Target01, T_Target02);
    }

private:
    Routine ReactRoutine();
};

}  // namespace dw
