#pragma once
// The base of the 2D joints: ties the Rigidbody2D on this object to
// `connectedBody` (or, with none, to a fixed point in the world) at two
// anchor points. The joint exists in the world while it is enabled and both
// bodies exist; it appears by itself once they do.
//
// Sign of joint angles and speeds: they are the connected body's rotation
// relative to this body, counter-clockwise positive. So a positive motor
// speed turns the connected body counter-clockwise relative to this one — a
// wheel joint on a vehicle body spins its wheel counter-clockwise and rolls
// the vehicle to the left, as a positive angularVelocity on the wheel would;
// a hinge connected to nothing turns its own body clockwise.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"

class b2Body;
class b2Joint;
class b2World;

namespace dw {

class Joint2D : public Component {
public:
    ~Joint2D() override;

    // The other body; null: the joint holds this body to `connectedAnchor` in world space.
    Ref<Rigidbody2D> connectedBody() const { return connectedBody_; }
    void setConnectedBody(Ref<Rigidbody2D> body);
    // Local point (this object's units, scale applied) where the joint holds this body.
    Vector2 anchor() const { return anchor_; }
    void setAnchor(Vector2 local);
    // Local point on the connected body (or a world point with none). Setting
    // it turns autoConfigureConnectedAnchor off.
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vector2 localOrWorld);
    // On (the default but for springs): when the joint is made, connectedAnchor
    // is set to the point on the connected body under `anchor`, so the bodies
    // stay where they are.
    bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
    void setAutoConfigureConnectedAnchor(bool autoConfigure);
    // Whether the two joined bodies collide with each other (off by default).
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool collide);

    Rigidbody2D* attachedRigidbody() const;  // the body on this object
    bool isConnected() const { return joint_ != nullptr; }  // the joint is in the world now
    Vector2 reactionForce() const;  // N the joint applied on the connected body in the last step
    float reactionTorque() const;   // N·m likewise

    template <class S> static void ReflectCommon(S& s) {
        s.template Property<Ref<Rigidbody2D>>("connectedBody", &Joint2D::connectedBody, &Joint2D::setConnectedBody);
        s.template Property<Vector2>("anchor", &Joint2D::anchor, &Joint2D::setAnchor);
        // Copies set the anchor first: setting it switches auto-configuration off.
        s.template Property<Vector2>("connectedAnchor", &Joint2D::connectedAnchor, &Joint2D::setConnectedAnchor);
        s.template Property<bool>("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor,
                                  &Joint2D::setAutoConfigureConnectedAnchor);
        s.template Property<bool>("enableCollision", &Joint2D::enableCollision, &Joint2D::setEnableCollision);
    }

    // Internal, for the physics module.
    bool WantsJoint() const { return live_ && !joint_; }
    void TryConnect();          // makes the joint when both bodies exist
    void OnJointLost();         // Box2D destroyed it with one of the bodies
    void OnBodyMassChanged();   // springs depend on the bodies' masses
    void OnWorldReset();

protected:
    explicit Joint2D(bool autoConfigureConnectedAnchor);
    void OnEnable() override;
    void OnDisable() override;

    // The anchors in each body's own frame, ready for a joint definition.
    struct Frame {
        b2Body* own = nullptr;
        b2Body* other = nullptr;   // the connected body, or the world's ground
        float ax = 0, ay = 0;      // anchor in `own`'s frame
        float bx = 0, by = 0;      // connected anchor in `other`'s frame
        float ownAngle = 0, otherAngle = 0;  // radians, the bodies' world angles now
        Vector2 worldA, worldB;    // the two anchors in the world now
    };
    virtual b2Joint* CreateJoint(b2World& world, const Frame& frame) = 0;
    virtual void UpdateSprings() {}
    // Rebuilds the joint (settings that Box2D cannot change on a live joint).
    void Reconnect();
    b2Joint* joint() const { return joint_; }

private:
    void Disconnect();

    Ref<Rigidbody2D> connectedBody_;
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConnectedAnchor_ = true;
    bool enableCollision_ = false;
    bool live_ = false;
    bool warnedSelf_ = false;
    b2Joint* joint_ = nullptr;
};

}  // namespace dw
