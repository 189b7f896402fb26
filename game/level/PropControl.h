#pragma once
// How level props take the digger out of the child's hands and give it back,
// shared by every bridge, lift, seesaw and pontoon so that none of them does
// it its own way. A prop notices the digger by the names of its wheels in its
// triggers ("轮_R" leads a digger driving right, "轮_L" one driving left),
// takes it with Hold (or a lighter hold of its own), moves it, and hands it
// back by one of the three steps below:
//
//     PropControl::Hold(digger);                 // frozen, AnimatorController, Idle
//     ... tween the body ...
//     PropControl::Release(digger);              // NoneController; drives on with one finger down
//
// Every call takes a null digger quietly.
#include "engine/core/Object.h"
#include "game/driving/DiggerMove.h"

namespace dw {

class BoxCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;

class PropControl {
public:
    static constexpr const char* kRightWheel = "轮_R";
    static constexpr const char* kLeftWheel = "轮_L";

    static bool IsRightWheel(const Collider2D* other);
    static bool IsLeftWheel(const Collider2D* other);
    static bool IsWheel(const Collider2D* other) { return IsRightWheel(other) || IsLeftWheel(other); }

    // The digger of the scene object "Car": `cached` while it lives, else looked up
    // again (the digger is built while the level starts) and kept in `cached`.
    static DiggerMove* Digger(Ref<DiggerMove>& cached);

    // hold: the body frozen in place and at rest, wheels 0 and 1 not turning,
    // AnimatorController, and Idle unless `idle` is false (props that set their own state).
    static void Hold(DiggerMove* digger, bool idle = true);
    // release: the constraints of the body and of wheels 0 and 1 cleared, NoneController,
    // then driving on at once when exactly one finger is on the screen.
    static void Release(DiggerMove* digger);
    // The last part of release alone: OnFingerDown with the one finger that is down, if exactly one is.
    static void ResumeWithOneFinger(DiggerMove* digger);
    // engine hand-back: the engine starts again and, 0.8 s later, the digger hands itself back.
    static void EngineHandBack(DiggerMove* digger);
    // landing hand-back: the next touch of wheel 0 turns AnimatorController into InertiaController.
    // When wheel 0 already stands on something, that touch has been: it lands now.
    static void LandingHandBack(DiggerMove* digger);
    // Wheel 0 rests on (or touches) something solid outside the digger.
    static bool WheelOnSomething(const DiggerMove* digger);

    // Small pieces the props combine: the body's and wheel i's rigid bodies (nullptr when missing),
    // and the freezes the steps above are made of.
    static Rigidbody2D* Body(const DiggerMove* digger);
    static Rigidbody2D* Wheel(const DiggerMove* digger, int i);
    static void FreezeBody(DiggerMove* digger);      // every constraint, zero velocity
    static void FreezeWheels(DiggerMove* digger);    // wheels 0 and 1: rotation frozen
    static void FreeBodyAndWheels(DiggerMove* digger);  // body and wheels 0 and 1: no constraints
    static void FreeWheels(DiggerMove* digger);      // wheels 0 and 1: no constraints
    template <class F> static void ForEveryWheel(const DiggerMove* digger, F&& f);
};

// The two entry triggers of a prop that works both ways: one is armed at a time,
// and after a trip the one just used is disarmed and the other armed, so the prop
// next reacts to the digger coming back. The right trigger takes "轮_R" (a digger
// driving right), the left one "轮_L".
class PairedTriggers {
public:
    // A component on an object named "L_boxcollider2d" is the left trigger; any other name makes it the right one.
    static bool IsLeftTrigger(const GameObject* self);
    // Arms `right` (true) or `left` (false) and disarms the other; either may be missing.
    static void Arm(const Ref<BoxCollider2D>& left, const Ref<BoxCollider2D>& right, bool armRight);
    static void DisarmBoth(const Ref<BoxCollider2D>& left, const Ref<BoxCollider2D>& right);
};

template <class F> void PropControl::ForEveryWheel(const DiggerMove* digger, F&& f) {
    if (!digger) return;
    for (size_t i = 0; i < digger->wheels.size(); ++i)
        if (Rigidbody2D* rb = Wheel(digger, int(i))) f(*rb);
}
}  // namespace dw
