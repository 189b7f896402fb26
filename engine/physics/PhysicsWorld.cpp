/*
 * Owns the Box2D world and keeps its bodies and the transforms in agreement. The world is made on
 * first need, and each body in it but the ground has a PhysicsBody record listed in bodies_. Step
 * pulls in transforms changed from code, connects waiting joints, solves, writes the new poses
 * back and then sends the contact calls. Change stamps remembered in the records and colliders
 * tell a move made by code from one made by the write-back. Reset drops everything, and the next
 * use builds a new world.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/core/GameSettings.h"
#include "engine/physics/detail/PhysicsBody.h"

namespace dw::detail {
namespace {

bool Finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components freed during static destruction may still ask for it.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

// Makes the world on the first call, with whatever gravity was set before. The ground is a static
// body without fixtures or a record, there for joints that have no connected body.
b2World& PhysicsWorld::world() {
    if (!world_) {
        world_ = std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y));
        world_->SetContactListener(&contacts_);
        world_->SetDestructionListener(&goodbyes_);
        b2BodyDef def;
        def.type = b2_staticBody;
        ground_ = world_->CreateBody(&def);
    }
    return *world_;
}

b2Body* PhysicsWorld::ground() {
    world();
    return ground_;
}

LayerMatrix& PhysicsWorld::layers() {
    if (!layersLoaded_) {
        // Set before the lookup, so settings without a "physics" object are not searched again on
        // every call.
        layersLoaded_ = true;
        const nlohmann::json& settings = GameSettings::Json();
        if (auto it = settings.find("physics"); it != settings.end()) layers_.Load(*it, "settings.json");
    }
    return layers_;
}

void PhysicsWorld::ConfigureLayers(const nlohmann::json& physics, const std::string& file) {
    // Keeps layers() from loading settings.json over this table later; Reset lifts that.
    layersLoaded_ = true;
    layers_.Load(physics, file);
}

void PhysicsWorld::Add(PhysicsBody* body) {
    body->index = int(bodies_.size());
    body->depth = DepthOf(body->transform);
    bodies_.push_back(body);
    orderDirty_ = true;
}

// Takes the record out and moves the later ones down, so that bodies_[k]->index == k holds:
// removing 1 of 0..3 turns 2 and 3 into 1 and 2. A second call does nothing, and neither does one
// after Reset, which empties the list but leaves the old indices in the records; hence the pointer
// comparison.
void PhysicsWorld::Remove(PhysicsBody* body) {
    const int i = body->index;
    if (i < 0 || i >= int(bodies_.size()) || bodies_[i] != body) return;
    bodies_.erase(bodies_.begin() + i);
    for (size_t k = size_t(i); k < bodies_.size(); ++k) bodies_[k]->index = int(k);
    body->index = -1;
    // writeOrder_ and nested_ may still hold this record; the flag has them rebuilt before
    // WriteBack walks them.
    orderDirty_ = true;
}

void PhysicsWorld::AddJoint(Joint2D* joint) {
    if (std::find(joints_.begin(), joints_.end(), joint) == joints_.end()) joints_.push_back(joint);
}

void PhysicsWorld::RemoveJoint(Joint2D* joint) { std::erase(joints_, joint); }

// Makes the Box2D body for a record. Returns null while the world is locked, so callers have to
// cope with having no body.
b2Body* PhysicsWorld::CreateBody(b2BodyDef def, PhysicsBody* record) {
    b2World& w = world();
    if (w.IsLocked()) {
        Log::Error("Physics: a body can't be made while the world steps");
        return nullptr;
    }
    if (!Finite(def.position) || !std::isfinite(def.angle)) {
        Log::Warning("Physics: an object's position or rotation is not a finite number; its body starts at the origin");
        def.position.SetZero();
        def.angle = 0;
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(record);
    return w.CreateBody(&def);
}

void PhysicsWorld::DestroyBody(b2Body* body) {
    // Without a world there is nothing to destroy: the bodies were freed along with it.
    if (!body || !world_) return;
    world_->DestroyBody(body);
}

int PhysicsWorld::DepthOf(const Transform* t) {
    int d = 0;
    for (const Transform* p = t ? t->parent() : nullptr; p; p = p->parent()) ++d;
    return d;
}

// Reads a transform's pose as Box2D wants it, with the angle in the turn closest to `near`. Body
// angles count full turns and transform angles do not: with the body at 722 degrees and the
// transform at 5, the remainder is 3 and the result 725. Going to 5 instead would shift the joint
// angles by two turns.
void PhysicsWorld::PoseOf(const Transform* t, b2Vec2& position, float& angle, float near) {
    const Vector3 p = t->position();
    position.Set(p.x, p.y);
    const double z = double(t->eulerAngles().z) * kDeg2Rad;
    angle = float(near + std::remainder(z - near, 2.0 * kPi));
}

void PhysicsWorld::Teleport(PhysicsBody& rec) {
    if (!rec.body) return;
    b2Vec2 p;
    float a;
    PoseOf(rec.transform, p, a, rec.body->GetAngle());
    if (!Finite(p) || !std::isfinite(a)) return;
    // SetTransform would update every fixture's place in the broad phase, so an unchanged pose is
    // left alone.
    if (p == rec.body->GetPosition() && a == rec.body->GetAngle()) return;
    rec.body->SetTransform(p, a);
}

std::string PhysicsWorld::Describe(const Component* c) {
    std::string path;
    for (const GameObject* o = c ? c->gameObject() : nullptr; o; o = o->parentObject())
        path = path.empty() ? o->name : o->name + "/" + path;
    return path + ": " + (c && !c->typeName().empty() ? c->typeName() : std::string("component"));
}

// Brings what code changed on transforms into the world: poses, scales, layer filters and the
// colliders' attachment. An equal stamp means nothing changed since the last look.
void PhysicsWorld::SyncFromTransforms() {
    if (!world_) return;
    std::vector<Collider2D*> moved;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        PhysicsBody& rec = *bodies_[i];
        const uint64_t stamp = rec.transform->changeStamp();
        if (stamp != rec.seenStamp) {
            rec.seenStamp = stamp;
            const int depth = DepthOf(rec.transform);
            if (depth != rec.depth) {
                rec.depth = depth;
                orderDirty_ = true;
            }
            Teleport(rec);
            if (rec.rigidbody) rec.rigidbody->OnTeleported();
            const Vector3 scale = rec.transform->lossyScale();
            if (!(scale == rec.seenScale)) {
                rec.seenScale = scale;
                // A stamp no transform is expected to reach, so the loop below collects these
                // colliders even if their own transforms did not change.
                for (Collider2D* c : rec.colliders) c->seenStamp = ~uint64_t(0);  // looked at below
            }
        }
        for (Collider2D* c : rec.colliders) {
            if (c->FilterStale(layers_.version())) c->RefreshFilter();
            const uint64_t cs = c->ownTransform()->changeStamp();
            if (cs == c->seenStamp) continue;
            c->seenStamp = cs;
            moved.push_back(c);
        }
    }
    // Attachment changes move colliders between bodies, so not while walking them.
    for (Collider2D* c : moved)
        if (IsAlive(c) && c->inWorld()) c->RefreshAttachment();
}

// Runs one fixed step. Transforms are synced first, so joints connect at the poses code has set.
// Contact calls go out last, when the transforms show the result and the world is unlocked, so
// that handlers can make bodies.
void PhysicsWorld::Step(float dt) {
    if (!world_ || !(dt > 0)) return;
    SyncFromTransforms();
    if (refiltered_) {
        // Box2D finds the pairs of refiltered shapes only after its next solve, a step
        // late; looking now lets a layer change begin its contacts in this step. The
        // manager is only handed out const, but finding contacts is a public call.
        refiltered_ = false;
        const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
    }
    // Goes by index, so the loop stays valid if connecting a joint appends to joints_.
    for (size_t i = 0; i < joints_.size(); ++i)
        if (joints_[i]->WantsJoint()) joints_[i]->TryConnect();
    // The hooks must not add or remove bodies, since bodies_ is being walked. stepHooks may be set
    // only on a record with a rigidbody.
    for (PhysicsBody* rec : bodies_) {
        if (rec->stepHooks) rec->rigidbody->BeforeStep(dt);
        // WriteBack compares with this pose to find the bodies that the solver moved.
        rec->stepStartPosition = rec->body->GetPosition();
        rec->stepStartAngle = rec->body->GetAngle();
    }
    world_->Step(dt, velocityIterations, positionIterations);
    for (PhysicsBody* rec : bodies_)
        if (rec->stepHooks) rec->rigidbody->AfterStep();
    WriteBack();
    contacts_.Dispatch();
}

// Rebuilds the two lists WriteBack uses: records with a rigidbody, and nested ones, which lie
// below another transform or have shapes on other transforms.
void PhysicsWorld::SortWriteOrder() {
    writeOrder_.clear();
    nested_.clear();
    for (PhysicsBody* rec : bodies_) {
        if (rec->rigidbody) writeOrder_.push_back(rec);
        rec->nested = rec->depth > 0;
        for (const Collider2D* c : rec->colliders) rec->nested = rec->nested || c->ownTransform() != rec->transform;
        if (rec->nested) nested_.push_back(rec);
    }
    // Parents go first: writing a parent carries its children along, and a child written
    // afterwards still ends at its own body's pose.
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const PhysicsBody* a, const PhysicsBody* b) { return a->depth < b->depth; });
    orderDirty_ = false;
}

void PhysicsWorld::WriteBack() {
    if (orderDirty_) SortWriteOrder();
    for (PhysicsBody* rec : writeOrder_) {
        b2Body* b = rec->body;
        if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        const b2Vec2 p = b->GetPosition();
        const float a = b->GetAngle();
        // A resting body writes nothing, so its transform does not count as changed.
        if (p == rec->stepStartPosition && a == rec->stepStartAngle) continue;
        Transform* t = rec->transform;
        Vector3 wp, ws;
        Quaternion q;
        t->GetWorldPose(wp, q, ws);
        Quaternion r;
        if (q.x == 0 && q.y == 0) {
            // The usual case, a turn about z only: one sine and cosine instead of three.
            r = {0, 0, std::sin(a * 0.5f), std::cos(a * 0.5f)};
        } else {
            const Vector3 e = q.eulerAngles();
            // The body knows only the turn about z, so the tilt about x and y is kept from the
            // transform, as is the z position below.
            r = Quaternion::Euler(e.x, e.y, a * kRad2Deg);
        }
        t->SetWorldFromPhysics(Vector3(p.x, p.y, wp.z), r);
        // Set only on nested records, because the loop that clears the flag visits no others.
        rec->wroteBack = rec->nested;
    }
    // A body's own write-back keeps its stamp, so only bodies below another
    // transform, or with shapes on child transforms, can have been carried.
    for (PhysicsBody* rec : nested_) {
        const uint64_t stamp = rec->transform->changeStamp();
        // Carried along by a parent's write-back without moving itself: follow the transform.
        if (stamp != rec->seenStamp && !rec->wroteBack) {
            Teleport(*rec);
            if (rec->rigidbody) rec->rigidbody->OnTeleported();
        }
        // Marked as seen, or the next SyncFromTransforms would take this step's own movement for a
        // move made by code.
        rec->seenStamp = stamp;
        rec->wroteBack = false;
        for (Collider2D* c : rec->colliders) c->seenStamp = c->ownTransform()->changeStamp();
    }
}

// Returns the physics to its starting state, settings included. The components are told first,
// while the world still exists, since Box2D does not call the destruction listener when the whole
// world goes.
void PhysicsWorld::Reset() {
    // Walks copies, here and for the joints, so a callback that removes itself from the list does
    // not upset the loop.
    const auto bodies = bodies_;
    for (PhysicsBody* rec : bodies) {
        for (Collider2D* c : rec->colliders) c->OnWorldReset();
        if (rec->rigidbody) rec->rigidbody->OnWorldReset();
        else if (rec->owner) rec->owner->OnWorldReset();
    }
    const auto joints = joints_;
    for (Joint2D* j : joints) j->OnWorldReset();
    contacts_.Clear();
    bodies_.clear();
    joints_.clear();
    writeOrder_.clear();
    nested_.clear();
    orderDirty_ = true;
    ground_ = nullptr;
    world_.reset();
    layers_.Clear();
    // The next layers() call reads settings.json again; a table given to ConfigureLayers is gone.
    layersLoaded_ = false;
    refiltered_ = false;
    gravity = {0, -9.81f};
    queriesHitTriggers = true;
    queriesStartInColliders = true;
}

// Box2D calls this for a joint that goes because one of its bodies is destroyed. The Joint2D has
// to let go of its pointer here, as the b2Joint is freed right after.
void PhysicsWorld::Goodbyes::SayGoodbye(b2Joint* joint) {
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->OnJointLost();
}

}  // namespace dw::detail
