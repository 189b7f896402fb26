#pragma once
// A pin: the two bodies turn about one shared point, with an optional motor
// and angle limits. Angles and motor sign: see Joint2D.
#include "engine/physics/Joint2D.h"
#include "engine/physics/JointTypes2D.h"

namespace dw {

class HingeJoint2D final : public Joint2D {
public:
    HingeJoint2D() : Joint2D(true) {}
    JointMotor2D motor() const { return motor_; }
    void setMotor(JointMotor2D motor);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool use);
    // Degrees of jointAngle the hinge may turn between (min ≤ max).
    JointAngleLimits2D limits() const { return limits_; }
    void setLimits(JointAngleLimits2D limits);
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool use);

    float jointAngle() const;  // degrees turned since the joint was made
    float jointSpeed() const;  // degrees per second
    float motorTorque() const; // N·m the motor used in the last step

    template <class S> static void Reflect(S& s) {
        ReflectCommon(s);
        s.template Property<JointMotor2D>("motor", &HingeJoint2D::motor, &HingeJoint2D::setMotor);
        s.template Property<bool>("useMotor", &HingeJoint2D::useMotor, &HingeJoint2D::setUseMotor);
        s.template Property<JointAngleLimits2D>("limits", &HingeJoint2D::limits, &HingeJoint2D::setLimits);
        s.template Property<bool>("useLimits", &HingeJoint2D::useLimits, &HingeJoint2D::setUseLimits);
    }

protected:
    b2Joint* CreateJoint(b2World& world, const Frame& frame) override;

private:
    JointMotor2D motor_;
    bool useMotor_ = false;
    JointAngleLimits2D limits_;
    bool useLimits_ = false;
};

}  // namespace dw
