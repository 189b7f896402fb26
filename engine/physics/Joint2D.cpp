/*
 * Ties the life of a Box2D joint to that of its component. TryConnect is the one place that makes
 * the joint, from a Frame of bodies, angles and anchors handed to the derived CreateJoint, and
 * Disconnect destroys it. Changes to the anchors, the partner or enableCollision rebuild a live
 * joint through Reconnect. TryConnect returns without a joint while a body is lacking or the world
 * is locked, and does nothing once one exists, so it can be called repeatedly.
 */
#include "engine/physics/Joint2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace dw {

using detail::PhysicsWorld;

namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A world point in the frame of the body that sits at this transform's pose.
b2Vec2 LocalToBody(const Transform* t, Vector2 world) {
    // The result depends on position and angle only: for a body at (1, 1) turned 90 degrees, world
    // (3, 1) becomes (0, -2).
    b2Vec2 p;
    float a;
    PhysicsWorld::PoseOf(t, p, a);
    return b2MulT(b2Transform(p, b2Rot(a)), b2Vec2(world.x, world.y));
}
}  // namespace

Joint2D::Joint2D(bool autoConfigureConnectedAnchor) : autoConnectedAnchor_(autoConfigureConnectedAnchor) { callbacks_ = 0; }

Joint2D::~Joint2D() {
    Disconnect();
    // OnDisable and OnWorldReset clear live_, so a joint they have already handled is not removed
    // again.
    if (live_) PhysicsWorld::Get().RemoveJoint(this);
}

void Joint2D::OnEnable() {
    live_ = true;
    warnedSelf_ = false;
    PhysicsWorld::Get().AddJoint(this);
    TryConnect();
}

void Joint2D::OnDisable() {
    live_ = false;
    Disconnect();
    PhysicsWorld::Get().RemoveJoint(this);
}

void Joint2D::OnWorldReset() {
    // Drops the pointer without DestroyJoint, and clears live_ so that setters do not reconnect.
    joint_ = nullptr;
    live_ = false;
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void Joint2D::TryConnect() {
    if (!live_ || joint_) return;
    Rigidbody2D* own = attachedRigidbody();
    if (!own || !own->body()) return;
    // A connected body that was destroyed leaves the joint apart rather than nailed to the world.
    if (connectedBody_.IsDestroyed()) return;
    Rigidbody2D* other = connectedBody_.get();
    if (other == own) {
        if (!warnedSelf_) Log::Warning(PhysicsWorld::Describe(this) + ": connectedBody is its own body; the joint does nothing");
        warnedSelf_ = true;
        return;
    }
    if (other && !other->body()) return;  // it appears once that body does
    auto& pw = PhysicsWorld::Get();
    Frame f;
    f.own = own->body();
    f.other = other ? other->body() : pw.ground();
    // Only the angles are wanted from the two PoseOf calls; p is a throwaway.
    b2Vec2 p;
    PhysicsWorld::PoseOf(own->transform(), p, f.ownAngle);
    if (other) PhysicsWorld::PoseOf(other->transform(), p, f.otherAngle);
    f.worldA = transform()->TransformPoint(anchor_).xy();
    // Auto mode puts both anchors on the same world point and writes the result back. With an
    // unturned, unscaled partner at (5, 0) and the point at (3, 0), connectedAnchor_ becomes (-2,
    // 0); without a partner it is the world point itself.
    if (autoConnectedAnchor_) {
        f.worldB = f.worldA;
        connectedAnchor_ = other ? other->transform()->InverseTransformPoint(f.worldA).xy() : f.worldA;
    } else {
        f.worldB = other ? other->transform()->TransformPoint(connectedAnchor_).xy() : connectedAnchor_;
    }
    if (!Finite(f.worldA) || !Finite(f.worldB)) return;
    const b2Vec2 la = LocalToBody(own->transform(), f.worldA);
    const b2Vec2 lb = other ? LocalToBody(other->transform(), f.worldB) : b2Vec2(f.worldB.x, f.worldB.y);
    f.ax = la.x;
    f.ay = la.y;
    f.bx = lb.x;
    f.by = lb.y;
    b2World& world = pw.world();
    // Box2D cannot create joints in the middle of a step; joint_ stays null, so a later call can
    // try again.
    if (world.IsLocked()) return;
    joint_ = CreateJoint(world, f);
    if (!joint_) return;
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    f.own->SetAwake(true);
    f.other->SetAwake(true);
}

void Joint2D::Disconnect() {
    if (joint_) {
        // Without a world there is nothing to destroy the joint through, so the pointer is only
        // cleared. Otherwise the bodies are woken first, as they may have been resting on the
        // joint's pull.
        if (b2World* w = PhysicsWorld::Get().worldIfAny()) {
            joint_->GetBodyA()->SetAwake(true);
            joint_->GetBodyB()->SetAwake(true);
            w->DestroyJoint(joint_);
        }
    }
    joint_ = nullptr;
}

void Joint2D::Reconnect() {
    Disconnect();
    TryConnect();
}

// live_ stays as it is, unlike in OnWorldReset, so TryConnect can make a new joint.
void Joint2D::OnJointLost() { joint_ = nullptr; }

void Joint2D::OnBodyMassChanged() {
    if (joint_) UpdateSprings();
}

void Joint2D::setConnectedBody(Ref<Rigidbody2D> body) {
    connectedBody_ = body;
    if (live_) Reconnect();
}

void Joint2D::setAnchor(Vector2 local) {
    if (!Finite(local)) {
        Log::Warning(PhysicsWorld::Describe(this) + ": anchor must be finite numbers; ignored");
        return;
    }
    anchor_ = local;
    if (live_) Reconnect();
}

void Joint2D::setConnectedAnchor(Vector2 localOrWorld) {
    if (!Finite(localOrWorld)) {
        Log::Warning(PhysicsWorld::Describe(this) + ": connectedAnchor must be finite numbers; ignored");
        return;
    }
    connectedAnchor_ = localOrWorld;
    // Left on, auto mode would overwrite the given anchor in the reconnect below.
    autoConnectedAnchor_ = false;
    if (live_) Reconnect();
}

// Does not reconnect: the flag is next read when TryConnect makes a joint.
void Joint2D::setAutoConfigureConnectedAnchor(bool autoConfigure) { autoConnectedAnchor_ = autoConfigure; }

void Joint2D::setEnableCollision(bool collide) {
    if (collide == enableCollision_) return;
    enableCollision_ = collide;
    if (live_) Reconnect();
}

Vector2 Joint2D::reactionForce() const {
    // Box2D multiplies the last step's impulse by the inverse step, so 0.5 N·s over 0.02 s reads
    // as 25 N.
    if (!joint_ || !(Time::fixedDeltaTime() > 0)) return {};
    const b2Vec2 f = joint_->GetReactionForce(1.0f / Time::fixedDeltaTime());
    return {f.x, f.y};
}

float Joint2D::reactionTorque() const {
    if (!joint_ || !(Time::fixedDeltaTime() > 0)) return 0;
    return joint_->GetReactionTorque(1.0f / Time::fixedDeltaTime());
}

}  // namespace dw
