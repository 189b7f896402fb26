/*
 * Builds a Box2D wheel joint from the stored suspension and motor settings and passes later
 * changes on to it. Setters store first, so a change made without a joint is picked up by
 * CreateJoint. Spring and motor values can change on the live joint, but a new suspension angle
 * goes through Reconnect. The readings convert Box2D's radians to degrees and give 0 while there
 * is no joint.
 */
#include "engine/physics/WheelJoint2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace dw {

namespace {
b2WheelJoint* AsWheel(b2Joint* j) { return static_cast<b2WheelJoint*>(j); }

// Box2D takes stiffness and damping; the content's suspension is a frequency
// and a damping ratio. Frequency 0 means rigid, which Box2D spells as a
// translation limit of nothing.
void ApplySuspension(b2WheelJoint* j, const JointSuspension2D& s) {
    if (s.frequency > 0) {
        float stiffness = 0, damping = 0;
        // The result depends on both bodies' masses, so the same frequency needs new numbers when
        // a mass changes.
        b2LinearStiffness(stiffness, damping, s.frequency, s.dampingRatio, j->GetBodyA(), j->GetBodyB());
        j->SetStiffness(stiffness);
        j->SetDamping(damping);
        // A limit left on from an earlier frequency of 0 would still pin the wheel at translation
        // 0.
        j->EnableLimit(false);
    } else {
        j->SetStiffness(0);
        j->SetDamping(0);
        j->SetLimits(0, 0);
        j->EnableLimit(true);
    }
}

// Checked before the clamps in setSuspension, since NaN compares false with everything and would
// also make the angle look changed every time.
bool Usable(const JointSuspension2D& s) {
    return std::isfinite(s.dampingRatio) && std::isfinite(s.frequency) && std::isfinite(s.angle);
}
}  // namespace

b2Joint* WheelJoint2D::CreateJoint(b2World& world, const Frame& f) {
    b2WheelJointDef d;
    d.bodyA = f.own;
    d.bodyB = f.other;
    d.localAnchorA.Set(f.ax, f.ay);
    d.localAnchorB.Set(f.bx, f.by);
    // With the suspension at 90 degrees and the body turned by 30, the local axis lies at 60
    // degrees. ownAngle is in radians.
    const float axis = suspension_.angle * kDeg2Rad - f.ownAngle;  // world angle into the body's frame
    d.localAxisA.Set(std::cos(axis), std::sin(axis));
    d.enableMotor = useMotor_;
    d.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    // Only the value handed to Box2D is clamped; motor_ keeps what was set.
    d.maxMotorTorque = std::max(0.0f, motor_.maxMotorTorque);
    d.collideConnected = enableCollision();
    auto* j = AsWheel(world.CreateJoint(&d));
    ApplySuspension(j, suspension_);
    return j;
}

void WheelJoint2D::UpdateSprings() {
    if (joint()) ApplySuspension(AsWheel(joint()), suspension_);
}

void WheelJoint2D::setSuspension(JointSuspension2D s) {
    if (!Usable(s)) {
        Log::Warning(detail::PhysicsWorld::Describe(this) + ": suspension must be finite numbers; ignored");
        return;
    }
    // A negative frequency becomes 0 and so gives a rigid suspension.
    s.frequency = std::max(0.0f, s.frequency);
    s.dampingRatio = std::max(0.0f, s.dampingRatio);
    // Compared before the assignment below, which overwrites the old angle. Reconnect comes after
    // it, so that a rebuilt joint reads the new settings.
    const bool turned = s.angle != suspension_.angle;
    suspension_ = s;
    if (!joint()) return;
    if (turned) {
        Reconnect();  // Box2D fixes the axis when the joint is made
        return;
    }
    ApplySuspension(AsWheel(joint()), s);
    // Sleeping bodies would not react to the new spring until something else woke them.
    joint()->GetBodyA()->SetAwake(true);
    joint()->GetBodyB()->SetAwake(true);
}

void WheelJoint2D::setMotor(JointMotor2D m) {
    if (!std::isfinite(m.motorSpeed) || !std::isfinite(m.maxMotorTorque)) {
        Log::Warning(detail::PhysicsWorld::Describe(this) + ": motor must be finite numbers; ignored");
        return;
    }
    motor_ = m;
    // The cast keeps a null joint null, so this test covers having no joint.
    if (auto* j = AsWheel(joint())) {
        j->SetMaxMotorTorque(std::max(0.0f, m.maxMotorTorque));
        j->SetMotorSpeed(m.motorSpeed * kDeg2Rad);
        j->GetBodyA()->SetAwake(true);
        j->GetBodyB()->SetAwake(true);
    }
}

void WheelJoint2D::setUseMotor(bool use) {
    useMotor_ = use;
    if (auto* j = AsWheel(joint())) j->EnableMotor(use);
}

float WheelJoint2D::jointSpeed() const { return joint() ? AsWheel(joint())->GetJointAngularSpeed() * kRad2Deg : 0; }
float WheelJoint2D::jointAngle() const { return joint() ? AsWheel(joint())->GetJointAngle() * kRad2Deg : 0; }
float WheelJoint2D::jointTranslation() const { return joint() ? AsWheel(joint())->GetJointTranslation() : 0; }
float WheelJoint2D::jointLinearSpeed() const { return joint() ? AsWheel(joint())->GetJointLinearSpeed() : 0; }

float WheelJoint2D::motorTorque() const {
    // Written as a negated comparison so that a NaN step is refused along with zero and negative
    // ones.
    if (!joint() || !(Time::fixedDeltaTime() > 0)) return 0;
    // Box2D stores the motor's impulse and multiplies it by the inverse step: at 0.02 s, an
    // impulse of 0.1 reads as 5 N·m.
    return AsWheel(joint())->GetMotorTorque(1.0f / Time::fixedDeltaTime());
}

}  // namespace dw
