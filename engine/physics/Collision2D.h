#pragma once
// What a collision callback is told: the incoming collider, the contact points
// and how fast the two bodies met. Delivered by OnCollisionEnter2D / Stay2D /
// Exit2D; valid only during the call (copy what you keep).
#include <vector>

#include "engine/core/Math.h"

namespace dw {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vector2 point;             // world position of the contact
    Vector2 normal;            // unit, pointing from the incoming collider towards this one
    float separation = 0;      // world units; negative when the shapes overlap
    float normalImpulse = 0;   // N·s the solver applied along the normal this step
    float tangentImpulse = 0;  // N·s of friction this step
    Vector2 relativeVelocity;  // m/s of the incoming body's point relative to this body's point
    Collider2D* collider = nullptr;       // the incoming collider
    Collider2D* otherCollider = nullptr;  // this object's collider
};

struct Collision2D {
    Collider2D* collider = nullptr;         // the incoming collider (the other object's)
    Collider2D* otherCollider = nullptr;    // this object's collider that was touched
    Rigidbody2D* rigidbody = nullptr;       // the incoming collider's body; null for a static collider
    Rigidbody2D* otherRigidbody = nullptr;  // this side's body; null for a static collider
    // m/s, the incoming body's velocity minus this body's. On enter it is the
    // velocity the bodies met with (before the solver pushed them apart).
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;   // empty on exit
    GameObject* gameObject = nullptr;       // the incoming collider's object
    Transform* transform = nullptr;         // the incoming collider's transform
};

}  // namespace dw
