#pragma once
// Internal: one Box2D body and the object it belongs to, as the physics
// world tracks it between steps (which transform stamp it last saw, which
// colliders give it its shape).
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Math.h"

namespace dw {
class Collider2D;
class Rigidbody2D;
class Transform;
}

namespace dw::detail {

struct PhysicsBody {
    b2Body* body = nullptr;
    Transform* transform = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null: the fixed body of a collider without one
    Collider2D* owner = nullptr;       // that collider
    std::vector<Collider2D*> colliders;

    uint64_t seenStamp = 0;
    Vector3 seenScale{1, 1, 1};
    int depth = 0;   // transform depth: parents write back before children
    int index = -1;  // place in PhysicsWorld's list
    b2Vec2 stepStartPosition{0, 0};
    float stepStartAngle = 0;
    bool wroteBack = false;
    bool nested = false;     // has a parent, or a collider on another transform: a write-back may carry it
    bool stepHooks = false;  // the Rigidbody2D has moves or frozen axes to see to around the step
};

}  // namespace dw::detail
