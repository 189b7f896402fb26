/*
 * Maps a hinge with motor and limits onto a Box2D revolute joint. The setters store a value first
 * and then pass it to the live joint if there is one, so CreateJoint can rebuild the same hinge
 * from the fields whenever the base class reconnects. Angles are degrees in the fields and radians
 * in Box2D.
 */
#include "engine/physics/HingeJoint2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace dw {

namespace {
// Unchecked cast: the joint must be null or one made by CreateJoint below. Null stays null.
b2RevoluteJoint* AsHinge(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
}  // namespace

b2Joint* HingeJoint2D::CreateJoint(b2World& world, const Frame& f) {
    b2RevoluteJointDef d;
    d.bodyA = f.own;
    d.bodyB = f.other;
    d.localAnchorA.Set(f.ax, f.ay);
    d.localAnchorB.Set(f.bx, f.by);
    // Box2D subtracts this from B's angle minus A's, so jointAngle starts at 0 in whatever pose
    // the bodies have now.
    d.referenceAngle = f.otherAngle - f.ownAngle;
    d.enableLimit = useLimits_;
    d.lowerAngle = limits_.min * kDeg2Rad;
    d.upperAngle = limits_.max * kDeg2Rad;
    d.enableMotor = useMotor_;
    d.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    // A negative torque counts as 0 for Box2D, though motor() still returns the stored number.
    d.maxMotorTorque = std::max(0.0f, motor_.maxMotorTorque);
    d.collideConnected = enableCollision();
    return world.CreateJoint(&d);
}

void HingeJoint2D::setMotor(JointMotor2D m) {
    if (!std::isfinite(m.motorSpeed) || !std::isfinite(m.maxMotorTorque)) {
        Log::Warning(detail::PhysicsWorld::Describe(this) + ": motor must be finite numbers; ignored");
        return;
    }
    motor_ = m;
    if (auto* j = AsHinge(joint())) {
        j->SetMaxMotorTorque(std::max(0.0f, m.maxMotorTorque));
        j->SetMotorSpeed(m.motorSpeed * kDeg2Rad);
        j->GetBodyA()->SetAwake(true);
        j->GetBodyB()->SetAwake(true);
    }
}

void HingeJoint2D::setUseMotor(bool use) {
    useMotor_ = use;
    if (auto* j = AsHinge(joint())) j->EnableMotor(use);
}

void HingeJoint2D::setLimits(JointAngleLimits2D l) {
    if (!std::isfinite(l.min) || !std::isfinite(l.max)) {
        Log::Warning(detail::PhysicsWorld::Describe(this) + ": limits must be finite numbers; ignored");
        return;
    }
    if (l.min > l.max) {
        Log::Warning(detail::PhysicsWorld::Describe(this) + ": limits.min is above limits.max; swapped");
        // min 45 with max -10 is kept as -10 to 45.
        std::swap(l.min, l.max);
    }
    limits_ = l;
    if (auto* j = AsHinge(joint())) j->SetLimits(l.min * kDeg2Rad, l.max * kDeg2Rad);
}

void HingeJoint2D::setUseLimits(bool use) {
    useLimits_ = use;
    if (auto* j = AsHinge(joint())) j->EnableLimit(use);
}

float HingeJoint2D::jointAngle() const { return joint() ? AsHinge(joint())->GetJointAngle() * kRad2Deg : 0; }
float HingeJoint2D::jointSpeed() const { return joint() ? AsHinge(joint())->GetJointSpeed() * kRad2Deg : 0; }

float HingeJoint2D::motorTorque() const {
    // The inverse step below turns an impulse into a torque (0.02 s gives 50), so a zero step must
    // not get that far.
    if (!joint() || !(Time::fixedDeltaTime() > 0)) return 0;
    return AsHinge(joint())->GetMotorTorque(1.0f / Time::fixedDeltaTime());
}

}  // namespace dw
