#pragma once
// The value-tweening facility: moves, scales and rotates scene objects over
// time with a delay and an easing (default ease-in-out cubic).
//
//     Tween::MoveTo(deck, {x, 3.2f, z}, 1.5f, 0, Ease::EaseInOutCubic, true);
//     Tween::RotateAdd(bigArm, {0, 0, -35}, 1.0f, 0.4f);
//
// How tweens behave:
// - Time is scaled game time (Time::deltaTime) unless the args ask for the
//   unscaled clock; tweens advance in the engine's tween phase, after Update
//   and the routines. No time passes for a tween in the frame it was made, so a
//   1 s tween made in Update ends 60 frames later at 60 fps.
// - The start value is read when the tween starts, that is after its delay.
// - At the end the target is written exactly (no rounding residue).
// - Rotations interpolate each Euler angle numerically from the current value
//   (read in 0..360) to the target, not the shortest way round: rotating from
//   350 to 10 degrees turns back through 180. RotateAdd adds to the local Euler
//   angles.
// - Several kinds (move, scale, rotate) run together on one object. When a tween
//   starts while one of the same kind and the same form (to, or by/add) runs on
//   the object, the running one is stopped and replaced; if the two are
//   identical (same target, time, delay, ease, space, clock, and no onComplete)
//   the new one is dropped instead and the running one carries on, so asking
//   for the same tween every frame does not restart it. A "to" and a "by/add"
//   tween of one kind do run together.
// - A tween whose object is destroyed ends quietly (no log, no onComplete).
//   Tweens on an inactive object wait until it is active again.
// - Everything is forgotten when the engine resets.
#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenArgs.h"

namespace dw {

class GameObject;

enum class TweenKind { Move, Scale, Rotate };

class Tween {
public:
    static TweenArgs Args() { return {}; }

    // Each returns false (with a log line) when nothing was started: no object,
    // a target or time that is not a number, or args without the target value.
    // time and delay in seconds (time <= 0 jumps to the target at the next tween update);
    // positions in world units; isLocal: the parent's space instead of the world.
    static bool MoveTo(GameObject* go, Vector3 target, float time, float delay = 0,
                       Ease ease = Ease::EaseInOutCubic, bool isLocal = false);
    static bool MoveTo(GameObject* go, const TweenArgs& args);
    // Moves by `amount` from where the object is when the tween starts.
    static bool MoveBy(GameObject* go, Vector3 amount, float time, float delay = 0,
                       Ease ease = Ease::EaseInOutCubic, bool isLocal = false);
    static bool MoveBy(GameObject* go, const TweenArgs& args);
    // Local scale.
    static bool ScaleTo(GameObject* go, Vector3 target, float time, float delay = 0,
                        Ease ease = Ease::EaseInOutCubic);
    static bool ScaleTo(GameObject* go, const TweenArgs& args);
    // Euler angles in degrees.
    static bool RotateTo(GameObject* go, Vector3 eulerDegrees, float time, float delay = 0,
                         Ease ease = Ease::EaseInOutCubic, bool isLocal = false);
    static bool RotateTo(GameObject* go, const TweenArgs& args);
    // Adds `degrees` to the local Euler angles read when the tween starts.
    static bool RotateAdd(GameObject* go, Vector3 degrees, float time, float delay = 0,
                          Ease ease = Ease::EaseInOutCubic);
    static bool RotateAdd(GameObject* go, const TweenArgs& args);

    // Stops at once, leaving the values where they are; onComplete is not called.
    static void Stop(GameObject* go);
    static void Stop(GameObject* go, TweenKind kind);
    static void StopAll();
    // Tweens of the object that are waiting for their delay or running.
    static int Count(const GameObject* go);
    static bool IsRunning(const GameObject* go) { return Count(go) > 0; }
    // Over all objects.
    static int ActiveCount();
};

}  // namespace dw
