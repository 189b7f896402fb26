/*
 * Builds a Box2D distance joint from the stored distance, frequency and damping ratio, and keeps
 * it in step with them. Creation and the setters for those values all end in UpdateSpringsOf,
 * which rewrites the whole spring state. Without a joint the setters only store, and CreateJoint
 * applies the values later.
 */
#include "engine/physics/SpringJoint2D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace dw {

namespace {
b2DistanceJoint* AsSpring(b2Joint* j) { return static_cast<b2DistanceJoint*>(j); }
}  // namespace

b2Joint* SpringJoint2D::CreateJoint(b2World& world, const Frame& f) {
    // Measured at every creation while the flag is on, replacing the stored distance.
    if (autoDistance_) distance_ = Vector2::Distance(f.worldA, f.worldB);
    b2DistanceJointDef d;
    d.bodyA = f.own;
    d.bodyB = f.other;
    d.localAnchorA.Set(f.ax, f.ay);
    d.localAnchorB.Set(f.bx, f.by);
    // Box2D gets at least its linear slop as length, while distance_ itself may stay 0.
    d.length = std::max(distance_, b2_linearSlop);
    d.collideConnected = enableCollision();
    auto* j = AsSpring(world.CreateJoint(&d));
    UpdateSpringsOf(j);
    return j;
}

// A spring between no limits; frequency 0 is a rod (both limits at the length).
void SpringJoint2D::UpdateSpringsOf(b2Joint* joint) {
    auto* j = AsSpring(joint);
    const float length = std::max(distance_, b2_linearSlop);
    j->SetLength(length);
    if (frequency_ > 0) {
        float stiffness = 0, damping = 0;
        // Stiffness scales with the bodies' masses: two 1 kg bodies at 1 Hz give 0.5 × (2π)² ≈
        // 19.7 N/m.
        b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
        j->SetStiffness(stiffness);
        j->SetDamping(damping);
        j->SetMinLength(0);
        j->SetMaxLength(FLT_MAX);
    } else {
        j->SetStiffness(0);
        j->SetDamping(0);
        // Each limit setter clamps against the other limit, so the minimum drops first; otherwise
        // a shorter length could not lower the maximum.
        j->SetMinLength(0);
        j->SetMaxLength(length);
        j->SetMinLength(length);
    }
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

void SpringJoint2D::UpdateSprings() {
    if (joint()) UpdateSpringsOf(joint());
}

void SpringJoint2D::setDistance(float distance) {
    if (!std::isfinite(distance) || distance < 0) {
        Log::Warning(detail::PhysicsWorld::Describe(this) + ": distance must be 0 or more; ignored");
        return;
    }
    distance_ = distance;
    // Left on, the next creation would measure over this value.
    autoDistance_ = false;
    UpdateSprings();
}

void SpringJoint2D::setAutoConfigureDistance(bool autoConfigure) { autoDistance_ = autoConfigure; }

void SpringJoint2D::setDampingRatio(float ratio) {
    if (!std::isfinite(ratio) || ratio < 0) ratio = 0;
    dampingRatio_ = ratio;
    UpdateSprings();
}

void SpringJoint2D::setFrequency(float hertz) {
    // Bad input becomes 0, which makes a rod.
    if (!std::isfinite(hertz) || hertz < 0) hertz = 0;
    frequency_ = hertz;
    UpdateSprings();
}

}  // namespace dw
