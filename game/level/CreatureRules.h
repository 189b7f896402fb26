#pragma once
// What the level creatures and decorations share: recognising the digger's
// wheels by their contract names, turning to face a way, walking along their
// own x axis, and pausing their animator while no camera sees them.
#include "engine/core/Math.h"

namespace dw {

class Animator;
class Collider2D;
class Component;
class GameObject;
class Transform;

namespace creature {

// "轮_R", the wheel that leads a digger driving right, and "轮_L".
bool IsRightWheel(const Collider2D* other);
bool IsLeftWheel(const Collider2D* other);
bool IsWheel(const Collider2D* other);

// Facing by turning: right is no rotation, left a half turn about y (the art is mirrored, local +x points to world -x).
void FaceRight(Transform* t);
void FaceLeft(Transform* t);
// Facing by mirroring: local scale (sign, 1, 1); `speed` keeps its size and points world right when
// `headRight`, so a creature past an end point heads back between its end points however long it takes.
void SetScaleSign(Transform* t, float sign, float& speed, bool headRight);

// Moves `t` along its own axes (rotation, not scale) by (distance, 0, 0): world units.
void Walk(Transform* t, float distance);

// Whether a camera saw the object's own renderer at the last visibility pass; false without one.
bool IsSeen(const GameObject* go);

// Switches `animator` off now and, through the VisibleEvent of `watched`, on while it is seen and off
// again when it leaves the screen, so it holds its pose off screen and carries on from there.
// The actions end with `owner`. Logs one warning (naming `owner`) and does nothing without an animator.
void GateAnimator(Component* owner, GameObject* watched, Animator* animator);

}  // namespace creature
}  // namespace dw
