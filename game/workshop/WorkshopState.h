#pragma once
// The workshop's class-wide state in one record: what the slots, the part
// menus and the conveyor tell each other. The whole record is forgotten when
// the engine resets (GameWiring); each slot clears its own kind when a new
// workshop wakes it, the conveyor the drag lock.
//
//     Workshop().bigArm.isInstall           // a big arm is inside the big-arm slot's trigger
//     Workshop().leftWheel._StartInstall = true;  // the wheel menu passed a drop on the left side
//     if (Workshop().IsDraging) return;     // a part is held, flying back, being mounted, or the belt moves
//
// Every slot kind has the same record, SlotState; the fields keep the names of
// the slots' own flags, and the per-kind names of the others are noted below.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace dw {

class CircleCollider2D;
class GameObject;

struct SlotState {
    // A part of the slot's kind is inside its trigger (the body slot: isOpen).
    bool isInstall = false;
    // Set by the kind's menu when a drop passed its test (the body slot: startInstall).
    bool _StartInstall = false;
    // World units from the part inside to the slot's reference point, while it is inside
    // (bigArmColliderDis, smallColliderDis, topColliderDis, LeftwheelColliderDis,
    // RightwheelColliderDis; the body slot: colliderDistance).
    float colliderDistance = 0;
    // The reference point, world units: for the arms and the tool the slot's position when the
    // part entered (digger_bigArmPos, digger_smallArmPos, digger_toolsPos); for the body the
    // slot's position when it started (digger_bodyPos). The wheel slots measure to themselves.
    Vector3 position;
    // The body part inside (the body slot: otherGameObjcet).
    Ref<GameObject> part;
    // The wheel slots' own circle triggers (Left_Trigger, Right_Trigger): the wheel menu
    // switches a side's trigger off once a wheel is dropped there.
    Ref<CircleCollider2D> trigger;
};

struct WorkshopState {
    SlotState body, leftWheel, rightWheel, bigArm, smallArm, topTool;
    // Set by the tool slot: the body slot gives the demo body its centre of mass on the next frame.
    bool isChangeCenterOfMass = false;
    // The drag lock (IsDrag.IsDraging): only one part may be held, fly back or be mounted at a
    // time, and nothing may be taken while the belt moves.
    bool IsDraging = false;
    // Presses since the last release (IsDrag.index); only the first one is accepted.
    int index = 0;
    // Assembly steps done after the body, 0..4 (CursorPosition.cusorCount): which hint shows.
    int cusorCount = 0;
    // Set by the tool slot when the build is finished (WaitTimeAni.isStartCoroutine).
    bool isStartCoroutine = false;

    static WorkshopState& Get();
    static void Reset();
};

inline WorkshopState& Workshop() { return WorkshopState::Get(); }

}  // namespace dw
