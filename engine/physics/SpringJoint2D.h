#pragma once
// A spring between the two anchors that pulls them towards `distance` apart.
// frequency 0 makes it a rigid rod of that length. Its connected anchor is
// used as written (autoConfigureConnectedAnchor starts off).
#include "engine/physics/Joint2D.h"

namespace dw {

class SpringJoint2D final : public Joint2D {
public:
    SpringJoint2D() : Joint2D(false) {}
    float distance() const { return distance_; }  // world units of rest length
    void setDistance(float distance);  // also turns autoConfigureDistance off
    // On (the default): `distance` becomes the anchors' distance when the joint is made.
    bool autoConfigureDistance() const { return autoDistance_; }
    void setAutoConfigureDistance(bool autoConfigure);
    float dampingRatio() const { return dampingRatio_; }  // 0..1
    void setDampingRatio(float ratio);
    float frequency() const { return frequency_; }  // Hz; 0: rigid
    void setFrequency(float hertz);

    template <class S> static void Reflect(S& s) {
        ReflectCommon(s);
        s.template Property<float>("distance", &SpringJoint2D::distance, &SpringJoint2D::setDistance);
        s.template Property<bool>("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance,
                                  &SpringJoint2D::setAutoConfigureDistance);
        s.template Property<float>("dampingRatio", &SpringJoint2D::dampingRatio, &SpringJoint2D::setDampingRatio);
        s.template Property<float>("frequency", &SpringJoint2D::frequency, &SpringJoint2D::setFrequency);
    }

protected:
    b2Joint* CreateJoint(b2World& world, const Frame& frame) override;
    void UpdateSprings() override;

private:
    void UpdateSpringsOf(b2Joint* joint);
    float distance_ = 1;
    bool autoDistance_ = true;
    float dampingRatio_ = 0;
    float frequency_ = 1;
};

}  // namespace dw
