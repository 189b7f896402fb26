#pragma once
// A spring bridge that throws the digger over a gap: the deck squashes its two
// springs, bounces, and the digger is pushed up and on into the air, to land
// on the far side (the landing hands it back). It sits on each of its two
// entry triggers, which take turns: after a trip the other one is armed, so
// the bridge also throws a digger coming back. A slow digger on a bridge that
// throws right is carried over at 8 units per second instead of thrown.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider2D.h"

namespace dw {

class DiggerMove;

class AutoSpringBridge : public Component {
public:
    AutoSpringBridge() { callbacks_ = 0; }

    Ref<GameObject> G_Bridge;  // the deck
    Ref<GameObject> G_Left, G_Right;  // the springs
    Ref<BoxCollider2D> L_boxcollider2d, R_boxcollider2d;
    // Upward pushes are F_Speed × F_SpeedRate × 300 or × 500 N, sideways ones F_Speed × 50 N, each over one physics step.
    float F_Speed = 0;
    float F_SpeedRate = 0;
    bool IsRight = true;  // throws to the right

    Ref<DiggerMove> digger;
    bool fromLeft = false;  // the trip started at the left trigger (a digger driving left)
    bool isReady = true;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    // Carrying a slow digger: its body's velocity to (±8, its vertical velocity), every physics step until stopped.
    void PushRight();
    void PushLeft();
    void StopPushRight();
    void StopPushLeft();

    template <class S> static void Reflect(S& s) {
        s.Field("G_Bridge", &AutoSpringBridge::G_Bridge);
        s.Field("G_Left", &AutoSpringBridge::G_Left);
        s.Field("G_Right", &AutoSpringBridge::G_Right);
        s.Field("L_boxcollider2d", &AutoSpringBridge::L_boxcollider2d);
        s.Field("R_boxcollider2d", &AutoSpringBridge::R_boxcollider2d);
        s.Field("F_Speed", &AutoSpringBridge::F_Speed);
        s.Field("F_SpeedRate", &AutoSpringBridge::F_SpeedRate);
        s.Field("IsRight", &AutoSpringBridge::IsRight);
    }

private:
    Routine SpringRoutine();
    void Launch();
    // Up `up` N and sideways `side` N (positive right) on the body and on every wheel.
    void PushAll(float up, float side);
    Routine Repeat(void (AutoSpringBridge::*op)(), float delay);
    void StopPushing();

    RoutineHandle pushing_;
};

}  // namespace dw
