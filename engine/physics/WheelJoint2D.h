#pragma once
// A wheel on a suspension: the connected body (the wheel) turns freely about
// the anchor and slides along the suspension direction on a spring, with an
// optional motor. Suspension and motor changes act on the live joint at once.
// Motor sign: see Joint2D (positive spins the wheel counter-clockwise).
#include "engine/physics/Joint2D.h"
#include "engine/physics/JointTypes2D.h"

namespace dw {

class WheelJoint2D final : public Joint2D {
public:
    WheelJoint2D() : Joint2D(true) {}
    JointSuspension2D suspension() const { return suspension_; }
    void setSuspension(JointSuspension2D suspension);
    JointMotor2D motor() const { return motor_; }
    void setMotor(JointMotor2D motor);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool use);

    float jointSpeed() const;        // degrees per second of the wheel relative to this body
    float jointAngle() const;        // degrees, likewise
    float jointTranslation() const;  // world units along the suspension from its rest point
    float jointLinearSpeed() const;  // m/s along the suspension
    float motorTorque() const;       // N·m the motor used in the last step

    template <class S> static void Reflect(S& s) {
        ReflectCommon(s);
        s.template Property<JointSuspension2D>("suspension", &WheelJoint2D::suspension, &WheelJoint2D::setSuspension);
        s.template Property<JointMotor2D>("motor", &WheelJoint2D::motor, &WheelJoint2D::setMotor);
        s.template Property<bool>("useMotor", &WheelJoint2D::useMotor, &WheelJoint2D::setUseMotor);
    }

protected:
    b2Joint* CreateJoint(b2World& world, const Frame& frame) override;
    void UpdateSprings() override;

private:
    JointSuspension2D suspension_;
    JointMotor2D motor_;
    bool useMotor_ = false;
};

}  // namespace dw
