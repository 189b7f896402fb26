#pragma once
// A dragonfly that hovers inside a box of local bounds with a little jitter
// every frame, hums while it is on screen, and darts off a few units when the
// child presses it (and again when the finger lifts). Its art looks left
// unturned; "facing right" leaves it unturned while it drifts left.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace dw {

class Animator;
class Rigidbody2D;

class DragonflyEvent : public Component {
public:
    DragonflyEvent() { callbacks_ = kUpdate; }

    // The box it keeps to, in local units of its parent.
    float F_FlyAroundMinX = -3, F_FlyAroundMaxX = 3;
    float F_FlyAroundMinY = 0, F_FlyAroundMaxY = 2;

    Ref<Animator> creatureAnimator;
    Ref<Rigidbody2D> body;
    float stepX = -0.005f;  // local units per frame
    bool isDarting = false;
    Vector3 dartTarget;
    int dartX = 0, dartY = 0;  // the last dart's offsets, whole local units

    void Start() override;
    void Update() override;
    // Pressing it and lifting the finger each make it dart.
    void OnPressed(bool pressed);
    void Dart();

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, F_FlyAroundMinX, F_FlyAroundMaxX, F_FlyAroundMinY, F_FlyAroundMaxY);
    }

private:
    void OnSeen();
    void OnUnseen();
    Routine DartRoutine();
    RoutineHandle dartRoutine;
};

}  // namespace dw
