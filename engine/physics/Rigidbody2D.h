#pragma once
// A body in the 2D physics world: it moves its object under gravity, forces,
// contacts and joints. Colliders on the same object and on children without
// a body of their own give it its shape. The body exists while the object is
// active and the component enabled; all settings can be made before that and
// take effect when it appears.
//
// Mass: by default (useAutoMass false) a body weighs `mass` kg, 1 unless set,
// whatever the size of its colliders; the colliders' shape and density only
// decide the centre of mass and how the mass is spread (the rotational
// inertia). With useAutoMass the mass is the colliders' area × density.
//
// Angles are degrees, counter-clockwise positive; distances are world units
// (metres); velocities m/s and degrees per second.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Math.h"

class b2Body;
class b2Joint;

namespace dw {

class Collider2D;
namespace detail {
struct PhysicsBody;
class PhysicsWorld;
}

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Flags; combine with |. A frozen axis does not move under forces, contacts or
// joints and its velocity reads 0.
enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return RigidbodyConstraints2D(int(a) | int(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return RigidbodyConstraints2D(int(a) & int(b));
}
constexpr RigidbodyConstraints2D operator~(RigidbodyConstraints2D a) { return RigidbodyConstraints2D(~int(a) & 7); }
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) { return (int(set) & int(flag)) == int(flag); }

// Force: N, applied over the next physics step. Impulse: N·s, a change of momentum at once.
enum class ForceMode2D { Force, Impulse };

// Continuous also sweeps this body against other moving bodies (fast, small objects).
enum class CollisionDetectionMode2D { Discrete, Continuous };

class Rigidbody2D final : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    // true: kinematic; false turns a kinematic body dynamic (a static one stays static).
    void setIsKinematic(bool kinematic) {
        if (kinematic) setBodyType(RigidbodyType2D::Kinematic);
        else if (type_ == RigidbodyType2D::Kinematic) setBodyType(RigidbodyType2D::Dynamic);
    }

    float gravityScale() const { return gravityScale_; }  // × Physics2D::gravity
    void setGravityScale(float scale);

    // kg. Setting it turns useAutoMass off. With useAutoMass, the mass the colliders give.
    float mass() const;
    void setMass(float kg);
    bool useAutoMass() const { return useAutoMass_; }
    void setUseAutoMass(bool autoMass);
    // Local position (body's own frame, world units) the body turns about and
    // forces act on. Setting it fixes it there until ResetCenterOfMass.
    Vector2 centerOfMass() const;
    void setCenterOfMass(Vector2 local);
    void ResetCenterOfMass();
    Vector2 worldCenterOfMass() const;
    float inertia() const;  // kg·m² about the centre of mass

    float drag() const { return drag_; }  // linear damping, 1/s
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }  // angular damping, 1/s
    void setAngularDrag(float drag);

    Vector2 velocity() const;  // m/s
    void setVelocity(Vector2 metresPerSecond);
    float angularVelocity() const;  // degrees per second, counter-clockwise positive
    void setAngularVelocity(float degreesPerSecond);

    RigidbodyConstraints2D constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints2D constraints);
    bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation); }
    void setFreezeRotation(bool freeze);

    // Off: the body takes no part in the simulation, contacts or queries (it keeps its state).
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);

    CollisionDetectionMode2D collisionDetectionMode() const { return ccd_; }
    void setCollisionDetectionMode(CollisionDetectionMode2D mode);

    // The body's world position (world units) and rotation (degrees, not wrapped).
    // Setting them moves the body and its object at once, like a teleport.
    Vector2 position() const;
    void setPosition(Vector2 worldPosition);
    float rotation() const;
    void setRotation(float degrees);
    // Moves the body to the target during the next physics step, with the
    // velocity that takes it there, so it pushes and carries what it touches
    // (meant for kinematic bodies).
    void MovePosition(Vector2 worldPosition);
    void MoveRotation(float degrees);

    // Force in N (Impulse: N·s) through the centre of mass, in world axes.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // The same in the body's own axes (turns with the body).
    void AddRelativeForce(Vector2 localForce, ForceMode2D mode = ForceMode2D::Force);
    // Force in N at a world point: also turns the body about its centre of mass.
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    // Torque in N·m (Impulse: N·m·s), counter-clockwise positive.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // m/s of the body at a world point (turning included).
    Vector2 GetPointVelocity(Vector2 worldPoint) const;

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void WakeUp();
    void Sleep();

    // The colliders giving this body its shape (empty while it has no body).
    std::vector<Collider2D*> attachedColliders() const;

    template <class S> static void Reflect(S& s) {
        s.template Property<RigidbodyType2D>("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::setBodyType);
        s.template Property<bool>("isKinematic", &Rigidbody2D::isKinematic, &Rigidbody2D::setIsKinematic);
        s.template Property<float>("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::setGravityScale);
        s.template Property<bool>("useAutoMass", &Rigidbody2D::useAutoMass, &Rigidbody2D::setUseAutoMass);
        s.template Property<float>("mass", &Rigidbody2D::massSetting, &Rigidbody2D::setMassSetting);
        s.template Property<float>("drag", &Rigidbody2D::drag, &Rigidbody2D::setDrag);
        s.template Property<float>("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::setAngularDrag);
        s.template Property<RigidbodyConstraints2D>("constraints", &Rigidbody2D::constraints, &Rigidbody2D::setConstraints);
        s.template Property<bool>("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::setFreezeRotation);
        s.template Property<bool>("simulated", &Rigidbody2D::simulated, &Rigidbody2D::setSimulated);
        s.template Property<CollisionDetectionMode2D>("collisionDetectionMode", &Rigidbody2D::collisionDetectionMode,
                                                      &Rigidbody2D::setCollisionDetectionMode);
        s.template Property<Vector2>("centerOfMass", &Rigidbody2D::centerOfMassSetting, &Rigidbody2D::setCenterOfMassSetting);
        s.template Property<Vector2>("velocity", &Rigidbody2D::velocity, &Rigidbody2D::setVelocity);
        s.template Property<float>("angularVelocity", &Rigidbody2D::angularVelocity, &Rigidbody2D::setAngularVelocity);
    }

    // Internal, for the physics module.
    b2Body* body() const;
    detail::PhysicsBody* record() const { return record_.get(); }
    void OnCollidersChanged();  // shapes, densities or attachment changed: recompute the mass
    void BeforeStep(float dt);  // moves and frozen axes, just before the world steps
    void AfterStep();           // finishes moves and holds frozen axes, just after
    void OnTeleported();        // its object was moved from code
    void OnWorldReset();        // the world is gone: forget the body

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsWorld;
    // Content sees the authored values: no centre of mass (NaN) means "from the colliders".
    float massSetting() const { return mass_; }
    void setMassSetting(float kg);
    Vector2 centerOfMassSetting() const;
    void setCenterOfMassSetting(Vector2 local);

    void CreateBody();
    void DestroyBody();
    void ApplyMass();
    void ApplyConstraints();
    void RemoveFreezeJoint();
    void ReattachCollidersBelow();
    void UpdateStepHooks();
    bool Live() const;

    std::unique_ptr<detail::PhysicsBody> record_;
    b2Joint* freezeJoint_ = nullptr;
    RigidbodyConstraints2D freezeJointKind_ = RigidbodyConstraints2D::None;
    Vector2 frozenPosition_;

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1;
    float mass_ = 1;
    bool useAutoMass_ = false;
    bool hasCustomCenter_ = false;
    Vector2 customCenter_;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    bool simulated_ = true;
    CollisionDetectionMode2D ccd_ = CollisionDetectionMode2D::Discrete;
    // Velocities kept while there is no body (and given to it when it appears).
    Vector2 velocity_;
    float angularVelocity_ = 0;  // degrees per second

    bool hasMoveTarget_ = false, hasRotateTarget_ = false;
    Vector2 moveTarget_;
    float rotateTarget_ = 0;  // degrees
    Vector2 velocityBeforeMove_;
    float angularVelocityBeforeMove_ = 0;  // radians per second
};

}  // namespace dw

DW_ENUM_NAMES(dw::RigidbodyType2D, "Dynamic", "Kinematic", "Static")
DW_ENUM_NAMES(dw::ForceMode2D, "Force", "Impulse")
DW_ENUM_NAMES(dw::CollisionDetectionMode2D, "Discrete", "Continuous")

template <> struct dw::EnumTraits<dw::RigidbodyConstraints2D> {
    static constexpr bool kFlags = true;
    static const std::vector<std::pair<std::string, int>>& pairs() {
        static const std::vector<std::pair<std::string, int>> p = {
            {"None", 0}, {"FreezePositionX", 1}, {"FreezePositionY", 2}, {"FreezePosition", 3},
            {"FreezeRotation", 4}, {"FreezeAll", 7}};
        return p;
    }
};
