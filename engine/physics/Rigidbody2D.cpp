/*
 * Keeps one Box2D body in step with the component's settings. The settings and last known
 * velocities live in fields, so most setters work before a body exists; Live() chooses between
 * body and fields. Enabling builds the body from the fields, and disabling reads the velocities
 * back before destroying it. Mass is recomputed from the attached colliders whenever something
 * that affects it changes. Around a step, BeforeStep turns pending move targets into velocities
 * and AfterStep restores the old ones and corrects frozen axes. Public angles are in degrees,
 * Box2D's in radians.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>
#include <limits>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/detail/PhysicsBody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace dw {

using detail::PhysicsWorld;

namespace {
// In kilograms. Keeps a dynamic body from getting a zero or negative explicit mass.
constexpr float kMinMass = 1e-4f;

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
Vector2 V2(b2Vec2 v) { return {v.x, v.y}; }
}  // namespace

Rigidbody2D::Rigidbody2D() { callbacks_ = 0; }

// Does nothing if disabling has already destroyed the body.
Rigidbody2D::~Rigidbody2D() { DestroyBody(); }

b2Body* Rigidbody2D::body() const { return record_ ? record_->body : nullptr; }
// The record is kept after its body is destroyed, so having a record is not enough.
bool Rigidbody2D::Live() const { return record_ && record_->body; }

void Rigidbody2D::OnEnable() { CreateBody(); }
void Rigidbody2D::OnDisable() { DestroyBody(); }

// Builds the body from the stored settings and the transform's pose. The closing calls depend on
// their order: colliders must be attached before their mass can be summed, and the constraints act
// on the finished body.
void Rigidbody2D::CreateBody() {
    if (Live()) return;
    if (!record_) record_ = std::make_unique<detail::PhysicsBody>();
    record_->rigidbody = this;
    record_->transform = transform();
    record_->colliders.clear();

    b2BodyDef def;
    def.type = ToBox2D(type_);
    PhysicsWorld::PoseOf(transform(), def.position, def.angle);
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation();
    def.bullet = ccd_ == CollisionDetectionMode2D::Continuous;
    def.enabled = simulated_;
    Vector2 v = velocity_;
    // Frozen axes start at rest, whatever velocity was stored before the freeze.
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    def.linearVelocity = B2(v);
    def.angularVelocity = freezeRotation() ? 0 : angularVelocity_ * kDeg2Rad;

    auto& pw = PhysicsWorld::Get();
    record_->body = pw.CreateBody(def, record_.get());
    if (!record_->body) return;
    // Notes the transform state this body was built from.
    record_->seenStamp = transform()->changeStamp();
    record_->seenScale = transform()->lossyScale();
    pw.Add(record_.get());
    frozenPosition_ = V2(record_->body->GetPosition());
    // With no kind recorded, ApplyConstraints sees a difference and builds a joint for the new
    // body.
    freezeJointKind_ = RigidbodyConstraints2D::None;
    ReattachCollidersBelow();
    ApplyMass();
    ApplyConstraints();
    UpdateStepHooks();
}

// Colliders already in the world must choose their body again, now that this one exists.
void Rigidbody2D::ReattachCollidersBelow() {
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>(false))
        if (c->inWorld()) c->RefreshAttachment();
}

// Tears the body down but keeps the settings and velocities, so enabling again resumes the motion.
// Pending move targets are dropped.
void Rigidbody2D::DestroyBody() {
    if (!Live()) return;
    b2Body* b = record_->body;
    velocity_ = V2(b->GetLinearVelocity());
    angularVelocity_ = b->GetAngularVelocity() * kRad2Deg;
    // Must come before the body goes: Box2D destroys a body's joints along with it, which would
    // leave freezeJoint_ dangling.
    RemoveFreezeJoint();
    // A copy, because the record's list is cleared below while the exits and the reattachment
    // still need these colliders.
    const std::vector<Collider2D*> colliders = record_->colliders;
    for (Collider2D* c : colliders) c->Detach();
    auto& pw = PhysicsWorld::Get();
    pw.DestroyBody(b);
    pw.Remove(record_.get());
    record_->body = nullptr;
    record_->colliders.clear();
    hasMoveTarget_ = hasRotateTarget_ = false;
    pw.contacts().FlushExits(colliders);
    // Colliders still in the world now belong to the next body up, or stand alone.
    for (Collider2D* c : colliders)
        if (dw::IsAlive(c) && c->inWorld() && c->isActiveAndEnabled()) c->RefreshAttachment();
}

// Forgets the body and the joint without destroying them, for when the world they belonged to is
// gone. The stored velocities are not refreshed here.
void Rigidbody2D::OnWorldReset() {
    if (record_) {
        record_->body = nullptr;
        record_->colliders.clear();
        record_->index = -1;
    }
    freezeJoint_ = nullptr;
    freezeJointKind_ = RigidbodyConstraints2D::None;
}

void Rigidbody2D::OnCollidersChanged() { ApplyMass(); }

// Marks whether BeforeStep and AfterStep have work to do for this body. Call it after changing the
// constraints or setting or clearing a move target.
void Rigidbody2D::UpdateStepHooks() {
    if (record_) record_->stepHooks = constraints_ != RigidbodyConstraints2D::None || hasMoveTarget_ || hasRotateTarget_;
}

// Sums the colliders' mass, first moments and inertia about the body origin, then shifts the
// inertia to the centre of mass. One collider of mass 2 at (3,0) with inertia 1 of its own gives
// mx = 6 and 1 + 2 * 9 = 19 at the origin, so centred = 19 - 2 * 9 = 1. An explicit mass of 4
// doubles that to 2.
void Rigidbody2D::ApplyMass() {
    if (!Live()) return;
    b2Body* b = record_->body;
    if (type_ == RigidbodyType2D::Dynamic) {
        float m0 = 0;
        double mx = 0, my = 0, inertiaAtOrigin = 0;
        for (const Collider2D* c : record_->colliders) c->AccumulateMass(m0, mx, my, inertiaAtOrigin);
        const double cx = m0 > 0 ? mx / m0 : 0, cy = m0 > 0 ? my / m0 : 0;
        double centred = inertiaAtOrigin - double(m0) * (cx * cx + cy * cy);
        // Rounding can push the difference slightly below zero; written this way round, the test
        // also catches NaN.
        if (!(centred > 0)) centred = 0;
        // A body with no collider mass still gets 1 kg, since a dynamic body needs some.
        const float mass = useAutoMass_ ? (m0 > 0 ? m0 : 1.0f) : std::max(mass_, kMinMass);
        if (!useAutoMass_ && m0 > 0) centred *= double(mass) / m0;  // same spread, the mass asked for
        b2MassData md;
        md.mass = mass;
        // A custom centre takes the inertia with it: the spread about the centre stays as
        // computed, and only the arm changes.
        md.center = hasCustomCenter_ ? B2(customCenter_) : b2Vec2(float(cx), float(cy));
        const float arm = md.mass * b2Dot(md.center, md.center);
        // Zero stays when the colliders have no spread, and Box2D then lets no torque turn the
        // body.
        md.I = 0;
        if (centred > 0) {
            // Box2D subtracts the arm again in float and refuses a result that is not positive.
            md.I = float(centred + arm);
            for (int i = 0; i < 4 && !(md.I - md.mass * b2Dot(md.center, md.center) > 0); ++i)
                md.I = md.I * (1 + 1e-6f) + std::numeric_limits<float>::min();
        }
        b->SetMassData(&md);
    }
    // Joints hear of the change for every body type. The freeze joint is created without user
    // data, so the null test skips it.
    for (b2JointEdge* je = b->GetJointList(); je; je = je->next)
        if (auto* j = reinterpret_cast<Joint2D*>(je->joint->GetUserData().pointer)) j->OnBodyMassChanged();
}

// Without a world the joint is already gone, and only the pointer is cleared.
void Rigidbody2D::RemoveFreezeJoint() {
    if (freezeJoint_ && PhysicsWorld::Get().hasWorld()) PhysicsWorld::Get().world().DestroyJoint(freezeJoint_);
    freezeJoint_ = nullptr;
    freezeJointKind_ = RigidbodyConstraints2D::None;
}

// Brings rotation lock, freeze joint and velocities in line with constraints_. Calling it again
// with nothing changed keeps the existing joint and its anchor.
void Rigidbody2D::ApplyConstraints() {
    if (!Live()) return;
    b2Body* b = record_->body;
    if (b->IsFixedRotation() != freezeRotation()) {
        b->SetFixedRotation(freezeRotation());  // resets the mass data
        ApplyMass();
    }
    // A joint to the world keeps the solver from pushing a frozen axis (so what
    // hits the body bounces off it); AfterStep then removes what drift is left.
    RigidbodyConstraints2D kind = constraints_ & RigidbodyConstraints2D::FreezePosition;
    // Box2D's solver does not push kinematic or static bodies, so they need no joint.
    if (type_ != RigidbodyType2D::Dynamic) kind = RigidbodyConstraints2D::None;
    if (kind != freezeJointKind_) {
        RemoveFreezeJoint();
        if (kind != RigidbodyConstraints2D::None) {
            // Taken together with the joint's anchor, so that the solver and AfterStep hold the
            // body to the same point.
            frozenPosition_ = V2(b->GetPosition());
            auto& pw = PhysicsWorld::Get();
            b2Body* ground = pw.ground();
            // Both axes frozen: a revolute joint pins the point and leaves rotation free.
            if (kind == RigidbodyConstraints2D::FreezePosition) {
                b2RevoluteJointDef d;
                d.Initialize(ground, b, b->GetPosition());
                freezeJoint_ = pw.world().CreateJoint(&d);
            } else {
                b2WheelJointDef d;
                // A wheel joint slides along one axis and lets the body turn, so freezing X means
                // a free axis of (0, 1).
                const b2Vec2 freeAxis = kind == RigidbodyConstraints2D::FreezePositionX ? b2Vec2(0, 1) : b2Vec2(1, 0);
                d.Initialize(ground, b, b->GetPosition(), freeAxis);
                freezeJoint_ = pw.world().CreateJoint(&d);
            }
            freezeJointKind_ = kind;
        }
    }
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX) ||
        HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY)) {
        // Without a joint nothing above recorded the position, so kinematic and static bodies take
        // it here. With a joint it must stay as it is, or drift would become the new frozen place.
        if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX) && freezeJointKind_ == RigidbodyConstraints2D::None)
            frozenPosition_.x = b->GetPosition().x;
        if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY) && freezeJointKind_ == RigidbodyConstraints2D::None)
            frozenPosition_.y = b->GetPosition().y;
        b2Vec2 v = b->GetLinearVelocity();
        if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
        if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
        b->SetLinearVelocity(v);
    }
    if (freezeRotation()) b->SetAngularVelocity(0);
}

// Makes the new place the frozen one. The joint is still anchored at the old place and would pull
// the body back; removing it resets the kind, so ApplyConstraints builds a new one here.
void Rigidbody2D::OnTeleported() {
    if (!Live()) return;
    frozenPosition_ = V2(record_->body->GetPosition());
    if (freezeJoint_) {
        RemoveFreezeJoint();
        ApplyConstraints();
    }
}

// Needs dt above zero. A body at x = 1 with target 1.5 and dt = 0.02 gets 25 units per second,
// which covers the gap in this one step.
void Rigidbody2D::BeforeStep(float dt) {
    if (!Live()) return;
    b2Body* b = record_->body;
    if ((hasMoveTarget_ || hasRotateTarget_) && type_ != RigidbodyType2D::Static) {
        // The move velocity is borrowed for one step; AfterStep puts these back.
        velocityBeforeMove_ = V2(b->GetLinearVelocity());
        angularVelocityBeforeMove_ = b->GetAngularVelocity();
        if (hasMoveTarget_) b->SetLinearVelocity(B2((moveTarget_ - V2(b->GetPosition())) / dt));
        // The difference is not wrapped: from 350 degrees to a target of 10 the body turns back
        // through 340.
        if (hasRotateTarget_) b->SetAngularVelocity((rotateTarget_ * kDeg2Rad - b->GetAngle()) / dt);
        // Box2D does not move a sleeping body, so the target would be missed.
        b->SetAwake(true);
    }
    // Runs after the targets are applied, so a frozen axis wins over MovePosition.
    if (constraints_ == RigidbodyConstraints2D::None) return;
    b2Vec2 v = b->GetLinearVelocity();
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    if (!(v == b->GetLinearVelocity())) b->SetLinearVelocity(v);
    if (freezeRotation() && b->GetAngularVelocity() != 0) b->SetAngularVelocity(0);
}

// Finishes a move first and corrects the frozen axes last, so that the freeze also overrides a
// kinematic landing. A dynamic body stays where contacts let it get to, even short of its target.
void Rigidbody2D::AfterStep() {
    if (!Live()) return;
    b2Body* b = record_->body;
    if (hasMoveTarget_ || hasRotateTarget_) {
        if (type_ == RigidbodyType2D::Kinematic) {
            // Land exactly on the target rather than where the integrated velocity rounds to.
            const b2Vec2 p = hasMoveTarget_ ? B2(moveTarget_) : b->GetPosition();
            const float a = hasRotateTarget_ ? rotateTarget_ * kDeg2Rad : b->GetAngle();
            b->SetTransform(p, a);
        }
        // Without this the body would keep travelling at the speed of the move.
        if (hasMoveTarget_) b->SetLinearVelocity(B2(velocityBeforeMove_));
        if (hasRotateTarget_) b->SetAngularVelocity(angularVelocityBeforeMove_);
        // A target lasts for one step; the hooks then stay on only if there are constraints.
        hasMoveTarget_ = hasRotateTarget_ = false;
        UpdateStepHooks();
    }
    const bool fx = HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX);
    const bool fy = HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY);
    if (!fx && !fy) return;
    b2Vec2 p = b->GetPosition();
    b2Vec2 v = b->GetLinearVelocity();
    bool moved = false;
    if (fx) {
        moved |= p.x != frozenPosition_.x;
        p.x = frozenPosition_.x;
        v.x = 0;
    }
    if (fy) {
        moved |= p.y != frozenPosition_.y;
        p.y = frozenPosition_.y;
        v.y = 0;
    }
    // Skipped without drift, as SetTransform also updates the body's fixtures in the broad-phase.
    if (moved) b->SetTransform(p, b->GetAngle());
    b->SetLinearVelocity(v);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    if (!Live()) return;
    // Box2D recomputes the mass from its fixtures on a type change, so ApplyMass must follow. The
    // constraints follow too, as only dynamic bodies have a freeze joint.
    record_->body->SetType(ToBox2D(type));
    ApplyMass();
    ApplyConstraints();
}

void Rigidbody2D::setGravityScale(float scale) {
    if (!std::isfinite(scale)) {
        Log::Warning(PhysicsWorld::Describe(this) + ": gravityScale must be a finite number; kept " + std::to_string(gravityScale_));
        return;
    }
    if (scale == gravityScale_) return;
    gravityScale_ = scale;
    if (Live()) {
        record_->body->SetGravityScale(scale);
        // A sleeping body would otherwise hang where it is under the new gravity.
        record_->body->SetAwake(true);
    }
}

// In auto mode a dynamic body reports what ApplyMass set. Box2D gives other types zero mass, so
// theirs is summed from the colliders, with the same 1 kg fallback.
float Rigidbody2D::mass() const {
    if (!useAutoMass_) return mass_;
    if (Live() && type_ == RigidbodyType2D::Dynamic) return record_->body->GetMass();
    float m0 = 0;
    double mx = 0, my = 0, inertia = 0;
    if (record_)
        for (const Collider2D* c : record_->colliders) c->AccumulateMass(m0, mx, my, inertia);
    return m0 > 0 ? m0 : 1.0f;
}

void Rigidbody2D::setMass(float kg) {
    useAutoMass_ = false;
    setMassSetting(kg);
}

// Stores the mass without leaving auto mode, unlike setMass; while auto mode is on the value has
// no effect. A positive mass under the minimum is raised to it without a warning.
void Rigidbody2D::setMassSetting(float kg) {
    if (!std::isfinite(kg) || kg <= 0) {
        Log::Warning(PhysicsWorld::Describe(this) + ": mass must be above 0; using " + std::to_string(kMinMass) + " kg");
        kg = kMinMass;
    }
    mass_ = std::max(kg, kMinMass);
    ApplyMass();
}

void Rigidbody2D::setUseAutoMass(bool autoMass) {
    if (autoMass == useAutoMass_) return;
    useAutoMass_ = autoMass;
    ApplyMass();
}

// In local space. Box2D keeps no centre for kinematic and static bodies, so theirs is worked out
// from the colliders. Without a body or a custom centre it is the origin.
Vector2 Rigidbody2D::centerOfMass() const {
    if (hasCustomCenter_) return customCenter_;
    if (!Live()) return {};
    if (type_ == RigidbodyType2D::Dynamic) return V2(record_->body->GetLocalCenter());
    float m0 = 0;
    double mx = 0, my = 0, inertia = 0;
    for (const Collider2D* c : record_->colliders) c->AccumulateMass(m0, mx, my, inertia);
    return m0 > 0 ? Vector2(float(mx / m0), float(my / m0)) : Vector2();
}

void Rigidbody2D::setCenterOfMass(Vector2 local) {
    if (!Finite(local)) {
        Log::Warning(PhysicsWorld::Describe(this) + ": centerOfMass must be finite numbers; ignored");
        return;
    }
    hasCustomCenter_ = true;
    customCenter_ = local;
    ApplyMass();
}

void Rigidbody2D::ResetCenterOfMass() {
    hasCustomCenter_ = false;
    ApplyMass();
}

// A pair of NaNs stands for "no custom centre", so one value can carry both states. The setter
// below takes it back; a single NaN goes on to setCenterOfMass, which refuses it with a warning.
Vector2 Rigidbody2D::centerOfMassSetting() const {
    if (hasCustomCenter_) return customCenter_;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {nan, nan};
}

void Rigidbody2D::setCenterOfMassSetting(Vector2 local) {
    if (std::isnan(local.x) && std::isnan(local.y)) ResetCenterOfMass();
    else setCenterOfMass(local);
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    if (!Live()) return transform()->TransformPoint(centerOfMass()).xy();
    b2Body* b = record_->body;
    return V2(b->GetWorldPoint(B2(centerOfMass())));
}

float Rigidbody2D::inertia() const {
    if (!Live() || type_ != RigidbodyType2D::Dynamic) return 0;
    b2Body* b = record_->body;
    // Box2D reports inertia about the body origin, so the arm that ApplyMass added is taken off
    // again: 38 - 4 * 9 = 2 for mass 4 centred at (3,0).
    return b->GetInertia() - b->GetMass() * b2Dot(b->GetLocalCenter(), b->GetLocalCenter());
}

// A negative or non-finite drag becomes 0 without a warning; setAngularDrag does the same.
void Rigidbody2D::setDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) drag = 0;
    drag_ = drag;
    if (Live()) record_->body->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) drag = 0;
    angularDrag_ = drag;
    if (Live()) record_->body->SetAngularDamping(drag);
}

Vector2 Rigidbody2D::velocity() const {
    Vector2 v = Live() ? V2(record_->body->GetLinearVelocity()) : velocity_;
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    return v;
}

void Rigidbody2D::setVelocity(Vector2 v) {
    if (!Finite(v)) {
        Log::Warning(PhysicsWorld::Describe(this) + ": velocity must be finite numbers; ignored");
        return;
    }
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    // Stored even without a body, so that CreateBody can start from it.
    velocity_ = v;
    if (Live()) record_->body->SetLinearVelocity(B2(v));
}

float Rigidbody2D::angularVelocity() const {
    if (freezeRotation()) return 0;
    return Live() ? record_->body->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) {
        Log::Warning(PhysicsWorld::Describe(this) + ": angularVelocity must be a finite number; ignored");
        return;
    }
    if (freezeRotation()) degreesPerSecond = 0;
    angularVelocity_ = degreesPerSecond;
    if (Live()) record_->body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::setConstraints(RigidbodyConstraints2D constraints) {
    // Bits outside the known flags are dropped, so they can't make equal settings look different.
    constraints = constraints & RigidbodyConstraints2D::FreezeAll;
    if (constraints == constraints_) return;
    constraints_ = constraints;
    ApplyConstraints();
    UpdateStepHooks();
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    setConstraints(freeze ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                          : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

void Rigidbody2D::setSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    if (!Live()) return;
    record_->body->SetEnabled(simulated);
    // Disabling takes the body out of all contacts, so the exits are reported now rather than
    // after a later step.
    if (!simulated) PhysicsWorld::Get().contacts().FlushExits(record_->colliders);
}

void Rigidbody2D::setCollisionDetectionMode(CollisionDetectionMode2D mode) {
    ccd_ = mode;
    if (Live()) record_->body->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

Vector2 Rigidbody2D::position() const {
    return Live() ? V2(record_->body->GetPosition()) : transform()->position().xy();
}

// The body's angle keeps counting past full turns, so this can go beyond 360 degrees.
float Rigidbody2D::rotation() const {
    return Live() ? record_->body->GetAngle() * kRad2Deg : transform()->eulerAngles().z;
}

// Teleports. With a body, both body and transform are written at once, and z is kept. The stamp is
// taken after the write, so that this change counts as already seen.
void Rigidbody2D::setPosition(Vector2 p) {
    if (!Finite(p)) {
        Log::Warning(PhysicsWorld::Describe(this) + ": position must be finite numbers; ignored");
        return;
    }
    Transform* t = transform();
    if (!Live()) {
        t->setPosition(Vector3(p.x, p.y, t->position().z));
        return;
    }
    b2Body* b = record_->body;
    b->SetTransform(B2(p), b->GetAngle());
    t->SetWorldFromPhysics(Vector3(p.x, p.y, t->position().z), t->rotation());
    record_->seenStamp = t->changeStamp();
    // Must follow the move, because it reads the body's new position.
    OnTeleported();
}

void Rigidbody2D::setRotation(float degrees) {
    if (!std::isfinite(degrees)) {
        Log::Warning(PhysicsWorld::Describe(this) + ": rotation must be a finite number; ignored");
        return;
    }
    Transform* t = transform();
    const Vector3 e = t->eulerAngles();
    if (!Live()) {
        t->setEulerAngles(Vector3(e.x, e.y, degrees));
        return;
    }
    b2Body* b = record_->body;
    // The position is unchanged, so the freeze joint's anchor still holds and needs no rebuilding.
    b->SetTransform(b->GetPosition(), degrees * kDeg2Rad);
    t->SetWorldFromPhysics(t->position(), Quaternion::Euler(e.x, e.y, degrees));
    record_->seenStamp = t->changeStamp();
}

// With a body this only records the target, and the next step does the moving; a second call
// before then replaces the first. Without a body the position is set at once.
void Rigidbody2D::MovePosition(Vector2 p) {
    if (!Finite(p)) {
        Log::Warning(PhysicsWorld::Describe(this) + ": MovePosition needs finite numbers; ignored");
        return;
    }
    if (!Live()) {
        setPosition(p);
        return;
    }
    hasMoveTarget_ = true;
    moveTarget_ = p;
    UpdateStepHooks();
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) {
        Log::Warning(PhysicsWorld::Describe(this) + ": MoveRotation needs a finite number; ignored");
        return;
    }
    if (!Live()) {
        setRotation(degrees);
        return;
    }
    hasRotateTarget_ = true;
    rotateTarget_ = degrees;
    UpdateStepHooks();
}

// Ignored without a dynamic body. An impulse changes the velocity at once, while a force acts over
// the next step. Both wake the body.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Live() || type_ != RigidbodyType2D::Dynamic) return;
    if (!Finite(force)) {
        Log::Warning(PhysicsWorld::Describe(this) + ": AddForce needs finite numbers; ignored");
        return;
    }
    b2Body* b = record_->body;
    if (mode == ForceMode2D::Impulse) b->ApplyLinearImpulseToCenter(B2(force), true);
    else b->ApplyForceToCenter(B2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vector2 localForce, ForceMode2D mode) {
    if (!Live()) return;
    // Turned by the body's current angle; AddForce then does the remaining checks.
    AddForce(V2(record_->body->GetWorldVector(B2(localForce))), mode);
}

// Away from the centre of mass, this also spins the body.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!Live() || type_ != RigidbodyType2D::Dynamic) return;
    if (!Finite(force) || !Finite(worldPoint)) {
        Log::Warning(PhysicsWorld::Describe(this) + ": AddForceAtPosition needs finite numbers; ignored");
        return;
    }
    b2Body* b = record_->body;
    if (mode == ForceMode2D::Impulse) b->ApplyLinearImpulse(B2(force), B2(worldPoint), true);
    else b->ApplyForce(B2(force), B2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!Live() || type_ != RigidbodyType2D::Dynamic) return;
    if (!std::isfinite(torque)) {
        Log::Warning(PhysicsWorld::Describe(this) + ": AddTorque needs a finite number; ignored");
        return;
    }
    b2Body* b = record_->body;
    if (mode == ForceMode2D::Impulse) b->ApplyAngularImpulse(torque, true);
    else b->ApplyTorque(torque, true);
}

// Adds the spin's share to the linear velocity: at 90 degrees per second, a point 2 units right of
// the centre of mass moves up about 3.14 units per second faster. Without a body the stored linear
// velocity is returned alone.
Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
    if (!Live()) return velocity_;
    return V2(record_->body->GetLinearVelocityFromWorldPoint(B2(worldPoint)));
}

bool Rigidbody2D::IsSleeping() const { return Live() && !record_->body->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (Live()) record_->body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    if (Live()) record_->body->SetAwake(false);
}

// Returns a copy, so callers may attach or detach colliders while looping over it.
std::vector<Collider2D*> Rigidbody2D::attachedColliders() const {
    return Live() ? record_->colliders : std::vector<Collider2D*>{};
}

}  // namespace dw
