#pragma once
// The walking dragon of the quarry: walks between two markers in physics steps
// while its walk is showing, and wags its tail or roars when a wheel of the
// digger rolls into it during the walk. It has no busy flag: leaving the walk
// state is what stops it walking and reacting. Its art looks left unturned.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Object.h"

namespace dw {

class Animator;

class JingDiggerEvent : public Component {
public:
    JingDiggerEvent() { callbacks_ = kFixedUpdate; }

    Ref<Transform> T_Target01, T_Target02;  // markers beside it (same parent), compared in local x

    Ref<Animator> creatureAnimator;
    std::string stateName;  // the animator's state at the last physics step it was seen
    float walkSpeed = -1;   // along its own x: with the half turn, world right
    int reaction = 0;       // the last draw: 1 open mouth, 2 wag tail

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, T_Target01, T_Target02);
    }
};

}  // namespace dw
